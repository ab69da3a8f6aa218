// The disk map's pixels: the frame, the grid, the cells painted at once, the fades of the highlight, and
// a rendered map to look at.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "MapPanelTestSupport.h"
#include "ui/drawing/Bitmap.h"

namespace controls {
namespace {

using namespace platform;
using testing::MapPanelFixture;

constexpr TColor kSilver = 0xC0C0C0;

TColor Fuzzy(TColor c, int percent) {
  return TMapPanel::GetFuzzyColor(c, kSilver, static_cast<TFuzzyPercent>(percent));
}

class MapPanelPaintTest : public MapPanelFixture {};

TEST_F(MapPanelPaintTest, FrameIsTheEdgeColourThenTwoWhiteRings) {
  panel->SetEdgeColor(clRed);
  ShowAndPaint();
  const int w = panel->Width(), h = panel->Height();
  for (auto [x, y] :
       std::vector<std::pair<int, int>>{{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {250, 0}, {0, 150}})
    EXPECT_EQ(WindowPixel(x, y), clRed) << x << "," << y;
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {w - 2, h - 2}, {w - 3, 100}, {100, h - 3}})
    EXPECT_EQ(WindowPixel(x, y), clWhite) << x << "," << y;
  // The client area starts inside the frame with the empty-space colour.
  EXPECT_EQ(WindowPixel(3, 3), kSilver);
  EXPECT_EQ(panel->Color(), kSilver);
}

TEST_F(MapPanelPaintTest, GridLinesSeparateCellsButNotPastTheLastColumnAndRow) {
  ShowAndPaint();                             // 55 x 33 cells of 9 in 495 x 297
  EXPECT_EQ(ClientPixel(0, 8), clWhite);      // first horizontal line
  EXPECT_EQ(ClientPixel(494, 8), clWhite);    // reaches the right edge
  EXPECT_EQ(ClientPixel(8, 0), clWhite);      // first vertical line
  EXPECT_EQ(ClientPixel(8, 296), clWhite);    // reaches the bottom edge
  EXPECT_EQ(ClientPixel(485, 100), clWhite);  // line before the last column
  EXPECT_EQ(ClientPixel(494, 100), kSilver);  // no line after it
  EXPECT_EQ(ClientPixel(100, 296), kSilver);  // nor after the last row
  EXPECT_EQ(ClientPixel(4, 4), kSilver);
}

TEST_F(MapPanelPaintTest, SetColorItemPaintsTheCellAtOnce) {
  ShowAndPaint();
  const int last = panel->GetColumns() - 1;  // the last column's cell is one pixel wider
  panel->SetColorItem(last, 4);
  panel->SetColorItem(1, 3);
  // No messages processed: the cells are already on the surface.
  EXPECT_EQ(ClientPixel(last * 9 + 8, 3), Fuzzy(0x800000, 10));
  EXPECT_EQ(ClientPixel(last * 9, 0), Fuzzy(0x800000, 10));
  EXPECT_EQ(ClientPixel(9, 0), Fuzzy(0x000080, 10));
  EXPECT_EQ(ClientPixel(16, 7), Fuzzy(0x000080, 10));
  EXPECT_EQ(ClientPixel(16, 8), clWhite);  // the grid lines stay
  EXPECT_EQ(ClientPixel(17, 7), clWhite);
  EXPECT_EQ(ClientPixel(18, 7), kSilver);
  // Back to index 0 paints the unfaded empty-space colour.
  panel->SetColorItem(1, 0);
  EXPECT_EQ(ClientPixel(12, 4), kSilver);
  // A full repaint draws the same.
  panel->SetColorItem(2, 5);
  panel->Invalidate();
  Application().ProcessMessages();
  EXPECT_EQ(ClientPixel(20, 4), Fuzzy(0x008000, 10));
  EXPECT_EQ(ClientPixel(last * 9 + 8, 3), Fuzzy(0x800000, 10));
}

TEST_F(MapPanelPaintTest, HighlightFadesEveryOtherChangedCell) {
  ShowAndPaint();
  for (int32_t i = 0; i < 5; ++i) panel->SetColorItem(i, 4);
  const std::array<int32_t, 2> lit = {1, 3};
  panel->HighLight(lit);
  EXPECT_EQ(panel->HighlightIndexes(), (std::vector<int32_t>{1, 3}));
  const TColor general = Fuzzy(0x800000, 10), high = Fuzzy(0x800000, 60);
  EXPECT_EQ(ClientPixel(4, 4), high);
  EXPECT_EQ(ClientPixel(13, 4), general);
  EXPECT_EQ(ClientPixel(22, 4), high);
  EXPECT_EQ(ClientPixel(31, 4), general);
  EXPECT_EQ(ClientPixel(40, 4), high);
  EXPECT_EQ(ClientPixel(49, 4), kSilver);  // never changed, left as background
  // A repaint keeps the highlight; painting one cell does not consult it.
  panel->Invalidate();
  Application().ProcessMessages();
  EXPECT_EQ(ClientPixel(4, 4), high);
  EXPECT_EQ(ClientPixel(13, 4), general);
  panel->SetColorItem(0, 5);
  EXPECT_EQ(ClientPixel(4, 4), Fuzzy(0x008000, 10));
  // An empty highlight, like UnHightLight, shows every cell at the general fade.
  panel->HighLight({});
  EXPECT_TRUE(panel->HighlightIndexes().empty());
  EXPECT_EQ(ClientPixel(22, 4), general);
  panel->HighLight(lit);
  panel->UnHightLight();
  EXPECT_EQ(ClientPixel(40, 4), general);
  // Indexes that are no cell light nothing, and fade the rest.
  const std::array<int32_t, 3> strays = {-4, 100000, panel->GetRectCount()};
  panel->HighLight(strays);
  EXPECT_EQ(ClientPixel(13, 4), high);
}

TEST_F(MapPanelPaintTest, FadesFollowTheFuzzyPercentages) {
  panel->SetGeneralFuzzy(0);
  panel->SetHighFuzzy(100);
  ShowAndPaint();
  panel->SetColorItem(0, 3);
  panel->SetColorItem(1, 3);
  EXPECT_EQ(ClientPixel(4, 4), 0x000080);
  const std::array<int32_t, 1> lit = {0};
  panel->HighLight(lit);
  EXPECT_EQ(ClientPixel(4, 4), 0x000080);
  EXPECT_EQ(ClientPixel(13, 4), kSilver);  // fully faded into empty space
}

TEST_F(MapPanelPaintTest, RendersAClusterMap) {
  ShowAndPaint();
  // A drive: used runs, fragmented files scattered in them, an unmovable block, the reserved zone,
  // free space after the middle and a few space hogs.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  const int32_t count = panel->GetRectCount();
  for (int32_t i = 0; i < count; ++i) {
    TColorIndex c = 0;
    if (i < count * 55 / 100) {
      const uint32_t r = next() % 100;
      c = r < 55 ? 2 : r < 80 ? 1 : r < 93 ? 4 : r < 97 ? 7 : 3;
    } else if (i >= count * 60 / 100 && i < count * 66 / 100) {
      c = 6;
    } else if (next() % 100 < 4) {
      c = 4;
    }
    if (i >= 200 && i < 215) c = 3;
    if (i >= 900 && i < 905) c = 5;
    panel->SetColorItem(i, c);
  }
  panel->Invalidate();
  Application().ProcessMessages();
  TBitmap out(panel->Width(), panel->Height());
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) out.SetPixel(x, y, WindowPixel(x, y));
  out.SaveToFile(RenderPath("mappanel.png"));
  std::vector<int32_t> fragmented;
  for (int32_t i = 0; i < count; ++i)
    if (panel->GetColorItem(i) == 4) fragmented.push_back(i);
  panel->HighLight(fragmented);
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) out.SetPixel(x, y, WindowPixel(x, y));
  out.SaveToFile(RenderPath("mappanel-highlight.png"));
  EXPECT_EQ(ClientPixel(200 % 55 * 9 + 4, 200 / 55 * 9 + 4), Fuzzy(0x000080, 60));
}

}  // namespace
}  // namespace controls
