// TMapPanel: construction, properties, the snapping of its size to whole cells and the cell records.
#include "controls/MapPanelControl.h"

#include <string>

#include "platform/Exception.h"
#include "ui/vcl/Streaming.h"

namespace controls {

using namespace platform;

namespace {

// The border is 3 pixels on each side.
constexpr int kBorder = 3;

// To the nearer whole number of cells inside the border, a tie going down.
int SnapToCells(int value, int cellSize) {
  // Zero stays zero; with 9-pixel cells the remainder would be -6 and the result 6.
  if (value == 0) return 0;
  const int r = (value - 2 * kBorder) % cellSize;
  if (r == 0) return value;
  // With 9-pixel cells a width of 500 leaves 494 % 9 = 8, more than half a cell, so it grows to
  // 501, which is 55 columns.
  return static_cast<double>(r) / cellSize > 0.5 ? value - r + cellSize : value - r;
}

}  // namespace

TMapPanel::TMapPanel(TComponent* owner)
    : TCustomControl(owner), FRectList(std::make_unique<TRectList>()), FRectColor(std::make_unique<TRectColor>()) {
  // A change of any single colour reaches the panel through this handler, which invalidates it.
  FRectColor->OnChange = [this](TObject* sender) { DoRectColorChange(sender); };
  FHintTimer = new TTimer(this);
  // Stays off until a mouse move over the panel arms it.
  FHintTimer->SetEnabled(false);
  FHintTimer->SetInterval(1500);
  FHintTimer->OnTimer = [this](TObject* sender) { DoTimerTimer(sender); };
  SetWidth(500);
  SetHeight(300);
  DoubleBuffered = true;
}

TMapPanel::~TMapPanel() {
  // The timer's handler reads FMoveHint, so the timer goes before the hint window.
  delete FHintTimer;
  FHintTimer = nullptr;
  delete FMoveHint;
  FMoveHint = nullptr;
}

// Drops the pointer to a hint window or timer that is being removed, so the null tests on
// FMoveHint never meet a deleted window.
void TMapPanel::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FMoveHint) FMoveHint = nullptr;
  if (component == FHintTimer) FHintTimer = nullptr;
}

// Integer division drops a partial cell: a height of 303 gives 297 / 9 = 33 rows.
int32_t TMapPanel::GetRows() const { return (Height() - 2 * kBorder) / FRectSize; }
int32_t TMapPanel::GetColumns() const { return (Width() - 2 * kBorder) / FRectSize; }

void TMapPanel::SetBounds(int left, int top, int width, int height) {
  width = SnapToCells(width, FRectSize);
  height = SnapToCells(height, FRectSize);
  // The base class takes the snapped size first, because GetRows and GetColumns below work from
  // Width and Height.
  TCustomControl::SetBounds(left, top, width, height);
  // The cells are rebuilt for any other grid, not only another number of cells: the same number in other rows
  // and columns, or at another cell size, would leave records off the client area.
  if (width >= 1 && height >= 1 &&
      (GetRows() != FBuiltRows || GetColumns() != FBuiltColumns || FRectSize != FBuiltRectSize)) {
    InitialRectList();
    // Comes after the rebuild, so an OnRePaint handler already sees the new cell count when it
    // colours the cells.
    RePaint();
  }
}

void TMapPanel::WMNCCalcSize(TMessage& m) {
  TCustomControl::WMNCCalcSize(m);
  // Shrinking the proposed rectangle puts the client origin 3 pixels inside the window on both
  // axes, so cell coordinates start at 0 without the border; a 501-pixel window has 495 client
  // pixels across.
  if (auto* p = reinterpret_cast<TNCCalcSizeParams*>(m.LParam)) InflateRect(p->rgrc[0], -kBorder, -kBorder);
}

void TMapPanel::SetRectSize(int32_t value) {
  // A size below one cell pixel would divide by zero or turn the grid inside out.
  if (value < 1 || value > Width() || value > Height())
    throw Exception("Rect Size error\xEF\xBC\x9A" + std::to_string(value));
  if (value == FRectSize) return;
  // Set before SetBounds, which snaps and counts with it. Going from 9 to 10 at width 501 leaves a
  // remainder of 5, a tie, so the width drops to 496 and holds 49 columns.
  FRectSize = value;
  SetBounds(Left(), Top(), Width(), Height());
  Invalidate();
}

// Lays the cells out row by row, so a cell's index is its row times the column count plus its
// column. GetRectIndex relies on this order.
void TMapPanel::InitialRectList() {
  const int32_t rows = GetRows(), columns = GetColumns(), s = FRectSize;
  FRectList->Clear();
  FRectList->Reserve(rows * columns);
  for (int32_t i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < columns; ++j) {
      TRectRecord cell;
      cell.Col = j;
      cell.Row = i;
      // At 9 pixels column 0 runs from 0 to 8 and column 1 starts at 9. FillRect leaves out the
      // right edge, so pixel 8 stays free for the line that DrawBackground draws there.
      cell.Left = j * s;
      cell.Top = i * s;
      // The last column and row reach the client edge; the others leave a pixel for the grid line.
      cell.Right = (j + 1) * s - (j == columns - 1 ? 0 : 1);
      cell.Bottom = (i + 1) * s - (i == rows - 1 ? 0 : 1);
      FRectList->Add(cell);
    }
  }
  // SetBounds compares against these three to decide on a rebuild, and GetRectIndex takes its
  // column and row limits from them.
  FBuiltRows = rows;
  FBuiltColumns = columns;
  FBuiltRectSize = s;
  FColorItems.resize(static_cast<size_t>(FRectList->Count()), 0);
  // The marks are read by cell index while drawing, so they must be brought to the new cell count
  // here.
  MarkHighlighted();
}

// Goes through SetColorItem, so a cell that had another colour is marked as changed and drawn in
// colour 0.
void TMapPanel::InitialColor() {
  for (int32_t i = 0; i < GetRectCount(); ++i) SetColorItem(i, 0);
}

TColorIndex TMapPanel::GetColorItem(int32_t index) const {
  if (index < 0 || index >= GetRectCount()) RaiseIndexError(index);
  return FColorItems[static_cast<size_t>(index)];
}

// Keeps the colour index in two places that must agree: FColorItems, which GetColorItem reads, and
// the cell record, which the drawing reads. Both arguments are checked before either is written.
void TMapPanel::SetColorItem(int32_t index, TColorIndex colorIndex) {
  if (index < 0 || index >= GetRectCount()) RaiseIndexError(index);
  if (colorIndex >= TRectColor::kColorCount) RaiseIndexError(colorIndex);
  FColorItems[static_cast<size_t>(index)] = colorIndex;
  // This is a copy, so the edits count only once SetItems puts it back.
  TRectRecord cell = FRectList->GetItems(index);
  // The mark is set here but not cleared for an equal colour; DrawRectItem and DrawRectList pass
  // over cells without it.
  if (cell.ColorIndex != colorIndex) cell.Changed = 1;
  cell.ColorIndex = colorIndex;
  FRectList->SetItems(index, cell);
  DrawRectItem(index);
}

int32_t TMapPanel::GetRectIndex(int32_t x, int32_t y) const {
  const int32_t none = GetRectCount();
  if (x <= 0 || y <= 0) return none;
  // The cells were laid out row by row when they were built, so column and row give the index.
  const int32_t col = x / FRectSize, row = y / FRectSize;
  // Without the column test a point right of the last column would land on a cell of the next row.
  if (col >= FBuiltColumns || row >= FBuiltRows) return none;
  // At 9 pixels and 55 columns the point (20, 10) is column 2, row 1, so index 57.
  const int32_t index = row * FBuiltColumns + col;
  return index < none ? index : none;
}

TColor TMapPanel::GetBrushColor(TColorIndex colorIndex) const {
  // Raises for 8 and above, where TRectColor::Color alone would wrap the index round.
  if (colorIndex >= TRectColor::kColorCount) RaiseIndexError(colorIndex);
  return FRectColor->Color(colorIndex);
}

void TMapPanel::HighLight(std::span<const int32_t> indexes) {
  if (indexes.empty()) {
    UnHightLight();
    return;
  }
  // Kept as a copy of its own, so the marks can be worked out again after the grid is rebuilt.
  FHighlightIndexes.assign(indexes.begin(), indexes.end());
  MarkHighlighted();
  DrawRectList();
}

void TMapPanel::UnHightLight() {
  FHighlightIndexes.clear();
  MarkHighlighted();
  DrawRectList();
}

// Rebuilds the marks from FHighlightIndexes. Indexes outside the grid are passed over but stay in
// the list, so they count again if a later grid is large enough to hold them.
void TMapPanel::MarkHighlighted() {
  FHighlighted.assign(static_cast<size_t>(GetRectCount()), 0);
  for (int32_t i : FHighlightIndexes)
    if (i >= 0 && i < GetRectCount()) FHighlighted[static_cast<size_t>(i)] = 1;
}

void TMapPanel::RePaint() {
  if (OnRePaint) OnRePaint(this);
}

void TMapPanel::DoRectColorChange(TObject*) { Invalidate(); }

void TMapPanel::SetEdgeColor(TColor value) {
  if (value == FEdgeColor) return;
  FEdgeColor = value;
  Invalidate();
}

void TMapPanel::SetLineColor(TColor value) {
  if (value == FLineColor) return;
  FLineColor = value;
  Invalidate();
}

// Copies the colours into the panel's own set, which keeps its change handler; each colour that
// differs invalidates the panel.
void TMapPanel::SetRectColor(const TRectColor& value) { FRectColor->Assign(&value); }

void TMapPanel::SetShowHint(bool value) {
  if (value == FShowHint) return;
  FShowHint = value;
  // Switching off removes the window at once; switching on makes none, as the next hit test or
  // mouse move does that.
  if (!value) {
    delete FMoveHint;
    FMoveHint = nullptr;
  }
}

void TMapPanel::SetHint(const TStringList& value) { FHint.Assign(value); }

void TMapPanel::SetGeneralFuzzy(TFuzzyPercent value) {
  if (value == FGeneralFuzzy) return;
  FGeneralFuzzy = value;
  Invalidate();
}

void TMapPanel::SetHighFuzzy(TFuzzyPercent value) {
  if (value == FHighFuzzy) return;
  FHighFuzzy = value;
  Invalidate();
}

// The defaults given for the colours, the cell size and the two fuzzy values repeat the field
// initialisers in the class, so change both together.
void TMapPanel::DefineProperties(TPropertyList& list) {
  TCustomControl::DefineProperties(list);
  list.AddColor(
      "EdgeColor", [this] { return FEdgeColor; }, [this](TColor v) { SetEdgeColor(v); }, clBtnShadow);
  list.AddInt(
      "RectSize", [this] { return FRectSize; }, [this](int64_t v) { SetRectSize(static_cast<int32_t>(v)); }, 9);
  list.AddColor(
      "LineColor", [this] { return FLineColor; }, [this](TColor v) { SetLineColor(v); }, clWhite);
  list.AddObject("RectColor", FRectColor.get());
  list.AddBool(
      "ShowHint", [this] { return FShowHint; }, [this](bool v) { SetShowHint(v); }, false);
  // The legend lines travel as one text and are split into lines again when set.
  list.AddString(
      "Hint", [this] { return FHint.Text(); },
      [this](const std::string& v) {
        TStringList lines;
        lines.SetText(v);
        SetHint(lines);
      },
      std::string());
  list.AddInt(
      "GeneralFuzzy", [this] { return FGeneralFuzzy; },
      [this](int64_t v) { SetGeneralFuzzy(static_cast<TFuzzyPercent>(v)); }, 10);
  list.AddInt(
      "HighFuzzy", [this] { return FHighFuzzy; }, [this](int64_t v) { SetHighFuzzy(static_cast<TFuzzyPercent>(v)); },
      60);
  list.Remove("ParentShowHint");
}

}  // namespace controls
