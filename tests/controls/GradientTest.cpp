// The gradient fill: one line per column or row, exact end colours, the pen left as found.
#include <gtest/gtest.h>

#include "controls/Gradient.h"
#include "ui/drawing/Bitmap.h"

namespace controls {
namespace {

using namespace platform;

class GradientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bitmap.SetSize(8, 6);
    bitmap.Canvas().Brush().SetColor(clFuchsia);
    bitmap.Canvas().FillRect(Rect(0, 0, 8, 6));
  }
  TBitmap bitmap;
};

TEST_F(GradientTest, FiveColumnsFromBlackToGrey) {
  DrawGradientColor(bitmap.Canvas(), Rect(1, 1, 6, 4), clBlack, RGB(200, 200, 200), false);
  const int greys[] = {0, 50, 100, 150, 200};
  for (int x = 0; x < 5; ++x)
    for (int y = 1; y < 4; ++y) EXPECT_EQ(bitmap.Pixel(1 + x, y), RGB(greys[x], greys[x], greys[x])) << x << "," << y;
  // Nothing outside the rectangle: right and bottom edges are exclusive.
  for (int y = 0; y < 6; ++y) EXPECT_EQ(bitmap.Pixel(6, y), clFuchsia);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(bitmap.Pixel(x, 4), clFuchsia);
  EXPECT_EQ(bitmap.Pixel(0, 2), clFuchsia);
  EXPECT_EQ(bitmap.Pixel(3, 0), clFuchsia);
}

TEST_F(GradientTest, VerticalRowsTruncateAndEndExactly) {
  DrawGradientColor(bitmap.Canvas(), Rect(0, 0, 8, 4), RGB(10, 0, 250), RGB(0, 101, 0), true);
  // t = 0, 1/3, 2/3, 1: each component truncated.
  const TColor rows[] = {RGB(10, 0, 250), RGB(6, 33, 166), RGB(3, 67, 83), RGB(0, 101, 0)};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(bitmap.Pixel(x, y), rows[y]) << x << "," << y;
  EXPECT_EQ(bitmap.Pixel(0, 4), clFuchsia);
}

TEST_F(GradientTest, EmptyRectanglesDrawNothingAndOneLineTakesTheStart) {
  DrawGradientColor(bitmap.Canvas(), Rect(2, 2, 2, 5), clRed, clBlue, false);
  DrawGradientColor(bitmap.Canvas(), Rect(2, 2, 6, 1), clRed, clBlue, true);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(bitmap.Pixel(x, y), clFuchsia);
  DrawGradientColor(bitmap.Canvas(), Rect(2, 2, 3, 5), clRed, clBlue, false);
  for (int y = 2; y < 5; ++y) EXPECT_EQ(bitmap.Pixel(2, y), clRed);
}

TEST_F(GradientTest, PenIsRestored) {
  TPen& pen = bitmap.Canvas().Pen();
  pen.SetColor(clTeal);
  pen.SetStyle(psDot);
  pen.SetWidth(3);
  DrawGradientColor(bitmap.Canvas(), Rect(0, 0, 8, 6), clRed, clBlue, true);
  EXPECT_EQ(pen.Color(), clTeal);
  EXPECT_EQ(pen.Style(), psDot);
  EXPECT_EQ(pen.Width(), 3);
  // Drawn with a solid one-pixel pen whatever the caller's pen was: every pixel of every row is painted.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(bitmap.Pixel(x, 0), clRed);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(bitmap.Pixel(x, 5), clBlue);
}

}  // namespace
}  // namespace controls
