// TQORSpeedButton: the platform's speed button with a borderless flat look, a second glyph shown while
// the button is hot or down, and a drop-down menu that opens on a press in the borderless look.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/ButtonsTypes.h"
#include "controls/CaptionGlyph.h"
#include "ui/vcl/Buttons.h"
#include "ui/vcl/Menus.h"

namespace controls {

enum TQORSpeedBtnFlatStyle : uint8_t { bfsStandard, bfsBorderless };

class TQORSpeedButton : public platform::TSpeedButton {
 public:
  explicit TQORSpeedButton(platform::TComponent* owner);
  ~TQORSpeedButton() override;

  TQORSpeedBtnFlatStyle FlatStyle() const { return FFlatStyle; }
  void SetFlatStyle(TQORSpeedBtnFlatStyle value);
  platform::TBitmap& GetHotGlyph() { return FHotButtonGlyph->Glyph(); }
  // Repaints only while the mouse is over the button, where the hot glyph shows.
  void SetHotGlyph(const platform::TBitmap* value);
  TNumGlyphs GetNumHotGlyphs() const { return FHotButtonGlyph->NumGlyphs(); }
  // At most 4.
  void SetNumHotGlyphs(int value);
  platform::TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(platform::TPopupMenu* value);
  TDAKBeforeDropDownMenu OnBeforeDropDownMenu;
  bool MenuOpen() const { return FMenuOpen; }
  TButtonGlyph& PaintGlyph() { return *FPaintGlyph; }
  TButtonGlyph& HotButtonGlyph() { return *FHotButtonGlyph; }

  // Shows the menu below the button (above when it does not fit) and returns when it has closed.
  void DoDropDownMenu();
  void DefineProperties(platform::TPropertyList& list) override;
  void WMLButtonDblClk(platform::TMessage& m) override;

 protected:
  void Paint() override;
  void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
  void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
  void Notification(platform::TComponent* component, platform::TOperation operation) override;
  void HotGlyphChanged(platform::TObject* sender);

 private:
  void PaintBorderless();

  TQORSpeedBtnFlatStyle FFlatStyle = bfsStandard;
  std::unique_ptr<TButtonGlyph> FPaintGlyph;
  std::unique_ptr<TButtonGlyph> FHotButtonGlyph;
  platform::TPopupMenu* FDropDownMenu = nullptr;
  bool FMenuOpen = false;
};

}  // namespace controls
