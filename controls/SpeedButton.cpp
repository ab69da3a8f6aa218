// The styled speed button: borderless painting, the hot glyph and the drop-down menu.
#include "controls/SpeedButton.h"

#include "controls/DropDownPlacement.h"
#include "ui/drawing/PenBrush.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/Streaming.h"
#include "ui/vcl/SystemMetrics.h"

namespace controls {

using namespace platform;

// Adds a borderless look, a hot glyph and a drop-down menu to the platform's speed button. Paint
// hands over to the base class unless the button is flat, borderless and unthemed; otherwise
// PaintBorderless draws the face and picks one of two glyph objects. In the borderless look a left
// press runs DoDropDownMenu, which blocks until the menu closes, and then ends the press itself
// through MouseUp. FMenuOpen is set for that time, so that painting keeps the pressed look.
TQORSpeedButton::TQORSpeedButton(TComponent* owner)
    : TSpeedButton(owner),
      FPaintGlyph(std::make_unique<TButtonGlyph>()),
      FHotButtonGlyph(std::make_unique<TButtonGlyph>()) {
  // Only the hot glyph reports changes. The paint glyph is refilled during painting, where a
  // repaint request would set off the next one.
  FHotButtonGlyph->OnChange = [this](TObject* sender) { HotGlyphChanged(sender); };
}

TQORSpeedButton::~TQORSpeedButton() = default;

void TQORSpeedButton::SetFlatStyle(TQORSpeedBtnFlatStyle value) {
  if (value == FFlatStyle) return;
  FFlatStyle = value;
  Invalidate();
}

void TQORSpeedButton::SetHotGlyph(const TBitmap* value) {
  FHotButtonGlyph->SetGlyph(value);
  if (MouseInControl()) Invalidate();
}

void TQORSpeedButton::SetNumHotGlyphs(int value) {
  // Too large a count is cut to 4 before the comparison, so 9 on a button that already has 4 does
  // nothing; 0 or less is ignored.
  if (value > 4) value = 4;
  if (value < 1 || value == FHotButtonGlyph->NumGlyphs()) return;
  FHotButtonGlyph->SetNumGlyphs(static_cast<TNumGlyphs>(value));
  if (MouseInControl()) Invalidate();
}

void TQORSpeedButton::HotGlyphChanged(TObject*) {
  if (MouseInControl()) Invalidate();
}

void TQORSpeedButton::SetDropDownMenu(TPopupMenu* value) {
  // Stored before the null test, so that null detaches the menu.
  FDropDownMenu = value;
  if (!value) return;
  value->BiDiMode = BiDiMode();
  // Asks to be told when the menu is destroyed; Notification then clears the pointer, which would
  // otherwise dangle.
  value->FreeNotification(this);
}

void TQORSpeedButton::Notification(TComponent* component, TOperation operation) {
  TSpeedButton::Notification(component, operation);
  if (operation == opRemove && component == FDropDownMenu) FDropDownMenu = nullptr;
}

void TQORSpeedButton::Paint() {
  if (!Flat() || FFlatStyle == bfsStandard || ThemeServices().ThemesEnabled()) {
    TSpeedButton::Paint();
    return;
  }
  PaintBorderless();
}

void TQORSpeedButton::PaintBorderless() {
  // Brings the state in line with Enabled. A button enabled again returns to bsExclusive if it is
  // latched in a group, else to bsUp.
  if (!Enabled())
    FState = bsDisabled;
  else if (FState == bsDisabled)
    FState = Down() && GroupIndex() != 0 ? bsExclusive : bsUp;
  const TButtonState state = FState;
  const bool down = state == bsDown || state == bsExclusive;
  const bool designing = InState(csDesigning);
  TCanvas& canvas = Canvas();
  canvas.SetFont(Font());
  const TRect R = Rect(0, 0, Width(), Height());

  // A plain face, never a frame.
  if (down || (MouseInControl() && state != bsDisabled) || designing) {
    canvas.Brush().SetColor(Color());
    canvas.Pen().SetColor(Color());
    if (Transparent()) {
      // With a clear brush and pen the fill leaves the background showing through; both go back to
      // solid for later drawing.
      canvas.Brush().SetStyle(bsClear);
      canvas.Pen().SetStyle(psClear);
    }
    canvas.FillRect(R);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Pen().SetStyle(psSolid);
  } else if (!Transparent()) {
    canvas.Brush().SetColor(Color());
    canvas.FillRect(R);
  }

  TPoint offset{0, 0};
  if (down || FMenuOpen) {
    // A latched button shows the pattern only while the mouse is elsewhere.
    if (state == bsExclusive && !MouseInControl()) {
      std::unique_ptr<TBitmap> pattern = AllocPatternBitmap(clBtnFace, clBtnHighlight);
      canvas.Brush().SetBitmap(pattern.get());
      canvas.FillRect(R);
      // The brush must let go of the bitmap before the pattern is destroyed at the end of this
      // block.
      canvas.Brush().SetBitmap(nullptr);
    }
    // Glyph and caption move one pixel right and down to look pressed.
    offset = {1, 1};
  }

  TButtonGlyph* glyph = FHotButtonGlyph.get();
  const bool hot = down || MouseInControl() || FMenuOpen;
  // The hot glyph needs an image, a hot button and a running program; failing one of these, the
  // ordinary glyph is drawn.
  if (GetHotGlyph().Empty() || !hot || designing) {
    // A fresh copy of the button's own glyph, so its images follow every change of it.
    FPaintGlyph->SetGlyph(&Glyph());
    FPaintGlyph->SetNumGlyphs(NumGlyphs());
    glyph = FPaintGlyph.get();
  }
  glyph->DrawWithCaption(canvas, R, offset, Caption(), Layout(), Margin(), Spacing(), state, Transparent(),
                         DrawTextBiDiModeFlags(0), false, clGrayText, clBtnShadow, clBtnHighlight);
}

void TQORSpeedButton::DoDropDownMenu() {
  if (!FDropDownMenu) return;
  bool dropDown = true;
  if (OnBeforeDropDownMenu) OnBeforeDropDownMenu(this, dropDown);
  if (!dropDown) return;
  // Read again, because the handler may have detached the menu.
  if (TPopupMenu* menu = FDropDownMenu) {
    FMenuOpen = true;
    TPoint anchor{0, Height()};
    if (menu->Alignment == paRight)
      anchor.X = Width();
    else if (menu->Alignment == paCenter)
      anchor.X = Width() / 2;
    TPoint p = ClientToScreen(anchor);
    // For example, on a screen 1080 high with a button 24 high whose bottom is at 1060, a menu of
    // 100 would end at 1160, so it moves up by 126 to 934 and ends at 1034, the button's top being
    // 1036.
    const int height = EstimateMenuHeight(*menu);
    // No room below: above the button, two pixels clear of it.
    if (Screen().Height < p.Y + height) p.Y -= height + Height() + 2;
    if (p.X < 0) p.X = 0;
    menu->Popup(p.X, p.Y);
    FMenuOpen = false;
  }
  Invalidate();
}

void TQORSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TSpeedButton::MouseDown(button, shift, x, y);
  if (button != mbLeft || !FDropDownMenu || FFlatStyle != bfsBorderless) return;
  if (FMenuOpen) {
    FMenuOpen = false;
    Repaint();
    return;
  }
  if (!PtInRect(ClientRect(), {x, y})) return;
  // Held while the menu is open and released by MouseUp.
  SetMouseCapture(true);
  DoDropDownMenu();
  // The press ends as soon as the menu has closed.
  MouseUp(button, shift, x, y);
}

void TQORSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TSpeedButton::MouseUp(button, shift, x, y);
  if (MouseCapture()) SetMouseCapture(false);
}

// The second press of a quick pair counts as an ordinary press.
void TQORSpeedButton::WMLButtonDblClk(TMessage& m) { Perform(WM_LBUTTONDOWN, m.WParam, m.LParam); }

void TQORSpeedButton::DefineProperties(TPropertyList& list) {
  TSpeedButton::DefineProperties(list);
  list.AddEnum(
      "FlatStyle", {"bfsStandard", "bfsBorderless"}, [this] { return static_cast<int>(FFlatStyle); },
      [this](int v) { SetFlatStyle(static_cast<TQORSpeedBtnFlatStyle>(v)); }, bfsStandard);
  list.AddInt(
      "NumHotGlyphs", [this] { return GetNumHotGlyphs(); }, [this](int64_t v) { SetNumHotGlyphs(static_cast<int>(v)); },
      1);
}

}  // namespace controls
