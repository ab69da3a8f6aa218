// TPopupMenuWindow: a pop-up menu shown as a window of its own, for a display that shows real windows.
// The menu's visible items stand in a column inside a one-pixel border; the item under the mouse, or
// reached with the arrow keys, is selected; releasing the mouse on an enabled item, or Enter, chooses it;
// Escape or WM_CANCELMODE (a press elsewhere) closes the menu without a choice. An owner-drawn menu measures
// and draws its items through their OnMeasureItem and OnDrawItem; the others are drawn as the window
// system draws a menu, SM_CYMENU pixels an item, so that the window is as high as the menu's estimate.
#pragma once

#include <vector>

#include "ui/vcl/Controls.h"
#include "ui/vcl/Menus.h"

namespace platform {

class TPopupMenuWindow : public TCustomControl {
 public:
  explicit TPopupMenuWindow(TPopupMenu& menu);
  bool IsTopLevel() const override { return true; }
  TPoint ClientOrigin() const override { return {FLeft + FClientOffset.X, FTop + FClientOffset.Y}; }

  // Measures the items, places the window's top-left corner at the screen point (moved back onto the
  // screen where it would pass its right or bottom edge) and shows it on top.
  void PopupAt(TPoint screen);
  // Hides the window; chosen is what the menu reports (nullptr: closed without a choice).
  void CloseMenu(TMenuItem* chosen);
  bool Closed() const { return FClosed; }
  TMenuItem* Chosen() const { return FChosen; }
  // The index of the selected visible item, -1 for none.
  int Selected() const { return FSelected; }
  int ItemCount() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Item(int index) const { return FItems.at(static_cast<size_t>(index)).Item; }
  // The item's rectangle in client coordinates.
  TRect ItemRect(int index) const { return FItems.at(static_cast<size_t>(index)).Rect; }

  void Dispatch(TMessage& m) override;
  void WMNCCalcSize(TMessage& m) override;
  void WMNCPaint(TMessage& m) override;
  void WMGetDlgCode(TMessage& m) override;

 protected:
  void Paint() override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;

 private:
  struct TEntry {
    TMenuItem* Item;
    TRect Rect;
  };
  int ItemAt(TPoint client) const;
  void Select(int index);
  // The next enabled item from the selected one, wrapping around.
  void Step(int direction);
  TPopupMenu& FMenu;
  std::vector<TEntry> FItems;
  int FSelected = -1;
  bool FClosed = false;
  TMenuItem* FChosen = nullptr;
};

}  // namespace platform
