// The speed button: pressing and tracking, groups, the hot state, its two looks.
#include "ui/vcl/Buttons.h"

#include "ui/drawing/Gdi.h"
#include "ui/drawing/PenBrush.h"
#include "ui/vcl/Accelerators.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Streaming.h"

namespace platform {

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), FGlyph(std::make_unique<TSpeedButtonGlyph>()) {
  SetBounds(0, 0, 23, 22);
  // The button makes its own clicks on release, so the generic click-on-release is off.
  ControlStyle = csCaptureMouse | csDoubleClicks;
  FColor = clBtnFace;
  FGlyph->OnChange = [this] { Invalidate(); };
}

TSpeedButton::~TSpeedButton() { FGlyph->OnChange = nullptr; }

void TSpeedButton::SetAllowAllUp(bool value) {
  if (value == FAllowAllUp) return;
  FAllowAllUp = value;
  UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int value) {
  if (value == FGroupIndex) return;
  FGroupIndex = value;
  UpdateExclusive();
}

void TSpeedButton::SetDown(bool value) {
  if (FGroupIndex == 0) value = false;
  if (value == FDown) return;
  if (FDown && !FAllowAllUp) return;
  FDown = value;
  if (value) {
    if (FState == bsUp) Invalidate();
    FState = bsExclusive;
  } else {
    FState = bsUp;
    Repaint();
  }
  if (value) UpdateExclusive();
}

void TSpeedButton::SetFlat(bool value) {
  if (value == FFlat) return;
  FFlat = value;
  Invalidate();
}

void TSpeedButton::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  if (value)
    ControlStyle &= ~static_cast<TControlStyle>(csOpaque);
  else
    ControlStyle |= csOpaque;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout value) {
  if (value == FLayout) return;
  FLayout = value;
  Invalidate();
}

void TSpeedButton::SetMargin(int value) {
  if (value == FMargin || value < -1) return;
  FMargin = value;
  Invalidate();
}

void TSpeedButton::SetSpacing(int value) {
  if (value == FSpacing) return;
  FSpacing = value;
  Invalidate();
}

void TSpeedButton::UpdateExclusive() {
  if (FGroupIndex == 0 || !FParent) return;
  TMessage m{CM_BUTTONPRESSED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this), 0};
  FParent->Broadcast(m);
}

void TSpeedButton::CMButtonPressed(TMessage& m) {
  if (m.WParam != static_cast<WPARAM>(FGroupIndex)) return;
  auto* sender = dynamic_cast<TSpeedButton*>(reinterpret_cast<TControl*>(m.LParam));
  if (!sender || sender == this) return;
  if (sender->Down() && FDown) {
    FDown = false;
    FState = bsUp;
    Invalidate();
  }
  FAllowAllUp = sender->AllowAllUp();
}

void TSpeedButton::CMDialogChar(TMessage& m) {
  if (IsAccel(m.CharCode(), Caption()) && Showing() && IsEnabledInParents()) {
    Click();
    m.Result = 1;
  }
}

void TSpeedButton::Dispatch(TMessage& m) {
  if (m.Msg == CM_BUTTONPRESSED) {
    CMButtonPressed(m);
    return;
  }
  if (m.Msg == CM_DIALOGCHAR) {
    CMDialogChar(m);
    return;
  }
  TGraphicControl::Dispatch(m);
}

void TSpeedButton::UpdateTracking() {
  if (!FFlat || !Enabled()) return;
  // Set the opposite first, so that the notification below sees a change to make.
  FMouseInControl = Application().MouseControl != this;
  Perform(FMouseInControl ? CM_MOUSELEAVE : CM_MOUSEENTER);
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled()) return;
  if (!FDown) {
    FState = bsDown;
    Invalidate();
  }
  FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!FDragging) {
    if (!FMouseInControl) UpdateTracking();
    return;
  }
  // The row just below the client area still counts as inside, as the window system's buttons have it.
  const bool inside = x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight();
  const TButtonState next = FDown ? bsExclusive : inside ? bsDown : bsUp;
  if (next == FState) return;
  FState = next;
  Invalidate();
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!FDragging) return;
  FDragging = false;
  const bool doClick = x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight();
  if (FGroupIndex == 0) {
    FState = bsUp;
    FMouseInControl = false;
    if (doClick) Invalidate();
  } else if (doClick) {
    SetDown(!FDown);
    if (FDown) Repaint();
  } else {
    if (FDown) FState = bsExclusive;
    Repaint();
  }
  if (doClick) Click();
  UpdateTracking();
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::WMLButtonDblClk(TMessage& m) {
  TGraphicControl::WMLButtonDblClk(m);
  if (FDown) DblClick();
}

void TSpeedButton::CMMouseEnter(TMessage& m) {
  TGraphicControl::CMMouseEnter(m);
  if (InState(csDesigning)) return;
  if (!FFlat || FMouseInControl || !Enabled() || Application().Capture()) return;
  FMouseInControl = true;
  Repaint();
}

void TSpeedButton::CMMouseLeave(TMessage& m) {
  TGraphicControl::CMMouseLeave(m);
  if (!FFlat || !FMouseInControl || !Enabled() || FDragging) return;
  FMouseInControl = false;
  Repaint();
}

void TSpeedButton::CMEnabledChanged(TMessage&) {
  UpdateTracking();
  Repaint();
}

void TSpeedButton::CMSysColorChange(TMessage& m) {
  TGraphicControl::CMSysColorChange(m);
  Invalidate();
}

void TSpeedButton::Paint() {
  if (!Enabled()) {
    FState = bsDisabled;
    FDragging = false;
  } else if (FState == bsDisabled) {
    FState = (FDown && FGroupIndex != 0) ? bsExclusive : bsUp;
  }
  TCanvas& canvas = Canvas();
  canvas.SetFont(Font());
  const bool pressed = FState == bsDown || FState == bsExclusive;
  TRect paintRect{0, 0, Width(), Height()};
  if (!FFlat) {
    DrawFrameControl(canvas.Handle(), paintRect, DFC_BUTTON,
                     DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pressed ? DFCS_PUSHED : 0u));
  } else {
    if (pressed || (FMouseInControl && FState != bsDisabled) || InState(csDesigning)) {
      TRect edge = paintRect;
      DrawEdge(canvas.Handle(), edge, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
               (FTransparent ? 0u : BF_MIDDLE) | BF_RECT);
    } else if (!FTransparent) {
      canvas.Brush().SetColor(FColor);
      canvas.FillRect(paintRect);
    }
    InflateRect(paintRect, -1, -1);
  }
  TPoint offset;
  if (pressed) {
    if (FState == bsExclusive && (!FFlat || !FMouseInControl)) {
      std::unique_ptr<TBitmap> pattern = AllocPatternBitmap(clBtnFace, clBtnHighlight);
      canvas.Brush().SetBitmap(pattern.get());
      canvas.FillRect(paintRect);
      canvas.Brush().SetBitmap(nullptr);
    }
    offset = {1, 1};
  }
  FGlyph->Draw(canvas, paintRect, offset, Caption(), FLayout, FMargin, FSpacing, FState, FTransparent,
               DrawTextBiDiModeFlags(0));
}

void TSpeedButton::DefineProperties(TPropertyList& list) {
  TGraphicControl::DefineProperties(list);
  list.AddColor(
      "Color", [this] { return FColor; }, [this](TColor v) { SetColor(v); }, clBtnFace,
      [this] { return !FParentColor; });
  list.AddBool(
      "AllowAllUp", [this] { return FAllowAllUp; }, [this](bool v) { SetAllowAllUp(v); }, false);
  list.AddInt(
      "GroupIndex", [this] { return FGroupIndex; }, [this](int64_t v) { SetGroupIndex(static_cast<int>(v)); }, 0);
  list.AddBool(
      "Down", [this] { return FDown; }, [this](bool v) { SetDown(v); }, false);
  list.AddBool(
      "Flat", [this] { return FFlat; }, [this](bool v) { SetFlat(v); }, false);
  list.AddEnum(
      "Layout", {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"},
      [this] { return static_cast<int>(FLayout); }, [this](int v) { SetLayout(static_cast<TButtonLayout>(v)); },
      blGlyphLeft);
  list.AddInt(
      "Margin", [this] { return FMargin; }, [this](int64_t v) { SetMargin(static_cast<int>(v)); }, -1);
  list.AddInt(
      "NumGlyphs", [this] { return NumGlyphs(); }, [this](int64_t v) { SetNumGlyphs(static_cast<int>(v)); }, 1);
  list.AddInt(
      "Spacing", [this] { return FSpacing; }, [this](int64_t v) { SetSpacing(static_cast<int>(v)); }, 4);
  list.AddBool(
      "Transparent", [this] { return FTransparent; }, [this](bool v) { SetTransparent(v); }, true);
}

}  // namespace platform
