// Rounded window corners: the window's region after SetFormShape.
#include <gtest/gtest.h>

#include "controls/ImageButtonFormShape.h"
#include "ui/drawing/Gdi.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"

namespace controls {
namespace {

using namespace platform;

TEST(ImageButtonFormShapeTest, GivesTheWindowARoundedRegionAndRedrawsIt) {
  Application().Reset();
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  const int before = form.InvalidateCount();
  // The size comes from the arguments, not from the form: the form is 200 by 100, but the region's
  // bounds must be 120 by 60.
  SetFormShape(form.Handle(), 120, 60, 999, 20);
  HRGN rgn = form.WindowRgn();
  ASSERT_NE(rgn, nullptr);
  EXPECT_GT(form.InvalidateCount(), before);
  EXPECT_EQ(rgn->Bounds, (TRect{0, 0, 120, 60}));
  // The right and bottom edges are exclusive: x 119 is inside and x 120 is not. The points fit a
  // corner radius of 10, half the last argument: (2, 2) lies about 11.3 from (10, 10) and is cut
  // off, (4, 4) about 8.5 and stays.
  const struct {
    int X, Y;
    bool Inside;
  } points[] = {{0, 0, false},    {2, 2, false},   {119, 0, false}, {0, 59, false},  {119, 59, false},
                {10, 0, true},    {0, 10, true},   {60, 30, true},  {119, 30, true}, {60, 59, true},
                {120, 30, false}, {60, 60, false}, {4, 4, true}};
  for (const auto& p : points) EXPECT_EQ(PtInRegion(rgn, p.X, p.Y), p.Inside) << p.X << "," << p.Y;
  Application().Reset();
}

TEST(ImageButtonFormShapeTest, AHandleOfNoWindowIsLeftAlone) {
  Application().Reset();
  SetFormShape(123456, 10, 10, 0, 4);  // nothing to shape, nothing raised
  TForm form(nullptr);
  // Take the handle while the window exists, so that the second call gets a number that was once
  // valid.
  const HWND h = form.Handle();
  form.DestroyHandle();
  SetFormShape(h, 10, 10, 0, 4);
  EXPECT_EQ(form.WindowRgn(), nullptr);
  Application().Reset();
}

}  // namespace
}  // namespace controls
