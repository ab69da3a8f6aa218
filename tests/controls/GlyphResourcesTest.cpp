// The compiled-in glyph strips: names, sizes, 16 colours, olive transparent corners; and a sheet of them
// enlarged, written into the build tree to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/GlyphResources.h"
#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"

namespace controls {
namespace {

using namespace platform;

struct StripCase {
  const char* Name;
  int Width, Height;
};
constexpr StripCase kStrips[] = {
    {"DAKBBOK", 36, 18},     {"DAKBBCANCEL", 36, 18}, {"DAKBBHELP", 36, 18},        {"DAKBBYES", 36, 18},
    {"DAKBBNO", 36, 18},     {"DAKBBCLOSE", 36, 18},  {"DAKBBABORT", 36, 18},       {"DAKBBRETRY", 36, 18},
    {"DAKBBIGNORE", 36, 18}, {"DAKBBALL", 36, 19},    {"DAKBTNCALCULATOR", 26, 13}, {"DAKBTNCALENDAR", 26, 13},
};

TEST(GlyphResourcesTest, StripsAreTwoCellSixteenColourBitmapsWithOliveCorners) {
  RegisterGlyphResources();
  RegisterGlyphResources();  // a second registration changes nothing
  for (const StripCase& s : kStrips) {
    TBitmap strip;
    strip.LoadFromResourceName(s.Name);
    EXPECT_EQ(strip.Width(), s.Width) << s.Name;
    EXPECT_EQ(strip.Height(), s.Height) << s.Name;
    EXPECT_EQ(strip.PixelFormat(), pf4bit) << s.Name;
    EXPECT_LE(strip.Palette().size(), 16u) << s.Name;
    EXPECT_EQ(strip.TransparentColor(), clOlive) << s.Name;
    const int cell = s.Width / 2;
    EXPECT_EQ(strip.Pixel(cell, s.Height - 1), clOlive) << s.Name << " disabled cell";
    // Each cell draws something, and the disabled cell only in the two colours its button recolours.
    int up = 0, grey = 0, white = 0, other = 0;
    for (int y = 0; y < s.Height; ++y)
      for (int x = 0; x < cell; ++x) {
        up += strip.Pixel(x, y) != clOlive;
        const TColor d = strip.Pixel(cell + x, y);
        grey += d == clGray;
        white += d == clWhite;
        other += d != clOlive && d != clWhite && d != clGray;
      }
    EXPECT_GT(up, 20) << s.Name;
    EXPECT_GT(grey, 10) << s.Name;  // the shape and its emboss
    EXPECT_GT(white, 5) << s.Name;
    EXPECT_EQ(other, 0) << s.Name;
  }
}

TEST(GlyphResourcesTest, StripsCanBeLookedAt) {
  RegisterGlyphResources();
  constexpr int kScale = 6;
  TBitmap sheet(2 * 40 * kScale, 6 * 22 * kScale);
  sheet.Canvas().Brush().SetColor(clBtnFace);
  sheet.Canvas().FillRect(Rect(0, 0, sheet.Width(), sheet.Height()));
  int k = 0;
  for (const StripCase& s : kStrips) {
    TBitmap strip;
    strip.LoadFromResourceName(s.Name);
    const int x = (k % 2) * 40 * kScale + 2 * kScale, y = (k / 2) * 22 * kScale + 2 * kScale;
    sheet.Canvas().StretchDraw(Rect(x, y, x + s.Width * kScale, y + s.Height * kScale), strip);
    ++k;
  }
  const std::filesystem::path dir = std::filesystem::path(REGSWEEP_BINARY_DIR) / "pictures" / "buttons";
  std::filesystem::create_directories(dir);
  sheet.SaveToFile((dir / "glyph-strips.png").string());
  EXPECT_TRUE(std::filesystem::exists(dir / "glyph-strips.png"));
}

}  // namespace
}  // namespace controls
