// A list of rows of one height, the part the window's lists share: scrolled with the mouse wheel and the
// keyboard (arrows, page keys, Home, End), a click selecting the row under it, rows that cannot be selected
// stepped over; what a row shows and what Space, Enter or a click on it does is the derived list's.
#pragma once

#include <functional>

#include "desk/PaintedPanel.h"

namespace desk {

class TRowList : public TPaintedPanel {
 public:
  explicit TRowList(platform::TComponent* owner);

  virtual int RowCount() const = 0;
  int TopRow() const { return FTopRow; }
  void SetTopRow(int value);
  int Selected() const { return FSelected; }
  // The nearest row that can be selected, looking past value the way the selection moves.
  void SetSelected(int value);
  int RowHeight() const { return FRowHeight; }
  int VisibleRows() const;
  // Client point x across the middle of a row, for hosts and tests that click it.
  platform::TPoint RowPoint(int row, int x) const;

  std::function<void()> OnSelect;  // another row is selected

  void Dispatch(platform::TMessage& m) override;
  void WMGetDlgCode(platform::TMessage& m) override;

 protected:
  virtual bool Selectable(int) const { return true; }
  virtual void PaintRow(platform::TCanvas& canvas, int row, const platform::TRect& line, bool selected) = 0;
  // A key that does not move the selection; true when the list took it.
  virtual bool RowKey(uint16_t) { return false; }
  // A press on a row, after it was selected.
  virtual void RowPressed(int, platform::TMouseButton, int) {}
  // New rows: the top shown, the first row that can be selected selected; OnSelect is the caller's to raise.
  void ResetRows();

  void Paint() override;
  void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
  void KeyDown(uint16_t& key, platform::TShiftState shift) override;

 private:
  void ScrollIntoView(int row);
  int FTopRow = 0;
  int FSelected = -1;
  int FRowHeight = 18;
};

}  // namespace desk
