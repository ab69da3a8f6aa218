// The spline kernel, kernel and nearest resampling, and the 32-bit bitmap's copies and scaled drawing.
#include <gtest/gtest.h>

#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"
#include "ui/drawing/PngCodec.h"
#include "ui/drawing/PngImage.h"
#include "ui/drawing/Resamplers.h"

namespace platform {
namespace {

// Follows resampling from the weight of a kernel, through the pixels computed with it, to a
// TBitmap32 that holds pictures and draws them scaled. A TKernelResampler can be used by itself on
// a source, or be given to a bitmap, which then owns it. Pixels are ARGB, and this helper takes
// bits 8 to 15. The pictures it is used on are grey, so one channel stands for the three.
uint8_t Green(TColor32 c) { return static_cast<uint8_t>(c >> 8); }

TEST(SplineKernelTest, IsTheCubicBSplineOfWidthTwo) {
  TSplineKernel k;
  const struct {
    double at, want;
  } cases[] = {{0, 2.0 / 3}, {0.5, 23.0 / 48}, {1, 1.0 / 6}, {1.5, 1.0 / 48}, {2, 0}, {3, 0}};
  for (const auto& c : cases) {
    // Both signs are tried because the kernel is symmetric. At 1.5 the outer piece gives (2 -
    // 1.5)^3 / 6 = 1/48.
    EXPECT_NEAR(k.Filter(c.at), c.want, 1e-12) << c.at;
    EXPECT_NEAR(k.Filter(-c.at), c.want, 1e-12) << -c.at;
  }
  EXPECT_EQ(k.GetWidth(), 2.0);
}

TEST(KernelResamplerTest, TableModesReadTheKernelAtTheirSteps) {
  TKernelResampler r;
  r.SetTableSize(16);
  r.SetKernelMode(kmTableNearest);
  TSplineKernel k;
  EXPECT_DOUBLE_EQ(r.Weight(0.5), k.Filter(0.5));        // 8 / 16, a table step
  EXPECT_DOUBLE_EQ(r.Weight(0.51), k.Filter(8.0 / 16));  // nearest step
  // With 16 steps to a unit, 0.54 lies at 8.64 and rounds to step 9, while 0.51 lies at 8.16 and
  // rounds to 8.
  EXPECT_DOUBLE_EQ(r.Weight(0.54), k.Filter(9.0 / 16));
  r.SetKernelMode(kmTableLinear);
  // 17/32 is 8.5 steps, halfway between two entries, so their mean is expected.
  EXPECT_NEAR(r.Weight(17.0 / 32), (k.Filter(8.0 / 16) + k.Filter(9.0 / 16)) / 2, 1e-12);
  r.SetKernelMode(kmDefault);
  EXPECT_DOUBLE_EQ(r.Weight(0.51), k.Filter(0.51));
  EXPECT_EQ(r.Weight(2.5), 0);
  // A table needs two entries at least, so smaller sizes are raised to 2.
  r.SetTableSize(1);
  EXPECT_EQ(r.TableSize(), 2);
}

TEST(KernelResamplerTest, SplineSmoothsASinglePixelAtTheSameSize) {
  // At equal size the distances are whole numbers, which are table steps as well, so the three
  // modes must agree. The spline is 2/3 at its centre, not 1, and therefore blurs even without
  // scaling.
  for (TKernelMode mode : {kmDefault, kmTableNearest, kmTableLinear}) {
    TBitmap32 b(5, 5);
    b.Clear(0xFF000000u);
    b.SetPixel(2, 2, 0xFFFFFFFFu);
    TKernelResampler r;
    r.SetKernelMode(mode);
    r.SetTableSize(16);
    const std::vector<TColor32> out = r.Resample(b, 5, 5);
    auto at = [&](int x, int y) { return Green(out[static_cast<size_t>(y) * 5 + x]); };
    // 255 x 2/3 x 2/3, 255 x 2/3 x 1/6, 255 x 1/6 x 1/6
    EXPECT_EQ(at(2, 2), 113) << int(mode);
    EXPECT_EQ(at(1, 2), 28) << int(mode);
    EXPECT_EQ(at(2, 3), 28) << int(mode);
    EXPECT_EQ(at(1, 1), 7) << int(mode);
    EXPECT_EQ(at(0, 2), 0) << int(mode);
    EXPECT_EQ(out[12] >> 24, 0xFFu) << "alpha of an opaque picture stays opaque";
  }
}

TEST(KernelResamplerTest, FlatAreasStayFlatAndEdgesRampMonotonically) {
  TBitmap32 flat(7, 3);
  flat.Clear(0xFF336699u);
  TKernelResampler r;
  // Enlarging, shrinking and a single pixel must keep the colour exactly, so the weights have to
  // add up to 1 even where the kernel reaches past the edge.
  for (const auto& [w, h] : {std::pair{20, 9}, std::pair{3, 2}, std::pair{1, 1}}) {
    for (TColor32 px : r.Resample(flat, w, h)) ASSERT_EQ(px, 0xFF336699u) << w << "x" << h;
  }
  TBitmap32 edge(2, 1);
  edge.SetPixel(0, 0, 0xFF000000u);
  edge.SetPixel(1, 0, 0xFFFFFFFFu);
  const std::vector<TColor32> up = r.Resample(edge, 8, 1);
  for (size_t i = 1; i < up.size(); ++i) EXPECT_LE(Green(up[i - 1]), Green(up[i])) << i;
  EXPECT_LT(Green(up[0]), 64);
  EXPECT_GT(Green(up[7]), 191);
  EXPECT_EQ(Green(up[3]) + Green(up[4]), 255);  // symmetric about the middle
}

TEST(Bitmap32Test, CopiesToAndFromPicturesAndOwnsItsResampler) {
  TBitmap b(2, 1);
  b.SetPixel(0, 0, RGB(10, 20, 30));
  b.SetPixel(1, 0, clWhite);
  TBitmap32 b32;
  int changes = 0;
  b32.OnChange = [&](TObject*) { ++changes; };
  b32.Assign(&b);
  // Red moves from the lowest byte to bits 16 to 23: 10, 20, 30 is 0A, 14, 1E, with an opaque
  // alpha added.
  EXPECT_EQ(b32.Pixel(0, 0), 0xFF0A141Eu);
  EXPECT_EQ(WinColor(b32.Pixel(0, 0)), RGB(10, 20, 30));
  EXPECT_EQ(changes, 1);
  TPngImage png;
  png.LoadFromData(EncodePng(1, 1, {0x80FF0000u}, true), "inline");
  b32.Assign(&png);
  EXPECT_EQ(b32.Pixel(0, 0), 0x80FF0000u);
  TBitmap back;
  back.Assign(&b32);
  EXPECT_EQ(back.RawPixel(0, 0), 0x80FF0000u);
  TFont font;
  // A font is no picture, so the copy raises instead of leaving the bitmap unchanged in silence.
  EXPECT_THROW(b32.Assign(&font), EConvertError);
  EXPECT_EQ(b32.Resampler(), nullptr);
  // The constructor attaches the resampler to the bitmap, which owns it from then on, so the test
  // must not delete it.
  auto* first = new TKernelResampler(&b32);
  EXPECT_EQ(b32.Resampler(), first);
  auto* second = new TNearestResampler(&b32);  // replaces and frees the first
  EXPECT_EQ(b32.Resampler(), second);
}

TEST(Bitmap32Test, DrawsScaledWithBlendingAndClipping) {
  TBitmap32 b32(2, 2);
  b32.Clear(0xFF00FF00u);
  b32.SetPixel(1, 1, 0x00000000u);  // transparent
  TBitmap dst(6, 6);
  dst.Canvas().Brush().SetColor(clBlack);
  dst.Canvas().FillRect({0, 0, 6, 6});
  // Two pixels stretch over four, so each source pixel covers a 2 by 2 block. The transparent one
  // covers 3 to 4 both ways and leaves the black there; (2, 4) comes from column 0, row 1 and is
  // green.
  b32.DrawTo(dst.Canvas(), {1, 1, 5, 5});  // no resampler: nearest pixel
  EXPECT_EQ(dst.Pixel(0, 0), clBlack);
  EXPECT_EQ(dst.Pixel(1, 1), clLime);
  EXPECT_EQ(dst.Pixel(2, 4), clLime);
  EXPECT_EQ(dst.Pixel(3, 3), clBlack);
  EXPECT_EQ(dst.Pixel(4, 4), clBlack);
  // Lies just outside, as Right and Bottom are excluded.
  EXPECT_EQ(dst.Pixel(5, 5), clBlack);
}

}  // namespace
}  // namespace platform
