// The disk map's model: default geometry, size snapping, the cell size error, the cell records, indexed
// access errors, the colour set and the point-to-cell rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapPanelTestSupport.h"
#include "ui/vcl/Streaming.h"

namespace controls {
namespace {

using namespace platform;
using testing::MapPanelFixture;

// Checks the panel's geometry and cell bookkeeping through its public calls, mostly without
// showing a form. Setting bounds or a cell size snaps the panel to whole cells, and a changed grid
// builds new records, so the tests set a size first and then read the counts, records and point
// lookups that follow from it. Colours are read both from the cell records and from the separate
// colour items, because a rebuild treats the two differently. Panel tests begin by resetting the
// shared application, and refused input is checked by the text of the exception it raises.
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.Message();
  }
  // A call that fails to raise yields this text, so comparing it with the expected message fails
  // instead of passing unnoticed. Exceptions of other types are not caught and end the test.
  return "(no exception)";
}

// The default size is already whole cells plus a border of 3 pixels on each side: 501 = 6 + 55 * 9
// and 303 = 6 + 33 * 9. Changing one of these defaults therefore means changing the numbers that
// depend on it.
TEST(MapPanelDefaults, ConstructionGivesTheDefaultGridAndProperties) {
  Application().Reset();
  TMapPanel panel(nullptr);
  EXPECT_EQ(panel.Width(), 501);
  EXPECT_EQ(panel.Height(), 303);
  EXPECT_EQ(panel.GetColumns(), 55);
  EXPECT_EQ(panel.GetRows(), 33);
  EXPECT_EQ(panel.GetRectCount(), 55 * 33);
  EXPECT_EQ(panel.ClientRect(), (TRect{0, 0, 495, 297}));
  EXPECT_EQ(panel.ClientOffset(), (TPoint{3, 3}));
  EXPECT_EQ(panel.RectSize(), 9);
  EXPECT_EQ(panel.EdgeColor(), clBtnShadow);
  EXPECT_EQ(panel.LineColor(), clWhite);
  EXPECT_FALSE(panel.ShowHint());
  EXPECT_EQ(panel.Hint().Count(), 0);
  EXPECT_EQ(panel.GeneralFuzzy(), 10);
  EXPECT_EQ(panel.HighFuzzy(), 60);
  EXPECT_TRUE(panel.DoubleBuffered);
  EXPECT_EQ(panel.MoveHint(), nullptr);
  EXPECT_FALSE(panel.HintTimer().Enabled());
  EXPECT_EQ(panel.HintTimer().Interval(), 1500u);
  // ASSERT stops at the first wrong cell, so a broken default does not print 1815 failures.
  for (int32_t i = 0; i < panel.GetRectCount(); ++i) ASSERT_EQ(panel.GetColorItem(i), 0);

  const TRectColor& colors = panel.RectColor();
  const std::vector<TColor> expected = {0xC0C0C0, 0x808080, 0xF0CAA6, 0x000080,
                                        0x800000, 0x008000, 0x808000, static_cast<TColor>(0xFF000000)};
  // The getters stand in the same order as the expected values above, since the vectors are
  // compared position by position.
  const std::vector<TColor> actual = {colors.EmptyDiskSpace(),   colors.UsedDiskSpace(),   colors.UnFragmentedFiles(),
                                      colors.UnMovableFiles(),   colors.FragmentedFiles(), colors.BusyColor(),
                                      colors.MFTReservedZones(), colors.Spacehogs()};
  EXPECT_EQ(actual, expected);
}

struct SnapCase {
  int RectSize, Width, Height, SnappedWidth, SnappedHeight, Columns, Rows;
};

// The border's 6 pixels come off before the division by the cell size, and are added back after
// rounding. For 100 with cells of 9, 94 leaves 4 over ten cells, so the width becomes 90 + 6 = 96.
// For 12 with cells of 10, 6 is above half a cell and the width becomes 10 + 6 = 16.
TEST(MapPanelSnapping, WidthAndHeightBecomeWholeCells) {
  Application().Reset();
  const SnapCase cases[] = {
      {9, 100, 60, 96, 60, 10, 6},    // remainder 4 of 9 drops; 54 is whole
      {10, 11, 56, 6, 56, 0, 5},      // remainder exactly half rounds down
      {10, 12, 103, 16, 106, 1, 10},  // remainders above half round up
      {9, 0, 0, 0, 0, 0, 0},          // zero stays zero
      {9, 6, 15, 6, 15, 0, 1},
  };
  for (const SnapCase& c : cases) {
    TMapPanel panel(nullptr);
    // The cell size goes in while the panel still has its default 501 x 303, because a cell larger
    // than the panel is refused and some of these cases are smaller than a cell.
    panel.SetRectSize(c.RectSize);
    panel.SetBounds(0, 0, c.Width, c.Height);
    EXPECT_EQ(panel.Width(), c.SnappedWidth) << c.RectSize << " " << c.Width;
    EXPECT_EQ(panel.Height(), c.SnappedHeight) << c.RectSize << " " << c.Height;
    EXPECT_EQ(panel.GetColumns(), c.Columns);
    EXPECT_EQ(panel.GetRows(), c.Rows);
  }
}

// A rebuild depends on the number of columns and rows, not on the position or the cell count
// alone. The handler counts the rebuilds, so the count must stay put for a pure move and go up by
// one for each new grid.
TEST(MapPanelSnapping, CellsAreRebuiltWhenTheirGridChanges) {
  Application().Reset();
  TMapPanel panel(nullptr);
  int repaints = 0;
  panel.OnRePaint = [&](TObject* sender) {
    // The panel passes itself as the sender.
    EXPECT_EQ(sender, &panel);
    ++repaints;
  };
  panel.SetBounds(0, 0, 96, 60);
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(panel.GetRectCount(), 60);
  // The colour is stored twice, in the record of cell 5 and in colour item 5. The checks below
  // tell the two apart after a rebuild.
  panel.SetColorItem(5, 3);
  panel.SetBounds(7, 8, 96, 60);  // moving keeps the cells
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(panel.RectList().GetItems(5).ColorIndex, 3);
  // Ten by six becomes six by ten: the same number of cells, laid out anew.
  panel.SetBounds(0, 0, 60, 96);
  EXPECT_EQ(repaints, 2);
  // Cells are numbered row by row. With six columns, cell 12 is column 12 % 6 = 0 of row 12 / 6 =
  // 2; in the former ten columns it was column 2 of row 1.
  EXPECT_EQ(panel.RectList().GetItems(12).Col, 0);
  EXPECT_EQ(panel.RectList().GetItems(12).Row, 2);
  // A new number rebuilds the records at index 0 and keeps the colour items that remain.
  panel.SetBounds(0, 0, 105, 60);
  // 105 wide gives (105 - 6) / 9 = 11 columns, and with 6 rows that makes 66 cells, six more than
  // before.
  EXPECT_EQ(repaints, 3);
  EXPECT_EQ(panel.GetRectCount(), 66);
  EXPECT_EQ(panel.RectList().GetItems(5).ColorIndex, 0);
  EXPECT_EQ(panel.RectList().GetItems(5).Changed, 0);
  // The colour item keeps its 3 although the record of the same cell has gone back to 0, so after
  // a change of count the two no longer agree until the colour is set again.
  EXPECT_EQ(panel.GetColorItem(5), 3);
  EXPECT_EQ(panel.GetColorItem(65), 0);
}

// Every cell is where a freshly built grid of the panel's rows, columns and cell size puts it.
void ExpectCellsFitTheGrid(const TMapPanel& panel, const std::string& what) {
  const int32_t rows = panel.GetRows(), columns = panel.GetColumns(), s = panel.RectSize();
  // A wrong count leaves only this helper, not the calling test. It also guards the loop: with no
  // columns the count must be 0, so the division by columns below is not reached.
  ASSERT_EQ(panel.GetRectCount(), rows * columns) << what;
  const TRect client = panel.ClientRect();
  for (int32_t i = 0; i < panel.GetRectCount(); ++i) {
    const TRectRecord r = panel.RectList().GetItems(i);
    const int32_t row = i / columns, col = i % columns;
    EXPECT_EQ((std::vector<int>{r.Col, r.Row, r.Left, r.Top}), (std::vector<int>{col, row, col * s, row * s}))
        << what << ", cell " << i;
    // Equality is allowed, since the last column and row reach the client edge itself.
    EXPECT_LE(r.Right, client.Right) << what << ", cell " << i;
    EXPECT_LE(r.Bottom, client.Bottom) << what << ", cell " << i;
  }
}

// In each case the cell count is the same before and after (60 or 6), so a panel that compared
// counts only would keep records laid out for the old grid, some of them outside the new client
// area.
TEST(MapPanelSnapping, AResizedGridOfTheSameCountKeepsNoCellOutsideThePanel) {
  Application().Reset();
  const struct {
    const char* Name;
    int Columns, Rows;            // to start with, in cells of 9
    int Width, Height, RectSize;  // the change; a RectSize of 0 leaves the cell size alone
    int NewColumns, NewRows;
  } cases[] = {
      {"12 x 5 to 10 x 6", 12, 5, 96, 60, 0, 10, 6},
      {"12 x 5 to 6 x 10", 12, 5, 60, 96, 0, 6, 10},
      {"12 x 5 to 5 x 12", 12, 5, 51, 114, 0, 5, 12},
      {"3 x 2 in cells of 9 to cells of 10", 3, 2, 0, 0, 10, 3, 2},  // 27 x 18 snaps to 30 x 20
  };
  for (const auto& c : cases) {
    TMapPanel panel(nullptr);
    // The starting size is an exact fit, 6 pixels of border plus whole cells of 9, so snapping
    // leaves it alone: 12 x 5 cells are 114 x 51 pixels.
    panel.SetBounds(0, 0, 6 + c.Columns * 9, 6 + c.Rows * 9);
    ASSERT_EQ(panel.GetRectCount(), c.Columns * c.Rows) << c.Name;
    int repaints = 0;
    // The handler is attached after the first resize, so only the change under test is counted.
    panel.OnRePaint = [&](TObject*) { ++repaints; };
    if (c.RectSize)
      panel.SetRectSize(c.RectSize);
    else
      panel.SetBounds(0, 0, c.Width, c.Height);
    EXPECT_EQ(panel.GetColumns(), c.NewColumns) << c.Name;
    EXPECT_EQ(panel.GetRows(), c.NewRows) << c.Name;
    EXPECT_EQ(repaints, 1) << c.Name;
    ExpectCellsFitTheGrid(panel, c.Name);
  }
  // 12 x 5 to 10 x 6 in pixels: cell 10 starts the second row instead of lying right of the client area.
  TMapPanel panel(nullptr);
  panel.SetBounds(0, 0, 114, 51);
  panel.SetBounds(0, 0, 96, 60);
  // In the twelve-column grid cell 10 started at x = 90, which is where the new client area ends.
  // In ten columns it is column 0 of row 1.
  const TRectRecord r = panel.RectList().GetItems(10);
  EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}), (std::vector<int>{0, 9, 8, 17}));
  EXPECT_EQ(panel.GetRectIndex(4, 12), 10);
  // The last pixel of the client area, 90 x 54, belongs to the last cell: column 89 / 9 = 9, row
  // 53 / 9 = 5, index 5 * 10 + 9 = 59.
  EXPECT_EQ(panel.GetRectIndex(89, 53), 59);
}

// The limits are the panel's outer size, 96 x 60: 97 is one more than the width, and 61 fits the
// width but is one more than the height.
TEST(MapPanelRectSize, BadSizesRaiseAndKeepTheOldSize) {
  Application().Reset();
  TMapPanel panel(nullptr);
  panel.SetBounds(0, 0, 96, 60);
  const std::string colon = "\xEF\xBC\x9A";  // U+FF1A, the full-width colon
  EXPECT_EQ(MessageOf([&] { panel.SetRectSize(0); }), "Rect Size error" + colon + "0");
  EXPECT_EQ(MessageOf([&] { panel.SetRectSize(97); }), "Rect Size error" + colon + "97");  // wider than the panel
  EXPECT_EQ(MessageOf([&] { panel.SetRectSize(61); }), "Rect Size error" + colon + "61");  // taller
  EXPECT_EQ(MessageOf([&] { panel.SetRectSize(-3); }), "Rect Size error" + colon + "-3");
  // A refused size leaves both the cell size and the cells as they were, so a caller can catch the
  // exception and go on using the panel.
  EXPECT_EQ(panel.RectSize(), 9);
  EXPECT_EQ(panel.GetRectCount(), 60);
}

TEST(MapPanelRectSize, ANewSizeSnapsAgainAndRebuilds) {
  Application().Reset();
  TMapPanel panel(nullptr);  // 501 x 303
  const int before = panel.InvalidateCount();
  panel.SetRectSize(10);
  // (501 - 6) mod 10 = 5, a tie, goes down; (303 - 6) mod 10 = 7 goes up.
  EXPECT_EQ(panel.Width(), 496);
  EXPECT_EQ(panel.Height(), 306);
  EXPECT_EQ(panel.GetColumns(), 49);
  EXPECT_EQ(panel.GetRows(), 30);
  EXPECT_EQ(panel.GetRectCount(), 49 * 30);
  // The number of invalidations is left open, as one change of size may ask for more than one;
  // only that a repaint was requested matters here.
  EXPECT_GT(panel.InvalidateCount(), before);
}

// Right and Bottom lie 8 pixels from Left and Top, one short of the cell size, which leaves room
// for the grid line. In the last column Right is a full 9 away (81 to 90), and in the last row
// Bottom is (45 to 54), as no further cell follows there.
TEST(MapPanelCells, RecordsLeaveAGridLineExceptInTheLastColumnAndRow) {
  Application().Reset();
  TMapPanel panel(nullptr);
  panel.SetBounds(0, 0, 96, 60);  // 10 columns, 6 rows
  struct Cell {
    int Index, Col, Row, Left, Top, Right, Bottom;
  };
  const Cell cells[] = {
      {0, 0, 0, 0, 0, 8, 8},      {1, 1, 0, 9, 0, 17, 8},
      {9, 9, 0, 81, 0, 90, 8},                               // last column reaches the client edge
      {10, 0, 1, 0, 9, 8, 17},    {50, 0, 5, 0, 45, 8, 54},  // last row too
      {59, 9, 5, 81, 45, 90, 54},
  };
  for (const Cell& c : cells) {
    const TRectRecord r = panel.RectList().GetItems(c.Index);
    EXPECT_EQ((std::vector<int>{r.Col, r.Row, r.Left, r.Top, r.Right, r.Bottom}),
              (std::vector<int>{c.Col, c.Row, c.Left, c.Top, c.Right, c.Bottom}))
        << "cell " << c.Index;
    // Fresh records start unmarked and with colour index 0, which SetColorItem changes later.
    EXPECT_EQ(r.Changed, 0);
    EXPECT_EQ(r.ColorIndex, 0);
  }
}

// Valid indexes run from 0 to one less than the count, so with 60 cells the first refused one is
// 60. The panel and the list raise the same message, which carries the offending index.
TEST(MapPanelCells, IndexesOutsideTheCellsRaiseIndexError) {
  Application().Reset();
  TMapPanel panel(nullptr);
  panel.SetBounds(0, 0, 96, 60);
  EXPECT_EQ(MessageOf([&] { panel.GetColorItem(60); }), "Index error:60");
  EXPECT_EQ(MessageOf([&] { panel.GetColorItem(-1); }), "Index error:-1");
  EXPECT_EQ(MessageOf([&] { panel.SetColorItem(60, 1); }), "Index error:60");
  EXPECT_EQ(MessageOf([&] { panel.RectList().GetItems(-5); }), "Index error:-5");
  // In an empty list even index 0 is out of range, for reading and for writing.
  TRectList list;
  EXPECT_EQ(MessageOf([&] { list.GetItems(0); }), "Index error:0");
  EXPECT_EQ(MessageOf([&] { list.SetItems(0, TRectRecord{}); }), "Index error:0");
  // A colour index past the eight colours is refused before anything is stored.
  EXPECT_EQ(MessageOf([&] { panel.SetColorItem(3, 8); }), "Index error:8");
  EXPECT_EQ(panel.GetColorItem(3), 0);
}

// The list stores copies: changing r after Add leaves the stored record alone, and SetItems is
// needed to write an edited record back. Add returns the index of the new record.
TEST(MapPanelCells, RectListAddsCopiesAndClears) {
  TRectList list;
  TRectRecord r;
  r.Col = 4;
  EXPECT_EQ(list.Add(r), 0);
  r.Col = 5;
  EXPECT_EQ(list.Add(r), 1);
  EXPECT_EQ(list.GetItems(0).Col, 4);
  r.ColorIndex = 6;
  list.SetItems(0, r);
  EXPECT_EQ(list.GetItems(0).ColorIndex, 6);
  list.Delete(0);  // does nothing
  EXPECT_EQ(list.Count(), 2);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(MapPanelCells, SetColorItemMarksOnlyRealChanges) {
  Application().Reset();
  TMapPanel panel(nullptr);
  // Cell 7 already has colour 0, so setting 0 again must not mark it.
  panel.SetColorItem(7, 0);
  EXPECT_EQ(panel.RectList().GetItems(7).Changed, 0);
  panel.SetColorItem(7, 4);
  EXPECT_EQ(panel.RectList().GetItems(7).Changed, 1);
  EXPECT_EQ(panel.RectList().GetItems(7).ColorIndex, 4);
  EXPECT_EQ(panel.GetColorItem(7), 4);
  panel.SetColorItem(7, 0);  // back to 0 stays changed, so it is painted as empty space
  EXPECT_EQ(panel.RectList().GetItems(7).Changed, 1);
  panel.SetColorItem(8, 2);
  // InitialColor puts the colour items back to 0 but leaves the mark on the record of cell 8, so
  // Changed does not tell whether a cell's colour item differs from 0.
  panel.InitialColor();
  for (int32_t i = 0; i < panel.GetRectCount(); ++i) ASSERT_EQ(panel.GetColorItem(i), 0);
  EXPECT_EQ(panel.RectList().GetItems(8).Changed, 1);
}

TEST(MapPanelCells, PointsMapToTheCellOfTheirColumnAndRow) {
  Application().Reset();
  TMapPanel panel(nullptr);
  panel.SetBounds(0, 0, 96, 60);  // 10 x 6 cells of 9
  struct PointCase {
    int X, Y, Index;
  };
  // A miss is answered with the cell count, here 60, so callers must compare with the count before
  // using the result as an index. Coordinates of 0 or less miss, as do those on the client edge at
  // 90 or 54. Inside, the index is row * 10 + column: (45, 27) is column 5 of row 3, so 35.
  const PointCase cases[] = {
      {0, 5, 60}, {5, 0, 60},   {-1, 5, 60}, {1, 1, 0},   {8, 8, 0},    {9, 8, 1},
      {8, 9, 10}, {89, 53, 59}, {90, 5, 60}, {5, 54, 60}, {45, 27, 35}, {89, 1, 9},
  };
  for (const PointCase& c : cases) EXPECT_EQ(panel.GetRectIndex(c.X, c.Y), c.Index) << c.X << "," << c.Y;
  // A new grid of the same count is built anew, and points follow it.
  panel.SetBounds(0, 0, 60, 96);  // 6 x 10
  // With six columns the client area is only 54 wide, so x = 80 now misses, while (10, 60) is
  // column 1 of row 6: 6 * 6 + 1 = 37.
  EXPECT_EQ(panel.GetRectIndex(80, 10), 60);
  EXPECT_EQ(panel.GetRectIndex(10, 60), 37);
}

TEST(MapPanelColors, RectColorSetterNotifiesOnlyOnChange) {
  TRectColor colors;
  int changes = 0;
  colors.OnChange = [&](TObject*) { ++changes; };
  // This is the value a new colour set already has, so nothing is announced.
  colors.SetUsedDiskSpace(0x808080);
  EXPECT_EQ(changes, 0);
  colors.SetUsedDiskSpace(clRed);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(colors.Color(1), clRed);
  TRectColor other;
  other.SetSpacehogs(clLime);
  other.SetBusyColor(clYellow);
  // Three colours differ at this point: used space goes back from red to its default, and the
  // space hog and busy colours take the other set's values. Each difference notifies once, which
  // brings the count from 1 to 4.
  colors.Assign(&other);
  EXPECT_EQ(colors.UsedDiskSpace(), 0x808080);
  EXPECT_EQ(colors.Spacehogs(), clLime);
  EXPECT_EQ(colors.BusyColor(), clYellow);
  EXPECT_EQ(changes, 4);
}

TEST(MapPanelColors, PanelRepaintsWhenItsColoursChange) {
  Application().Reset();
  TMapPanel panel(nullptr);
  int before = panel.InvalidateCount();
  // The change is made on the colour set itself, not through a setter of the panel, so the panel
  // has to listen to the set in order to repaint.
  panel.RectColor().SetFragmentedFiles(clRed);
  EXPECT_GT(panel.InvalidateCount(), before);
  TRectColor other;
  other.SetEmptyDiskSpace(clWhite);
  panel.SetRectColor(other);
  EXPECT_EQ(panel.RectColor().EmptyDiskSpace(), clWhite);
  // The red set above is gone: the panel takes over the whole set, including the colours left at
  // their defaults in it.
  EXPECT_EQ(panel.RectColor().FragmentedFiles(), 0x800000);
  before = panel.InvalidateCount();
  // These four calls repeat the values the panel already has, so none of them may cause a repaint.
  panel.SetGeneralFuzzy(10);
  panel.SetHighFuzzy(60);
  panel.SetLineColor(clWhite);
  panel.SetEdgeColor(clBtnShadow);
  EXPECT_EQ(panel.InvalidateCount(), before);
  panel.SetGeneralFuzzy(20);
  EXPECT_EQ(panel.InvalidateCount(), before + 1);
}

struct FuzzyCase {
  TColor Color, Background;
  // The share of the background in the result: 0 gives the colour itself and 100 the background.
  int Percent;
  TColor Expected;
};

// Each channel is blended on its own in whole numbers. For red on white at 60 percent, green is (0
// * 40 + 255 * 60) / 100 = 153, while red stays at 255.
TEST(MapPanelColors, FuzzyColourBlendsTowardsTheBackground) {
  const FuzzyCase cases[] = {
      {clRed, clWhite, 60, RGB(255, 153, 153)},    {clRed, clWhite, 0, clRed}, {clRed, clWhite, 100, clWhite},
      {0x800000, 0xC0C0C0, 10, RGB(19, 19, 134)},   // (0*90+192*10)/100 = 19, (128*90+192*10)/100 = 134
      {clBtnShadow, clBlack, 50, RGB(64, 64, 64)},  // system colours resolve first
  };
  for (const FuzzyCase& c : cases)
    EXPECT_EQ(TMapPanel::GetFuzzyColor(c.Color, c.Background, static_cast<TFuzzyPercent>(c.Percent)), c.Expected)
        << std::hex << c.Color << " " << c.Percent;
}

// Only properties that differ from their defaults reach the text, so changing a default also
// changes what a stored form without that property means when it is read. The colours appear as
// dotted names under RectColor.
TEST(MapPanelStreaming, DefaultsAreNotWrittenAndChangesAre) {
  Application().Reset();
  TMapPanel panel(nullptr);
  panel.SetName("Map1");
  std::string text = WriteComponent(panel);
  EXPECT_EQ(text.find("RectSize"), std::string::npos) << text;
  EXPECT_EQ(text.find("RectColor."), std::string::npos) << text;
  panel.SetRectSize(12);
  panel.RectColor().SetBusyColor(clRed);
  panel.SetHighFuzzy(80);
  text = WriteComponent(panel);
  EXPECT_NE(text.find("RectSize = 12"), std::string::npos) << text;
  EXPECT_NE(text.find("RectColor.BusyColor = clRed"), std::string::npos) << text;
  EXPECT_NE(text.find("HighFuzzy = 80"), std::string::npos) << text;
}

}  // namespace
}  // namespace controls
