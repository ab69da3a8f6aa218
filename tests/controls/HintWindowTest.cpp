// The flat hint window: a one-pixel shadow-coloured frame around a filled face, and a canvas that
// follows the window's font.
#include <gtest/gtest.h>

#include "controls/DAKHintWindow.h"
#include "ui/vcl/Application.h"

namespace controls {
namespace {

using namespace platform;

TEST(HintWindowTest, FlatFrameAroundFilledWindow) {
  Application().Reset();
  TDAKHintWindow hint(nullptr);
  hint.ActivateHint(Rect(10, 10, 40, 30), "");
  hint.Repaint();
  const TBitmap* surface = hint.Surface();
  ASSERT_NE(surface, nullptr);
  const TColor shadow = ColorToRGB(clBtnShadow);
  for (int x = 0; x < 30; ++x) {
    EXPECT_EQ(surface->Pixel(x, 0), shadow) << x;
    EXPECT_EQ(surface->Pixel(x, 19), shadow) << x;
  }
  for (int y = 0; y < 20; ++y) {
    EXPECT_EQ(surface->Pixel(0, y), shadow) << y;
    EXPECT_EQ(surface->Pixel(29, y), shadow) << y;
  }
  // One ring only: inside it the window's own colour shows, not a second edge.
  EXPECT_EQ(surface->Pixel(1, 1), ColorToRGB(hint.Color()));
  EXPECT_EQ(surface->Pixel(28, 18), ColorToRGB(hint.Color()));
  Application().Reset();
}

TEST(HintWindowTest, CanvasTakesTheFontAtOnce) {
  TDAKHintWindow hint(nullptr);
  hint.Font().SetName("Tahoma");
  hint.Font().SetHeight(-15);
  EXPECT_EQ(hint.Canvas().Font().Name(), "Tahoma");
  EXPECT_EQ(hint.Canvas().Font().Height(), -15);
}

}  // namespace
}  // namespace controls
