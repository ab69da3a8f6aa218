// The glass pie chart's pixels: the empty disc, slices of 50, a thin slice with its mark, rounding before
// adding up, slices past 100, the glass blend at 0, 25 and 100, the glossy picture; renders to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "controls/GlassPie.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"

namespace controls {
namespace {

using namespace platform;

constexpr TColor kBlack = 0x000000;

std::string RenderPath(const std::string& name) {
  const auto dir = std::filesystem::path(REGSWEEP_BINARY_DIR) / "renders";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

class GlassPieDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().Reset();
    pie = std::make_unique<TGlassPie>(nullptr);
  }
  void TearDown() override {
    pie.reset();
    Application().Reset();
  }
  void AddSlices(const std::vector<std::pair<double, TColor>>& slices) {
    for (auto [percent, color] : slices) {
      TFanShapedItem* item = pie->FanShaped().Add();
      item->SetPercent(percent);
      item->SetColor(color);
    }
  }
  // The flat drawing, without the glass.
  void DrawFlat() {
    pie->SetTransparency(0);
    pie->UpdateBitmap();
  }
  TColor At(int x, int y) const { return pie->PieBitmap().Pixel(x, y); }
  std::unique_ptr<TGlassPie> pie;
};

// Points the chart's rules fix (the drawing's centre is (200, 164), the band's seed ellipse (200, 172)).
constexpr int kFaceUpper[] = {200, 80};   // top face, 25 % side
constexpr int kFaceLower[] = {200, 250};  // top face, 75 % side
constexpr int kBand[] = {200, 345};       // side band below the front
constexpr int kBand90[] = {38, 273};      // side band where 90 % seeds it

TEST_F(GlassPieDrawingTest, WithoutSlicesTheDiscIsBaseColourWithItsDarkBandAndOneLine) {
  DrawFlat();
  EXPECT_EQ(At(0, 0), ColorToRGB(clBtnFace));  // the control's colour around the disc
  EXPECT_EQ(At(401, 361), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(kFaceUpper[0], kFaceUpper[1]), clAqua);
  EXPECT_EQ(At(kFaceLower[0], kFaceLower[1]), clAqua);
  EXPECT_EQ(At(kBand[0], kBand[1]), 0x7F7F00);
  EXPECT_EQ(At(kBand90[0], kBand90[1]), 0x7F7F00);
  // The boundary at 0 %: from the left rim to the centre, which it does not include.
  EXPECT_EQ(At(1, 164), kBlack);
  EXPECT_EQ(At(100, 164), kBlack);
  EXPECT_EQ(At(199, 164), kBlack);
  EXPECT_EQ(At(200, 164), clAqua);
  EXPECT_EQ(At(300, 164), clAqua);
  // Rims: the face's bottom edge and the underside's.
  EXPECT_EQ(At(200, 328), kBlack);
  EXPECT_EQ(At(200, 360), kBlack);
  EXPECT_EQ(At(200, 1), kBlack);
}

TEST_F(GlassPieDrawingTest, TwoHalvesFillTheFaceAndOnlyTheSecondHasABand) {
  AddSlices({{50, clRed}, {50, clBlue}});
  DrawFlat();
  EXPECT_EQ(At(kFaceUpper[0], kFaceUpper[1]), clRed);
  EXPECT_EQ(At(kFaceLower[0], kFaceLower[1]), clBlue);
  EXPECT_EQ(At(300, 164), kBlack);                  // the boundary at 50 % runs to the right end
  EXPECT_EQ(At(kBand90[0], kBand90[1]), 0x7F0000);  // seeded at 90 %: the second slice's dark colour
  EXPECT_EQ(At(kBand[0], kBand[1]), 0x7F0000);
  EXPECT_EQ(At(390, 300), ColorToRGB(clBtnFace));
}

TEST_F(GlassPieDrawingTest, AThinSliceCountsAsPointSixAndGetsItsMark) {
  AddSlices({{0.5, clRed}, {40, clLime}});
  DrawFlat();
  // The 0.6 % boundary ends at (0, 158); the face seed (5, 161) lies between it and the 0 % line.
  EXPECT_EQ(At(5, 161), clRed);
  // The mark runs from the centre to (134, 163), a sixth of the face's size, over the sliver.
  EXPECT_EQ(At(150, 163), kBlack);
  EXPECT_EQ(At(140, 163), kBlack);
  EXPECT_EQ(At(120, 163), clRed);                       // past the mark the sliver shows again
  EXPECT_EQ(At(kFaceUpper[0], kFaceUpper[1]), clLime);  // 0.6 .. 40.6
  EXPECT_EQ(At(kFaceLower[0], kFaceLower[1]), clAqua);
}

TEST_F(GlassPieDrawingTest, AOnePercentSliceGetsAShorterMark) {
  AddSlices({{1.2, clRed}, {40, clLime}});
  DrawFlat();
  // Rounded to 1: the mark ends at (160, 163), a tenth of the face's size.
  EXPECT_EQ(At(170, 163), kBlack);
  EXPECT_EQ(At(150, 163), clRed);
}

TEST_F(GlassPieDrawingTest, PercentagesAreRoundedBeforeTheyAddUp) {
  AddSlices({{33.4, clRed}, {33.4, clLime}, {33.4, clBlue}});
  DrawFlat();
  // Middles at 16.5, 49.5 and 82.5 %, and the rest from 99 to 100 % in the base colour.
  auto face = [&](double percent) {
    const double a = percent * 0.0628318530717958648;
    return At(static_cast<int>(200 - std::cos(a) * 150), static_cast<int>(164 - std::sin(a) * 120));
  };
  EXPECT_EQ(face(16.5), clRed);
  EXPECT_EQ(face(49.5), clLime);
  EXPECT_EQ(face(82.5), clBlue);
  EXPECT_EQ(At(10, 169), clAqua);  // at 99.5 %
  EXPECT_EQ(At(kBand[0], kBand[1]), 0x7F0000);
  EXPECT_EQ(At(kBand90[0], kBand90[1]), 0x7F0000);
}

TEST_F(GlassPieDrawingTest, SlicesPastOneHundredAreNotDrawn) {
  AddSlices({{50, clRed}, {50.6, clBlue}, {5, clLime}});  // 50 + 51 = 101
  DrawFlat();
  EXPECT_EQ(At(kFaceUpper[0], kFaceUpper[1]), clRed);
  EXPECT_EQ(At(kFaceLower[0], kFaceLower[1]), clAqua);
  EXPECT_EQ(At(kBand[0], kBand[1]), 0x7F7F00);
  EXPECT_EQ(At(300, 164), kBlack);  // only the first slice's boundary
  EXPECT_EQ(At(100, 250), clAqua);
}

// Each drawn slice keeps its own colour in the middle of its face and of its part of the side band: no
// fill runs through a gap into a neighbour.
void ExpectSlicesKeepTheirColours(TGlassPie& pie) {
  double sum = 0;
  for (int i = 0; i < pie.FanShaped().Count(); ++i) {
    const TFanShapedItem& item = *pie.FanShaped().Items(i);
    const double e = item.Percent() < 1 ? 0.6 : std::nearbyint(item.Percent());
    sum += e;
    if (sum > 100) break;
    if (e < 3) continue;  // too thin to probe away from its lines
    auto angle = [](double percent) { return percent * 0.0628318530717958648; };
    const double a = angle(sum - e / 2);
    const int fx = static_cast<int>(std::lround(200 - std::cos(a) * 120)),
              fy = static_cast<int>(std::lround(164 - std::sin(a) * 100));
    EXPECT_EQ(pie.PieBitmap().Pixel(fx, fy), item.Color()) << "face of slice " << i;
    const double from = std::max(50.0, sum - e);
    if (sum - from < 3 || (from + sum) / 2 <= 52.5) continue;
    // Halfway down the band, below the rim point of the band part's middle.
    const int bx = static_cast<int>(std::lround(200 - std::cos(angle((from + sum) / 2)) * 200));
    const double u = (bx + 0.5 - 201) / 200.0, h = std::sqrt(1 - u * u);
    const int by = static_cast<int>((165 + 164 * h + 181 + 180 * h) / 2);
    EXPECT_EQ(pie.PieBitmap().Pixel(bx, by), item.DarkColor()) << "band of slice " << i << " at " << bx << "," << by;
  }
}

TEST_F(GlassPieDrawingTest, NoFillRunsIntoANeighbour) {
  // Shares whose side boundaries end close to the underside's rim.
  const std::vector<std::vector<double>> cases = {
      {30.46, 25.37, 27.53, 15.87}, {26.77, 28.98, 3.73}, {13.58, 9.59, 29.28, 5.08, 16.46, 9.17}};
  for (const auto& shares : cases) {
    pie = std::make_unique<TGlassPie>(nullptr);
    int k = 0;
    for (double share : shares) {
      TFanShapedItem* item = pie->FanShaped().Add();
      item->SetPercent(share);
      item->SetColor(
          RGB(static_cast<uint8_t>(20 + 30 * k), static_cast<uint8_t>(220 - 25 * k), static_cast<uint8_t>(60 + k)));
      ++k;
    }
    DrawFlat();
    ExpectSlicesKeepTheirColours(*pie);
  }
  // And a sweep of mixed shares, thin ones among them.
  std::mt19937 rng(7);
  for (int run = 0; run < 60; ++run) {
    pie = std::make_unique<TGlassPie>(nullptr);
    const int n = 2 + static_cast<int>(rng() % 8);
    for (int i = 0; i < n; ++i) {
      TFanShapedItem* item = pie->FanShaped().Add();
      item->SetPercent(rng() % 5 == 0 ? 0.3 + (rng() % 60) / 100.0 : (rng() % 3000) / 100.0 + 0.5);
      item->SetColor(
          RGB(static_cast<uint8_t>(10 + i * 20), static_cast<uint8_t>(200 - i * 15), static_cast<uint8_t>(50 + i)));
    }
    DrawFlat();
    ExpectSlicesKeepTheirColours(*pie);
  }
}

// Pixels clearly outside the disc, the underside's ellipse (1, 1)-(401, 361) and the face's (1, 1)-(401, 329),
// that are not the control's colour; column 0, where the boundary at 100 % drops, is left out.
int CountTouchedOutsideTheDisc(const TBitmap& bitmap, TColor background) {
  auto outside = [](int x, int y, double cy, double ry) {
    const double u = (x + 0.5 - 201) / 200.0, v = (y + 0.5 - cy) / ry;
    return u * u + v * v > 1.03;
  };
  int touched = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 1; x < bitmap.Width(); ++x)
      if (outside(x, y, 181, 180) && outside(x, y, 165, 164) && bitmap.Pixel(x, y) != background) ++touched;
  return touched;
}

TEST_F(GlassPieDrawingTest, NoSideBandFillLeavesTheDisc) {
  // Small last slices that end the circle: their band seed would lie left of the rim.
  const std::vector<std::vector<double>> cases = {{98, 2},    {73, 25, 2},   {40, 30, 28, 2}, {99, 1},
                                                  {97, 2, 1}, {60, 39, 0.5}, {50, 48, 1, 1},  {52, 46, 2}};
  for (const auto& shares : cases) {
    std::string name;
    for (double s : shares) name += std::to_string(s) + " ";
    pie = std::make_unique<TGlassPie>(nullptr);
    int k = 0;
    for (double share : shares) {
      TFanShapedItem* item = pie->FanShaped().Add();
      item->SetPercent(share);
      item->SetColor(RGB(static_cast<uint8_t>(40 + 60 * k), static_cast<uint8_t>(200 - 50 * k), 90));
      ++k;
    }
    for (int t : {0, 25}) {
      pie->SetTransparency(static_cast<TTransparency>(t));
      pie->UpdateBitmap();
      EXPECT_EQ(CountTouchedOutsideTheDisc(pie->PieBitmap(), ColorToRGB(clBtnFace)), 0) << name << "at " << t;
      EXPECT_EQ(At(0, 0), ColorToRGB(clBtnFace)) << name;
      EXPECT_EQ(At(0, 200), ColorToRGB(clBtnFace)) << name;
    }
    DrawFlat();
    ExpectSlicesKeepTheirColours(*pie);
  }
}

TEST_F(GlassPieDrawingTest, TheBoundaryAt100DropsOnTheColumnLeftOfTheDisc) {
  AddSlices({{50, clRed}, {50, clBlue}});
  DrawFlat();
  // Its point is (0, 164), left of the rim; the drop goes to (0, 180), which it does not include.
  EXPECT_EQ(At(0, 170), kBlack);
  EXPECT_EQ(At(0, 179), kBlack);
  EXPECT_EQ(At(0, 180), ColorToRGB(clBtnFace));
}

TEST_F(GlassPieDrawingTest, GlassBlendWeighsThePictureByTransparency) {
  AddSlices({{50, clRed}, {50, clBlue}});
  const TBitmap& picture = pie->Background();
  auto blend = [&](TColor drawing, int x, int y, int t) {
    const uint32_t p = static_cast<uint32_t>(picture.Pixel(x, y)), d = static_cast<uint32_t>(drawing);
    auto ch = [&](int shift) { return ((100 - t) * ((d >> shift) & 0xFF) + t * ((p >> shift) & 0xFF)) / 100; };
    return RGB(static_cast<uint8_t>(ch(0)), static_cast<uint8_t>(ch(8)), static_cast<uint8_t>(ch(16)));
  };
  for (int t : {25, 60, 100}) {
    pie->SetTransparency(static_cast<TTransparency>(t));
    pie->UpdateBitmap();
    EXPECT_EQ(At(kFaceUpper[0], kFaceUpper[1]), blend(clRed, kFaceUpper[0], kFaceUpper[1], t)) << t;
    EXPECT_EQ(At(kFaceLower[0], kFaceLower[1]), blend(clBlue, kFaceLower[0], kFaceLower[1], t)) << t;
    EXPECT_EQ(At(kBand[0], kBand[1]), blend(0x7F0000, kBand[0], kBand[1], t)) << t;
    EXPECT_EQ(At(100, 164), blend(kBlack, 100, 164, t)) << t;
    // The background around the disc keeps the control's colour.
    EXPECT_EQ(At(0, 0), ColorToRGB(clBtnFace));
    EXPECT_EQ(At(395, 10), ColorToRGB(clBtnFace));
    // The picture does not reach the drawing's last two columns: the underside's right rim stays black.
    EXPECT_EQ(At(400, 181), kBlack);
  }
  // 100: the picture itself wherever the drawing is not background.
  EXPECT_EQ(At(120, 90), picture.Pixel(120, 90));
  // What is shown is the blended drawing.
  EXPECT_EQ(WinColor(pie->Bitmap().Pixel(120, 90)), At(120, 90));
}

TEST_F(GlassPieDrawingTest, GlossyPictureIsABlueDiscWithBandAndHighlight) {
  const TBitmap& p = pie->Background();
  auto blue = [](TColor c) { return GetBValue(static_cast<uint32_t>(c)) > GetRValue(static_cast<uint32_t>(c)) + 60; };
  auto light = [](TColor c) {
    const auto v = static_cast<uint32_t>(c);
    return GetRValue(v) + GetGValue(v) + GetBValue(v);
  };
  EXPECT_GT(light(p.Pixel(2, 2)), 740);  // white corners
  EXPECT_GT(light(p.Pixel(397, 357)), 740);
  EXPECT_TRUE(blue(p.Pixel(200, 164)));
  EXPECT_TRUE(blue(p.Pixel(kBand[0], kBand[1])));  // the side band below the face
  EXPECT_LT(light(p.Pixel(kBand[0], kBand[1])), light(p.Pixel(200, 250)));
  EXPECT_GT(light(p.Pixel(110, 80)), light(p.Pixel(300, 260)) + 150);  // the highlight, upper left
  p.SaveToFile(RenderPath("glasspie-picture.png"));
}

TEST_F(GlassPieDrawingTest, RendersAGlossyChart) {
  AddSlices({{35, 0x2020E0}, {20, 0x20B020}, {0.5, 0x00C0FF}, {15, 0xC05000}, {18, 0xA000A0}});
  pie->SetColor(clWhite);
  pie->UpdateBitmap();
  pie->PieBitmap().SaveToFile(RenderPath("glasspie.png"));
  pie->SetTransparency(0);
  pie->PieBitmap().SaveToFile(RenderPath("glasspie-flat.png"));
  // As the control shows it, stretched to its 200 x 180.
  TForm form(nullptr);
  form.SetBounds(0, 0, 220, 200);
  form.SetColor(clWhite);
  TGlassPie* shown = new TGlassPie(&form);
  shown->SetParent(&form);
  shown->SetColor(clWhite);
  shown->SetFanShaped(pie->FanShaped());
  form.ShowForm();
  Application().ProcessMessages();
  form.Surface()->SaveToFile(RenderPath("glasspie-control.png"));
  EXPECT_NE(form.Surface()->Pixel(100, 90), clWhite);
}

}  // namespace
}  // namespace controls
