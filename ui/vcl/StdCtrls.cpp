// The push button's native behaviour, dialog keys and painting.
#include "ui/vcl/StdCtrls.h"

#include "ui/drawing/Gdi.h"
#include "ui/drawing/TextLayout.h"
#include "ui/vcl/Accelerators.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/Streaming.h"

namespace platform {

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  // The native button makes its own clicks; the generic click-on-release is off.
  ControlStyle = csSetCaption | csDoubleClicks;
  TabStop = true;
  SetBounds(0, 0, 75, 25);
}

void TButton::SetDefault(bool value) {
  if (value == FDefault) return;
  FDefault = value;
  if (TCustomForm* form = GetParentForm(this))
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TButton::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  Invalidate();
}

void TButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.Style |= (FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (FWordWrap ? BS_MULTILINE : 0u);
}

void TButton::Click() {
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TWinControl::Click();
}

void TButton::SetButtonStyle(bool active) {
  if (active == FActive) return;
  FActive = active;
  Invalidate();
}

void TButton::SetPushed(bool value) {
  if (value == FPushed) return;
  FPushed = value;
  Repaint();
}

void TButton::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      CNCommand(m);
      return;
    case CN_DRAWITEM:
      CNDrawItem(m);
      return;
    case CN_MEASUREITEM:
      CNMeasureItem(m);
      return;
    case WM_CAPTURECHANGED:
      WMCaptureChanged(m);
      return;
    default:
      TWinControl::Dispatch(m);
  }
}

void TButton::WMLButtonDown(TMessage& m) {
  TWinControl::WMLButtonDown(m);
  if (!Enabled()) return;
  if (CanFocus() && !Focused()) SetFocus();
  FTracking = true;
  SetMouseCapture(true);
  SetPushed(true);
}

void TButton::WMLButtonDblClk(TMessage& m) {
  TWinControl::WMLButtonDblClk(m);
  if (!Enabled()) return;
  FTracking = true;
  SetMouseCapture(true);
  SetPushed(true);
}

void TButton::WMMouseMove(TMessage& m) {
  TWinControl::WMMouseMove(m);
  if (FTracking) SetPushed(PtInRect(ClientRect(), m.Pos()));
}

void TButton::WMLButtonUp(TMessage& m) {
  const bool wasTracking = FTracking;
  const bool click = FTracking && FPushed && PtInRect(ClientRect(), m.Pos());
  FTracking = false;
  if (wasTracking) SetMouseCapture(false);
  SetPushed(false);
  TWinControl::WMLButtonUp(m);
  if (click) Perform(CN_COMMAND, BN_CLICKED << 16, 0);
}

void TButton::WMKeyDown(TMessage& m) {
  TWinControl::WMKeyDown(m);
  if (m.CharCode() == VK_SPACE && Enabled()) SetPushed(true);
}

void TButton::WMKeyUp(TMessage& m) {
  TWinControl::WMKeyUp(m);
  if (m.CharCode() == VK_SPACE && FPushed) {
    SetPushed(false);
    Perform(CN_COMMAND, BN_CLICKED << 16, 0);
  }
}

void TButton::WMKillFocus(TMessage& m) {
  TWinControl::WMKillFocus(m);
  FTracking = false;
  SetPushed(false);
}

void TButton::WMCaptureChanged(TMessage&) {
  FTracking = false;
  SetPushed(false);
}

void TButton::WMGetDlgCode(TMessage& m) {
  m.Result = DLGC_BUTTON | (FActive ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void TButton::CNCommand(TMessage& m) {
  if (((m.WParam >> 16) & 0xFFFF) == BN_CLICKED) Click();
}

void TButton::CMDialogKey(TMessage& m) {
  const uint16_t key = m.CharCode();
  const TShiftState shift = KeyDataToShiftState(m.LParam);
  if (((key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel)) && shift == 0 && CanFocus()) {
    Click();
    m.Result = 1;
    return;
  }
  TWinControl::CMDialogKey(m);
}

void TButton::CMDialogChar(TMessage& m) {
  if (IsAccel(m.CharCode(), Caption()) && CanFocus()) {
    Click();
    m.Result = 1;
    return;
  }
  TWinControl::CMDialogChar(m);
}

void TButton::CMFocusChanged(TMessage& m) {
  auto* focused = reinterpret_cast<TWinControl*>(m.LParam);
  if (dynamic_cast<TButton*>(focused))
    SetButtonStyle(focused == this);
  else
    SetButtonStyle(FDefault);
  TWinControl::CMFocusChanged(m);
}

void TButton::WMEraseBkgnd(TMessage& m) {
  if ((FParams.Style & 0xF) != BS_OWNERDRAW)
    TWinControl::WMEraseBkgnd(m);
  else
    m.Result = 1;
}

void TButton::WMPaint(TMessage& m) {
  CountPaint();
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  if (!dc) return;
  Handle();
  if ((FParams.Style & 0xF) == BS_OWNERDRAW) {
    TDrawItemStruct item;
    item.CtlType = ODT_BUTTON;
    item.itemState = (FPushed ? ODS_SELECTED : 0u) | (Focused() ? ODS_FOCUS : 0u) | (Enabled() ? 0u : ODS_DISABLED);
    item.hwndItem = Handle();
    item.hDC = dc;
    item.rcItem = ClientRect();
    Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    return;
  }
  // The classic look: a raised (sunken while pressed) edge, the default button framed in black.
  TRect r = ClientRect();
  if (FActive) {
    HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
    FrameRect(dc, r, frame);
    DeleteObject(frame);
    InflateRect(r, -1, -1);
  }
  DrawEdge(dc, r, FPushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  const int saved = SaveDC(dc);
  dc->Font = Font().Descriptor();
  SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(Enabled() ? Font().Color() : clGrayText)));
  SetBkMode(dc, TRANSPARENT);
  TRect text = r;
  if (FPushed) OffsetRect(text, 1, 1);
  DrawText(dc, Caption(), text,
           DT_CENTER | DT_VCENTER |
               (FWordWrap ? static_cast<uint32_t>(DT_WORDBREAK) : static_cast<uint32_t>(DT_SINGLELINE)));
  RestoreDC(dc, saved);
  if (Focused()) {
    TRect focus = ClientRect();
    InflateRect(focus, -4, -4);
    DrawFocusRect(dc, focus);
  }
}

void TButton::CNDrawItem(TMessage&) {}

void TButton::CNMeasureItem(TMessage& m) {
  auto* item = reinterpret_cast<TMeasureItemStruct*>(m.LParam);
  if (item) {
    item->itemWidth = static_cast<uint32_t>(Width());
    item->itemHeight = static_cast<uint32_t>(Height());
  }
}

void TButton::DefineProperties(TPropertyList& list) {
  TWinControl::DefineProperties(list);
  list.SetDefault("TabStop", "True");
  list.AddBool(
      "Cancel", [this] { return FCancel; }, [this](bool v) { SetCancel(v); }, false);
  list.AddBool(
      "Default", [this] { return FDefault; }, [this](bool v) { SetDefault(v); }, false);
  list.AddInt(
      "ModalResult", [this] { return FModalResult; }, [this](int64_t v) { SetModalResult(static_cast<int>(v)); }, 0);
  list.AddBool(
      "WordWrap", [this] { return FWordWrap; }, [this](bool v) { SetWordWrap(v); }, false);
}

}  // namespace platform
