// Darkening and lightening colours, component by component.
#include <gtest/gtest.h>

#include "controls/ColorHelpers.h"

namespace controls {
namespace {

using platform::RGB;

struct ShadeCase {
  TColor Color;
  int Amount;
  bool Lighten;
  TColor Expected;
};

TEST(ColorHelpersTest, ShadesEachComponentClampedAndRounded) {
  // The change is the component times amount / 255. Darkening 200 by 100 takes away 78.4 and
  // rounds to 122; lightening it gives 278.4, clamped to 255. Rounding is to the nearest: 200
  // lightened by 25 is 219.6 and becomes 220.
  const ShadeCase cases[] = {
      {RGB(200, 100, 0), 100, false, RGB(122, 61, 0)},
      {RGB(200, 100, 0), 100, true, RGB(255, 139, 127)},
      {RGB(200, 100, 0), 25, true, RGB(220, 110, 127)},
      {RGB(0, 0, 0), 100, true, RGB(127, 127, 127)},
      {RGB(0, 0, 0), 0, true, RGB(127, 127, 127)},  // a zero component always lightens to 127
      {RGB(10, 0, 250), 0, true, RGB(10, 127, 250)},
      {RGB(255, 128, 1), 255, false, RGB(0, 0, 0)},         // 255 darkens anything to black
      {RGB(255, 255, 255), 300, true, RGB(255, 255, 255)},  // never past 255
      {RGB(51, 0, 0), 5, false, RGB(50, 0, 0)},             // 51 - 1 exactly
      {RGB(102, 0, 0), 5, true, RGB(104, 127, 127)},        // 102 + 2 exactly
      {RGB(255, 0, 0), -10, false, RGB(255, 0, 0)},         // a negative amount brightens, still clamped at 255
  };
  for (const ShadeCase& c : cases) {
    const TColor got = c.Lighten ? GetLightenColor(c.Color, c.Amount) : GetDarkenColor(c.Color, c.Amount);
    EXPECT_EQ(got, c.Expected) << std::hex << "colour " << c.Color << " amount " << std::dec << c.Amount
                               << (c.Lighten ? " lighten" : " darken");
  }
}

TEST(ColorHelpersTest, SystemColoursAreResolvedFirst) {
  // A system colour is a reference to a setting and not a red, green and blue value, so its
  // components mean nothing until it is resolved. Both helpers must give the same result for the
  // reference and for the resolved colour.
  const TColor face = platform::ColorToRGB(platform::clBtnFace);
  EXPECT_EQ(GetDarkenColor(platform::clBtnFace, 100), GetDarkenColor(face, 100));
  EXPECT_EQ(GetLightenColor(platform::clBtnFace, 100), GetLightenColor(face, 100));
  // Helpers that only resolved the colour and shaded nothing would pass both comparisons above, so
  // this one requires a real change.
  EXPECT_NE(GetLightenColor(platform::clBtnFace, 100), face);
}

}  // namespace
}  // namespace controls
