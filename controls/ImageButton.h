// TQORImageBtn: a button drawn from PNG pictures (one per state, an optional icon) with a caption of one or
// more lines; buttons with the same group index under one parent keep one of them down.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/ImageButtonPictures.h"
#include "ui/vcl/Controls.h"

namespace controls {

// Broadcast to every control of a button's parent when a grouped button may have gone down: the word
// parameter is the group index, the long parameter the sending button.
inline constexpr uint32_t CM_BUTTONEXTPRESSED = 0x2420;

class TQORImageBtn : public platform::TCustomControl {
 public:
  explicit TQORImageBtn(platform::TComponent* owner);
  ~TQORImageBtn() override;

  TQORPngObjects& PngObjects() { return *FPngObjects; }
  // Copies the given set into the button's own one.
  void SetPngObjects(const TQORPngObjects& value);

  int32_t GroupIndex() const { return FGroupIndex; }
  bool Down() const { return FDown; }
  bool Tracking() const { return FTracking; }
  int32_t Spacing() const { return FSpacing; }
  int32_t Margin() const { return FMargin; }
  int32_t LeftMargin() const { return FLeftMargin; }
  int32_t CaptionTopMargin() const { return FCaptionTopMargin; }
  int32_t CaptionLeftMargin() const { return FCaptionLeftMargin; }
  bool CaptionFirstLineBold() const { return FCaptionFirstLineBold; }
  bool CaptionSecondLineBold() const { return FCaptionSecondLineBold; }
  int32_t FontSize2() const { return FFontSize2; }
  bool AlignCenter() const { return FAlignCenter; }
  platform::TColor FontColor2() const { return FFontColor2; }
  void SetFontColor2(platform::TColor value) { FFontColor2 = value; }
  bool Painting() const { return FPainting; }
  bool MouseEntered() const { return FMouseEntered; }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value) { FTransparent = value; }
  platform::TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(platform::TModalResult value) { FModalResult = value; }
  // 0 up, 2 pressed by the mouse, 3 down (stays down).
  uint8_t ButtonState() const { return FButtonState; }
  bool MouseInControl() const { return FMouseInControl; }

  platform::TNotifyEvent OnMouseEnter;
  platform::TNotifyEvent OnMouseLeave;

  virtual void SetDown(bool value);
  virtual void SetAlignCenter(bool value);
  virtual void SetLeftMargin(int32_t value);
  virtual void SetCaptionTopMargin(int32_t value);
  virtual void SetCaptionLeftMargin(int32_t value);
  virtual void SetCaptionFirstLineBold(bool value);
  virtual void SetCaptionSecondLineBold(bool value);
  virtual void SetFontSize2(int32_t value);
  virtual void SetSpacing(int32_t value);
  virtual void SetMargin(int32_t value);
  virtual void SetGroupIndex(int32_t value);

  void PngObjectsChanged(platform::TObject* sender);
  // Tells the other buttons of the group that this one may have gone down; ungrouped, goes back up.
  void UpdateExclusive();
  // After a release: grouped buttons go (or stay) down, then the click when doClick and enabled.
  void ClickButton(bool doClick);
  // The parent form takes ModalResult, then OnClick.
  void Click() override;

  void Loaded() override;
  void Dispatch(platform::TMessage& m) override;
  void DefineProperties(platform::TPropertyList& list) override;

  virtual void CMButtonExtPressed(platform::TMessage& m);
  void CMMouseEnter(platform::TMessage& m) override;
  void CMMouseLeave(platform::TMessage& m) override;
  void CMEnabledChanged(platform::TMessage& m) override;
  void CMFontChanged(platform::TMessage& m) override;
  void CMSysColorChange(platform::TMessage& m) override;
  void CMTextChanged(platform::TMessage& m) override;
  void WMSize(platform::TMessage& m) override;
  // A paint request that arrives while painting (the parent painting behind the button may send one) is
  // dropped before it reaches the canvas, which must stay bound to the paint in progress.
  void WMPaint(platform::TMessage& m) override;

 protected:
  virtual void MouseEnter();
  virtual void MouseLeave();
  void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
  void MouseMove(platform::TShiftState shift, int x, int y) override;
  void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
  void Paint() override;

 private:
  // The bottom row just below the client area counts as inside.
  bool IsInside(int x, int y) const;
  void PaintParentBackground();
  void PaintCaption(platform::TRect r, int iconWidth);

  std::unique_ptr<TQORPngObjects> FPngObjects;
  int32_t FGroupIndex = 0;
  bool FDown = false;
  bool FTracking = false;
  int32_t FSpacing = 4;
  int32_t FMargin = -1;
  int32_t FLeftMargin = 3;
  int32_t FCaptionTopMargin = -1;
  int32_t FCaptionLeftMargin = 48;
  bool FCaptionFirstLineBold = true;
  bool FCaptionSecondLineBold = false;
  int32_t FFontSize2 = 8;
  bool FAlignCenter = false;
  platform::TColor FFontColor2 = platform::clBlack;
  bool FPainting = false;
  bool FMouseEntered = false;
  bool FTransparent = true;
  platform::TModalResult FModalResult = platform::mrNone;
  uint8_t FButtonState = 0;
  bool FMouseInControl = false;
};

}  // namespace controls
