// TSpeedButton: a tool-bar button without a window of its own. It clicks on release inside itself, can stay
// down as one of a group (GroupIndex, AllowAllUp), shows a glyph strip with its caption in one of four
// layouts, and paints either a classic raised button (sunken while pressed) or, when Flat, a plain face
// that shows a thin raised edge while the mouse is over it (the hot state) and a sunken one while down.
// A button that stays down shows the face/highlight checker unless it is flat and hot.
#pragma once

#include <memory>

#include "ui/vcl/ButtonGlyph.h"
#include "ui/vcl/Controls.h"

namespace platform {

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* owner);
  ~TSpeedButton() override;

  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value);
  bool Down() const { return FDown; }
  // Ignored (taken as false) without a group; a down button of a group that does not allow all up stays
  // down until another button of the group goes down.
  void SetDown(bool value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  TBitmap& Glyph() { return FGlyph->Glyph(); }
  void SetGlyph(const TBitmap* value) { FGlyph->SetGlyph(value); }
  TNumGlyphs NumGlyphs() const { return FGlyph->NumGlyphs(); }
  void SetNumGlyphs(int value) { FGlyph->SetNumGlyphs(value); }
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout value);
  // -1 centres; smaller values are ignored.
  int Margin() const { return FMargin; }
  void SetMargin(int value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int value);

  TButtonState State() const { return FState; }
  // The hot state: the mouse is over the (flat) button.
  bool MouseInControl() const { return FMouseInControl; }

  void Click() override;
  void Dispatch(TMessage& m) override;
  void DefineProperties(TPropertyList& list) override;

  void WMLButtonDblClk(TMessage& m) override;
  void CMMouseEnter(TMessage& m) override;
  void CMMouseLeave(TMessage& m) override;
  void CMEnabledChanged(TMessage& m) override;
  void CMSysColorChange(TMessage& m) override;
  virtual void CMButtonPressed(TMessage& m);
  // Alt and the caption's accelerator click a visible, enabled button on a showing window.
  virtual void CMDialogChar(TMessage& m);

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // Tells the other buttons of the group that this one went down.
  void UpdateExclusive();
  // Brings the hot state in line with whether the mouse is over the button now.
  void UpdateTracking();

  std::unique_ptr<TSpeedButtonGlyph> FGlyph;
  TButtonState FState = bsUp;
  bool FMouseInControl = false;
  bool FDragging = false;
  int FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
  bool FFlat = false;
  bool FTransparent = true;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
};

}  // namespace platform
