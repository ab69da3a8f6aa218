// TQORButton: an owner-drawn push button with a glyph beside its caption, standard kinds, a drop-down menu
// (whole button or a split arrow part), hot tracking, an optional gradient face, Enter as Tab and arrow
// keys that move the focus to named neighbours. Its painting is in PushButtonPaint.cpp.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/ButtonKinds.h"
#include "controls/ButtonsTypes.h"
#include "controls/CaptionGlyph.h"
#include "controls/QOROptions.h"
#include "ui/drawing/Canvas.h"
#include "ui/vcl/Menus.h"
#include "ui/vcl/StdCtrls.h"

namespace controls {

// The button's own messages.
enum : uint32_t {
  CM_DROPDOWNMENUPOPUP = platform::WM_USER + 110,
  CM_CLOSEUPDROPDOWNMENU = platform::WM_USER + 111,
  CM_BUTTONINVALIDATE = platform::WM_USER + 112,
  CM_BUTTONCOLORCHANGE = platform::WM_USER + 113,
};

class TQORButton : public platform::TButton {
 public:
  explicit TQORButton(platform::TComponent* owner);
  ~TQORButton() override;

  // The kind; a standard kind whose default, cancel, modal result or glyph was changed reads (and stays)
  // bkCustom from then on.
  TQORBtnKind GetKind();
  void SetKind(TQORBtnKind value);
  platform::TBitmap& GetGlyph() { return FButtonGlyph->Glyph(); }
  // A glyph set by hand makes the kind custom.
  void SetGlyph(const platform::TBitmap* value);
  TNumGlyphs GetNumGlyphs() const { return FButtonGlyph->NumGlyphs(); }
  // At most 4.
  void SetNumGlyphs(int value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout value);
  int Margin() const { return FMargin; }
  // Values below -1 are ignored.
  void SetMargin(int value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int value);
  TQOROptions& QOROptions() { return *FQOROptions; }
  void SetQOROptions(const TQOROptions& value) { FQOROptions->Assign(&value); }
  bool EnterAsTab() const { return FEnterAsTab; }
  void SetEnterAsTab(bool value) { FEnterAsTab = value; }
  platform::TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(platform::TPopupMenu* value);
  platform::TWinControl* ControlOnLeft() const { return FControlOnLeft; }
  platform::TWinControl* ControlOnRight() const { return FControlOnRight; }
  platform::TWinControl* ControlOnTop() const { return FControlOnTop; }
  platform::TWinControl* ControlOnBottom() const { return FControlOnBottom; }
  // The button itself is refused.
  void SetCtrlOnLeft(platform::TWinControl* value);
  void SetCtrlOnRight(platform::TWinControl* value);
  void SetCtrlOnTop(platform::TWinControl* value);
  void SetCtrlOnBottom(platform::TWinControl* value);

  platform::TNotifyEvent OnMouseEnter;
  platform::TNotifyEvent OnMouseLeave;
  TDAKBeforeDropDownMenu OnBeforeDropDownMenu;

  // Storage tests of the kind-given properties and of the caption.
  bool IsCustom();
  bool IsCustomCaption();

  // State a host (or a test) may look at.
  TButtonGlyph& ButtonGlyph() { return *FButtonGlyph; }
  bool IsActive() const { return FIsActive; }
  bool MouseInControl() const { return FMouseInControl; }
  bool MenuOpen() const { return FMenuOpen; }
  bool ArrowPressed() const { return FArrowPressed; }
  bool SuppressClick() const { return FSuppressClick; }
  bool GlyphModified() const { return FGlyphModified; }
  int ArrowWidth() const { return FArrowWidth; }

  void Click() override;
  // Asks OnBeforeDropDownMenu, then posts the request that shows the menu.
  void DoDropDownMenu();
  void CreateHandle() override;
  void DefineProperties(platform::TPropertyList& list) override;

  void Dispatch(platform::TMessage& m) override;
  void CNDrawItem(platform::TMessage& m) override;
  void CNKeyDown(platform::TMessage& m) override;
  void CMEnabledChanged(platform::TMessage& m) override;
  void CMFontChanged(platform::TMessage& m) override;
  void CMMouseEnter(platform::TMessage& m) override;
  void CMMouseLeave(platform::TMessage& m) override;
  void WMLButtonDown(platform::TMessage& m) override;
  void WMLButtonUp(platform::TMessage& m) override;
  void WMLButtonDblClk(platform::TMessage& m) override;
  virtual void CMDropDownMenuPopup(platform::TMessage& m);
  virtual void CMCloseUpDropDownMenu(platform::TMessage& m);
  virtual void CMButtonInvalidate(platform::TMessage& m);
  virtual void CMButtonColorChange(platform::TMessage& m);

 protected:
  void CreateParams(platform::TCreateParams& params) override;
  void SetButtonStyle(bool active) override;
  void ActionChange(platform::TObject* sender, bool checkDefaults) override;
  void KeyDown(uint16_t& key, platform::TShiftState shift) override;
  void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
  void Notification(platform::TComponent* component, platform::TOperation operation) override;
  void GlyphChanged(platform::TObject* sender);
  // Paints the whole button for one owner-draw request.
  void DrawItem(const platform::TDrawItemStruct& item);

 private:
  bool IsDropDownKind();
  // The split button's arrow part: the client rectangle from right - ArrowWidth.
  platform::TRect ArrowRect() const;
  void DrawArrow(const platform::TRect& client, bool pressed, bool hotLook, platform::TColor downText,
                 platform::TColor hotText);

  std::unique_ptr<platform::TCanvas> FDrawCanvas;
  std::unique_ptr<TButtonGlyph> FButtonGlyph;
  TQORBtnKind FKind = bkCustom;
  TButtonLayout FLayout = blGlyphLeft;
  int FSpacing = 4;
  int FMargin = -1;
  bool FIsActive = false;
  bool FGlyphModified = false;
  bool FMouseInControl = false;
  std::unique_ptr<TQOROptions> FQOROptions;
  bool FEnterAsTab = false;
  platform::TPopupMenu* FDropDownMenu = nullptr;
  bool FMenuOpen = false;
  bool FSuppressClick = false;
  bool FArrowPressed = false;
  int FArrowWidth = 15;
  platform::TWinControl* FControlOnRight = nullptr;
  platform::TWinControl* FControlOnLeft = nullptr;
  platform::TWinControl* FControlOnTop = nullptr;
  platform::TWinControl* FControlOnBottom = nullptr;
};

}  // namespace controls
