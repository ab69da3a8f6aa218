// Scrolling, selecting and painting the rows of a list.
#include "desk/RowList.h"

#include <algorithm>

namespace desk {

using namespace platform;

namespace {
// Keeps a top row and a selected row over rows of equal height, and turns wheel, key and mouse
// input into changes of the two. Keys and clicks go through SetSelected, which scrolls the row
// into view before it raises OnSelect; the wheel moves the top row alone, so the selected row can
// be out of sight. Painting and hit testing both count from the top row.
constexpr int kWheelNotch = 120, kRowsPerNotch = 3;
}  // namespace

TRowList::TRowList(TComponent* owner) : TPaintedPanel(owner) {
  TabStop = true;
  SetColor(clWindow);
}

int TRowList::VisibleRows() const { return std::max(1, ClientHeight() / FRowHeight); }

void TRowList::SetTopRow(int value) {
  // With 50 rows and 10 visible the top stops at 40; when all rows fit, the limit is 0.
  value = std::clamp(value, 0, std::max(0, RowCount() - VisibleRows()));
  if (value == FTopRow) return;
  FTopRow = value;
  Invalidate();
}

void TRowList::SetSelected(int value) {
  if (RowCount() == 0) return;
  value = std::clamp(value, 0, RowCount() - 1);
  // Past a row that cannot be selected the way the selection moves, else back the other way.
  const int way = value < FSelected ? -1 : 1;
  // With row 3 selected and row 4 not selectable, Down asks for 4 and lands on 5. If 4 is the last
  // row, the search turns back from 4, ends on 3 and nothing changes.
  int row = value;
  while (row >= 0 && row < RowCount() && !Selectable(row)) row += way;
  if (row < 0 || row >= RowCount()) {
    row = value;
    while (row >= 0 && row < RowCount() && !Selectable(row)) row -= way;
    if (row < 0 || row >= RowCount()) return;
  }
  // A row chosen again is still brought into view.
  ScrollIntoView(row);
  if (row == FSelected) return;
  // Set before OnSelect runs, so a handler that asks for Selected() gets the new row.
  FSelected = row;
  Invalidate();
  if (OnSelect) OnSelect();
}

void TRowList::ResetRows() {
  FTopRow = 0;
  FSelected = -1;
  // Stays -1 when the list is empty or no row can be selected.
  for (int r = 0; r < RowCount() && FSelected < 0; ++r)
    if (Selectable(r)) FSelected = r;
  Invalidate();
}

void TRowList::ScrollIntoView(int row) {
  if (row < FTopRow)
    SetTopRow(row);
  else if (row >= FTopRow + VisibleRows())
    SetTopRow(row - VisibleRows() + 1);
}

TPoint TRowList::RowPoint(int row, int x) const { return {x, (row - FTopRow) * FRowHeight + FRowHeight / 2}; }

void TRowList::WMGetDlgCode(TMessage& m) { m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TRowList::Dispatch(TMessage& m) {
  if (m.Msg == WM_MOUSEWHEEL) {
    // The high word is signed: 0xFF88 becomes -120 and moves the top 3 rows down. A delta of 30
    // gives 90 / 120 = 0 and moves nothing.
    const int delta = static_cast<int16_t>((m.WParam >> 16) & 0xFFFF);
    SetTopRow(FTopRow - delta * kRowsPerNotch / kWheelNotch);
    m.Result = 1;
    return;
  }
  TPaintedPanel::Dispatch(m);
}

void TRowList::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TPaintedPanel::MouseDown(button, shift, x, y);
  if (CanFocus()) SetFocus();
  const int row = FTopRow + y / FRowHeight;
  if (row >= RowCount() || !Selectable(row)) return;
  SetSelected(row);
  RowPressed(row, button, x);
}

void TRowList::KeyDown(uint16_t& key, TShiftState shift) {
  TPaintedPanel::KeyDown(key, shift);
  const int page = VisibleRows();
  switch (key) {
    case VK_UP:
      SetSelected(FSelected - 1);
      break;
    case VK_DOWN:
      SetSelected(FSelected + 1);
      break;
    case VK_PRIOR:
      SetSelected(FSelected - page);
      break;
    case VK_NEXT:
      SetSelected(FSelected + page);
      break;
    case VK_HOME:
      SetSelected(0);
      break;
    case VK_END:
      SetSelected(RowCount() - 1);
      break;
    default:
      if (!RowKey(key)) return;
  }
  // Zero marks the key as handled; a key that RowKey declines leaves above with its value intact.
  key = 0;
}

void TRowList::Paint() {
  TCanvas& canvas = BeginPanelPaint();
  const TRect client = ClientRect();
  // A last row that fits only in part is painted too, though VisibleRows counts whole rows.
  for (int i = FTopRow; i < RowCount() && (i - FTopRow) * FRowHeight < client.Height(); ++i) {
    const int top = (i - FTopRow) * FRowHeight;
    PaintRow(canvas, i, {0, top, client.Right, top + FRowHeight}, i == FSelected);
  }
}

}  // namespace desk
