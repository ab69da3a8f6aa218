// The push button's kinds, properties, mouse and key handling, drop-down menu and messages.
#include "controls/PushButton.h"

#include "controls/DropDownPlacement.h"
#include "ui/drawing/ImageList.h"
#include "ui/vcl/Actions.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/Streaming.h"
#include "ui/vcl/SystemMetrics.h"

namespace controls {

using namespace platform;

TQORButton::TQORButton(TComponent* owner)
    : TButton(owner),
      FDrawCanvas(std::make_unique<TCanvas>()),
      FButtonGlyph(std::make_unique<TButtonGlyph>()),
      FQOROptions(std::make_unique<TQOROptions>(this)) {
  FButtonGlyph->OnChange = [this](TObject* sender) { GlyphChanged(sender); };
  DoubleBuffered = true;
  ControlStyle |= csReflector;
}

TQORButton::~TQORButton() = default;

// ---- kinds ----

bool TQORButton::IsDropDownKind() {
  const TQORBtnKind kind = GetKind();
  return kind == bkDropDown || kind == bkDropDownButton;
}

TQORBtnKind TQORButton::GetKind() {
  if (IsStandardKind(FKind) && (Default() != IsDefaultKind(FKind) || Cancel() != IsCancelKind(FKind) ||
                                ModalResult() != KindInfo(FKind).ModalResult || FGlyphModified))
    FKind = bkCustom;
  return FKind;
}

void TQORButton::SetKind(TQORBtnKind value) {
  if (value == FKind) return;
  if (IsStandardKind(value)) {
    const TQORKindInfo& info = KindInfo(value);
    SetDefault(IsDefaultKind(value));
    SetCancel(IsCancelKind(value));
    // A caption already read from a stream is kept.
    if (!InState(csLoading) || Caption().empty()) SetCaption(info.Caption);
    SetModalResult(info.ModalResult);
    FButtonGlyph->SetGlyph(KindGlyph(value));
    FButtonGlyph->SetNumGlyphs(2);
    FGlyphModified = false;
  }
  FKind = value;
  Invalidate();
}

bool TQORButton::IsCustom() {
  const TQORBtnKind kind = GetKind();
  return kind == bkCustom || kind == bkDropDown || kind == bkDropDownButton;
}

bool TQORButton::IsCustomCaption() {
  // Compared with the kind as it has decayed: a caption that only a lapsed kind implied is the button's own.
  const char* caption = KindInfo(GetKind()).Caption;
  return Caption() != (caption ? caption : "");
}

// ---- glyph and layout ----

void TQORButton::GlyphChanged(TObject*) { Invalidate(); }

void TQORButton::SetGlyph(const TBitmap* value) {
  FButtonGlyph->SetGlyph(value);
  FGlyphModified = true;
  Invalidate();
}

void TQORButton::SetNumGlyphs(int value) {
  if (value > 4) value = 4;
  if (value < 1 || value == FButtonGlyph->NumGlyphs()) return;
  FButtonGlyph->SetNumGlyphs(static_cast<TNumGlyphs>(value));
  Invalidate();
}

void TQORButton::SetLayout(TButtonLayout value) {
  if (value == FLayout) return;
  FLayout = value;
  Invalidate();
}

void TQORButton::SetMargin(int value) {
  if (value == FMargin || value < -1) return;
  FMargin = value;
  Invalidate();
}

void TQORButton::SetSpacing(int value) {
  if (value == FSpacing) return;
  FSpacing = value;
  Invalidate();
}

void TQORButton::ActionChange(TObject* sender, bool checkDefaults) {
  TButton::ActionChange(sender, checkDefaults);
  auto* action = dynamic_cast<TCustomAction*>(sender);
  if (!action || !GetGlyph().Empty() || !action->ActionList || !action->ActionList->Images) return;
  TImageList& images = *action->ActionList->Images;
  if (action->ImageIndex < 0 || action->ImageIndex >= images.Count()) return;
  TBitmap& glyph = GetGlyph();
  glyph.SetSize(images.Width(), images.Height());
  glyph.Canvas().Brush().SetColor(clFuchsia);
  glyph.Canvas().FillRect(Rect(0, 0, images.Width(), images.Height()));
  images.Draw(glyph.Canvas(), 0, 0, action->ImageIndex, true);
  glyph.CanvasChanged();
}

// ---- window ----

void TQORButton::CreateParams(TCreateParams& params) {
  TButton::CreateParams(params);
  params.Style |= BS_OWNERDRAW;
}

void TQORButton::CreateHandle() {
  const bool enabled = Enabled();
  TButton::CreateHandle();
  FButtonGlyph->CreateButtonGlyph(enabled ? bsUp : bsDisabled, FQOROptions->DarkButtonColor(),
                                  FQOROptions->LightButtonColor());
}

void TQORButton::SetButtonStyle(bool active) {
  // The platform keeps its own notion of the active button, which Enter goes to.
  TButton::SetButtonStyle(active);
  if (active == FIsActive) return;
  FIsActive = active;
  Refresh();
}

void TQORButton::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CM_DROPDOWNMENUPOPUP:
      CMDropDownMenuPopup(m);
      return;
    case CM_CLOSEUPDROPDOWNMENU:
      CMCloseUpDropDownMenu(m);
      return;
    case CM_BUTTONINVALIDATE:
      CMButtonInvalidate(m);
      return;
    case CM_BUTTONCOLORCHANGE:
      CMButtonColorChange(m);
      return;
    default:
      TButton::Dispatch(m);
  }
}

void TQORButton::CNDrawItem(TMessage& m) {
  if (auto* item = reinterpret_cast<TDrawItemStruct*>(m.LParam)) DrawItem(*item);
}

void TQORButton::CMEnabledChanged(TMessage& m) {
  TButton::CMEnabledChanged(m);
  if (!Enabled()) FMouseInControl = false;
  Invalidate();
}

void TQORButton::CMFontChanged(TMessage& m) {
  TButton::CMFontChanged(m);
  Invalidate();
}

void TQORButton::CMButtonInvalidate(TMessage&) { Invalidate(); }

void TQORButton::CMButtonColorChange(TMessage&) {
  // Setting the strip again remakes every state image in the new colours.
  SetGlyph(&GetGlyph());
  Invalidate();
}

// ---- mouse ----

void TQORButton::CMMouseEnter(TMessage& m) {
  TButton::CMMouseEnter(m);
  if ((ThemeServices().ThemesEnabled() || FQOROptions->HighlightTrack()) && !FMouseInControl && !InState(csDesigning)) {
    FMouseInControl = true;
    Repaint();
  }
  if (OnMouseEnter) OnMouseEnter(this);
}

void TQORButton::CMMouseLeave(TMessage& m) {
  TButton::CMMouseLeave(m);
  if ((ThemeServices().ThemesEnabled() || FQOROptions->HighlightTrack()) && FMouseInControl) {
    FMouseInControl = false;
    Invalidate();
  }
  if (OnMouseLeave) OnMouseLeave(this);
}

TRect TQORButton::ArrowRect() const {
  TRect r = ClientRect();
  r.Left = r.Right - FArrowWidth;
  return r;
}

void TQORButton::WMLButtonDown(TMessage& m) {
  if (FDropDownMenu && PtInRect(ArrowRect(), m.Pos())) FArrowPressed = true;
  TButton::WMLButtonDown(m);
}

void TQORButton::WMLButtonUp(TMessage& m) {
  FArrowPressed = false;
  TButton::WMLButtonUp(m);
}

void TQORButton::WMLButtonDblClk(TMessage& m) { Perform(WM_LBUTTONDOWN, m.WParam, m.LParam); }

void TQORButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && IsDropDownKind() && FDropDownMenu) {
    if (FMenuOpen) {
      // The press that closed the menu must not also run the button's action.
      FSuppressClick = true;
      FMenuOpen = false;
      Repaint();
    } else if (PtInRect(GetKind() == bkDropDown ? ClientRect() : ArrowRect(), {x, y})) {
      DoDropDownMenu();
    }
  }
  TButton::MouseDown(button, shift, x, y);
}

void TQORButton::Click() {
  if (GetKind() == bkDropDown && !FMenuOpen) {
    if (!FSuppressClick) DoDropDownMenu();
    FSuppressClick = false;
    return;
  }
  if (FSuppressClick) {
    FSuppressClick = false;
    return;
  }
  if (FKind == bkHelp) {
    for (TControl* c = this; c; c = c->Parent()) {
      if (c->HelpContext != 0) {
        Application().HelpContext(c->HelpContext);
        return;
      }
    }
  } else if (FKind == bkClose) {
    if (TCustomForm* form = GetParentForm(this)) {
      form->Close();
      return;
    }
  }
  TButton::Click();
}

// ---- drop-down menu ----

void TQORButton::DoDropDownMenu() {
  bool dropDown = true;
  if (OnBeforeDropDownMenu) OnBeforeDropDownMenu(this, dropDown);
  if (!dropDown) return;
  FArrowPressed = true;
  // Shown once the message that asked for it is done.
  PostMessage(Handle(), CM_DROPDOWNMENUPOPUP, 0, 0);
}

void TQORButton::CMDropDownMenuPopup(TMessage&) {
  if (!IsDropDownKind() || !FDropDownMenu) return;
  FMenuOpen = true;
  Repaint();
  const int height = EstimateMenuHeight(*FDropDownMenu);
  const TPoint p = ClientToScreen({0, 0});
  int x = p.X;
  if (FDropDownMenu->Alignment == paRight)
    x += Width();
  else if (FDropDownMenu->Alignment == paCenter)
    x += Width() / 2;
  if (x < 0) x = 0;
  int y = p.Y + Height();
  if (Screen().Height < height + y) y = p.Y - height;  // no room below: open above the button
  if (y < 0) y = 0;
  const HWND window = Handle();
  FDropDownMenu->Popup(x, y);
  PostMessage(window, CM_CLOSEUPDROPDOWNMENU, 0, 0);
}

void TQORButton::CMCloseUpDropDownMenu(TMessage&) {
  TPoint cursor;
  GetCursorPos(&cursor);
  FMouseInControl = FQOROptions->HighlightTrack() && WindowFromPoint(cursor) == Handle();
  FMenuOpen = false;
  Repaint();
  FArrowPressed = false;
}

void TQORButton::SetDropDownMenu(TPopupMenu* value) {
  FDropDownMenu = value;
  if (!value) return;
  value->BiDiMode = BiDiMode();
  value->FreeNotification(this);
}

// ---- keys and neighbours ----

void TQORButton::KeyDown(uint16_t& key, TShiftState shift) {
  if (IsDropDownKind() && FDropDownMenu && (key == VK_UP || key == VK_DOWN) && (shift & (ssAlt | ssShift))) {
    if (!FMenuOpen) DoDropDownMenu();
    key = 0;
    return;
  }
  TButton::KeyDown(key, shift);
}

void TQORButton::CNKeyDown(TMessage& m) {
  if (m.CharCode() == VK_RETURN && FEnterAsTab) m.SetCharCode(VK_TAB);
  TWinControl* neighbour = nullptr;
  switch (m.CharCode()) {
    case VK_LEFT:
      neighbour = FControlOnLeft;
      break;
    case VK_UP:
      neighbour = FControlOnTop;
      break;
    case VK_RIGHT:
      neighbour = FControlOnRight;
      break;
    case VK_DOWN:
      neighbour = FControlOnBottom;
      break;
    default:
      break;
  }
  if (neighbour && neighbour->CanFocus()) {
    neighbour->SetFocus();
    m.Result = 1;
    return;
  }
  TButton::CNKeyDown(m);
}

void TQORButton::SetCtrlOnLeft(TWinControl* value) {
  if (value == this) return;
  FControlOnLeft = value;
  if (value) value->FreeNotification(this);
}

void TQORButton::SetCtrlOnRight(TWinControl* value) {
  if (value == this) return;
  FControlOnRight = value;
  if (value) value->FreeNotification(this);
}

void TQORButton::SetCtrlOnTop(TWinControl* value) {
  if (value == this) return;
  FControlOnTop = value;
  if (value) value->FreeNotification(this);
}

void TQORButton::SetCtrlOnBottom(TWinControl* value) {
  if (value == this) return;
  FControlOnBottom = value;
  if (value) value->FreeNotification(this);
}

void TQORButton::Notification(TComponent* component, TOperation operation) {
  TButton::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FDropDownMenu)
    FDropDownMenu = nullptr;
  else if (component == FControlOnBottom)
    FControlOnBottom = nullptr;
  else if (component == FControlOnLeft)
    FControlOnLeft = nullptr;
  else if (component == FControlOnRight)
    FControlOnRight = nullptr;
  else if (component == FControlOnTop)
    FControlOnTop = nullptr;
}

// ---- streaming ----

void TQORButton::DefineProperties(TPropertyList& list) {
  TButton::DefineProperties(list);
  list.SetStored("Caption", [this] { return IsCustomCaption(); });
  for (const char* name : {"Cancel", "Default", "ModalResult"}) list.SetStored(name, [this] { return IsCustom(); });
  list.AddBool(
      "EnterAsTab", [this] { return FEnterAsTab; }, [this](bool v) { SetEnterAsTab(v); }, false);
  std::vector<std::string> kinds;
  for (int k = bkCustom; k <= bkDropDownButton; ++k) kinds.push_back(KindInfo(static_cast<TQORBtnKind>(k)).Name);
  list.AddEnum(
      "Kind", kinds, [this] { return static_cast<int>(GetKind()); },
      [this](int v) { SetKind(static_cast<TQORBtnKind>(v)); }, bkCustom);
  list.AddEnum(
      "Layout", {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"},
      [this] { return static_cast<int>(FLayout); }, [this](int v) { SetLayout(static_cast<TButtonLayout>(v)); },
      blGlyphLeft);
  list.AddObject("QOROptions", FQOROptions.get());
  list.AddInt(
      "Margin", [this] { return FMargin; }, [this](int64_t v) { SetMargin(static_cast<int>(v)); }, -1);
  list.AddInt(
      "NumGlyphs", [this] { return GetNumGlyphs(); }, [this](int64_t v) { SetNumGlyphs(static_cast<int>(v)); }, 1,
      [this] { return IsCustom(); });
  list.AddInt(
      "Spacing", [this] { return FSpacing; }, [this](int64_t v) { SetSpacing(static_cast<int>(v)); }, 4);
}

}  // namespace controls
