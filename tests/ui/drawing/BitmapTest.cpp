// Colours, bitmap transparency and formats, image-list masking, PNG and JPEG round trips, resources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/resources/Resources.h"
#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"
#include "ui/drawing/ImageList.h"
#include "ui/drawing/JpegImage.h"
#include "ui/drawing/PngCodec.h"
#include "ui/drawing/PngImage.h"

namespace platform {
namespace {

// Exercises the picture types by setting a few pixels, passing them through a copy, a format
// change, a mask or an encoded file, and reading them back. Colours come in two layouts: TColor
// has red in its lowest byte, while raw pixels and PNG data are ARGB with alpha on top. TBitmap is
// the usual meeting point, since image lists draw onto it and the PNG and JPEG classes exchange
// pictures with it through Assign. File tests share a fixture that gives them a folder of their
// own.
TEST(ColorTest, SystemColoursResolveThroughTheFixedTable) {
  const struct {
    TColor in;
    TColor out;
  } cases[] = {
      {clBtnFace, RGB(0xD4, 0xD0, 0xC8)},
      {clBtnShadow, RGB(0x80, 0x80, 0x80)},
      {clBtnHighlight, RGB(0xFF, 0xFF, 0xFF)},
      {clWindowFrame, RGB(0, 0, 0)},
      {clWindowText, RGB(0, 0, 0)},
      {clGrayText, RGB(0x80, 0x80, 0x80)},
      {clScrollBar, RGB(0xC8, 0xC8, 0xC8)},
      {clRed, clRed},
      {clDefault, clDefault},
      {clNone, clNone},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorToRGB(c.in), c.out) << std::hex << c.in;
  EXPECT_EQ(clBtnFace, static_cast<TColor>(0xFF00000F));
  // As a signed 32-bit number 0xFF000000 is -16777216, so system colours are negative and ordinary
  // RGB colours are not.
  EXPECT_EQ(clScrollBar, -16777216);
}

TEST(ColorTest, NamesRoundTrip) {
  EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
  // A colour without a name is written in decimal: 0x123456 is 1193046.
  EXPECT_EQ(ColorToString(0x123456), "1193046");
  EXPECT_EQ(StringToColor("clwindowframe"), clWindowFrame);
  EXPECT_EQ(StringToColor("$FF"), 0xFF);
  EXPECT_EQ(StringToColor("-16777216"), clScrollBar);
  // Text that is neither a name nor a number gives an empty optional, not an exception.
  EXPECT_EQ(StringToColor("nonsense"), std::nullopt);
}

TEST(BitmapTest, AutomaticTransparentColourIsBottomLeftPixel) {
  TBitmap b(3, 2);
  // Rows count from the top, so in a bitmap two pixels high (0, 1) is the bottom-left pixel.
  b.SetPixel(0, 1, clOlive);
  EXPECT_EQ(b.TransparentMode(), tmAuto);
  EXPECT_EQ(b.TransparentColor(), clOlive);
  // Setting a colour also switches the mode to tmFixed. Going back to tmAuto drops that colour and
  // reads the corner pixel again.
  b.SetTransparentColor(clRed);
  EXPECT_EQ(b.TransparentMode(), tmFixed);
  EXPECT_EQ(b.TransparentColor(), clRed);
  b.SetTransparentMode(tmAuto);
  EXPECT_EQ(b.TransparentColor(), clOlive);
  // An empty bitmap has no corner pixel to read.
  EXPECT_EQ(TBitmap().TransparentColor(), clDefault);
}

TEST(BitmapTest, ResizeKeepsPixelsAndFillsWithBrush) {
  TBitmap b(2, 1);
  b.SetPixel(1, 0, clRed);
  // The brush colour has to be set before SetSize, which fills the new area with it.
  b.Canvas().Brush().SetColor(clBlue);
  b.SetSize(3, 2);
  EXPECT_EQ(b.Pixel(1, 0), clRed);
  EXPECT_EQ(b.Pixel(2, 1), clBlue);
  // Reading outside the bitmap gives clNone and does not raise.
  EXPECT_EQ(b.Pixel(5, 5), clNone);
}

TEST(BitmapTest, FormatsReduceColours) {
  TBitmap b(3, 1);
  b.SetPixel(0, 0, clWhite);
  b.SetPixel(1, 0, RGB(200, 200, 200));
  b.SetPixel(2, 0, clBlack);
  TBitmap mono;
  // The reductions lose colours, so each works on a copy and b stays whole for the next one.
  mono.Assign(&b);
  mono.SetPixelFormat(pf1bit);
  EXPECT_EQ(mono.Pixel(0, 0), clWhite);
  // Grey 200 is nearer to white than to black and still turns black, so one-bit reduction doesn't
  // go by the nearest colour.
  EXPECT_EQ(mono.Pixel(1, 0), clBlack);
  EXPECT_EQ(mono.Palette().size(), 2u);
  TBitmap four;
  four.Assign(&b);
  four.SetPixelFormat(pf4bit);
  // With 16 colours the nearest one is taken: 200 is 8 away from the 192 of clSilver.
  EXPECT_EQ(four.Pixel(1, 0), clSilver);
  EXPECT_EQ(four.Palette().size(), 16u);
  // Drawing on a 4-bit bitmap lands on a palette colour.
  four.SetPixel(0, 0, RGB(250, 0, 0));
  EXPECT_EQ(four.Pixel(0, 0), clRed);
}

TEST(BitmapTest, AssignCopiesAndNotifies) {
  TBitmap a(2, 2);
  a.SetPixel(1, 1, clLime);
  a.SetTransparentColor(clLime);
  TBitmap b;
  int changes = 0;
  b.OnChange = [&](TObject* s) {
    EXPECT_EQ(s, &b);
    ++changes;
  };
  b.Assign(&a);
  // Pixels, size and transparency arrive together but raise one change.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(b.Pixel(1, 1), clLime);
  // The fixed transparency mode travels with the picture.
  EXPECT_EQ(b.TransparentMode(), tmFixed);
  b.Assign(nullptr);
  EXPECT_TRUE(b.Empty());
}

TEST(BitmapTest, DormantKeepsPixels) {
  TBitmap b(1, 1);
  b.SetPixel(0, 0, clRed);
  b.Dormant();
  EXPECT_TRUE(b.IsDormant());
  EXPECT_EQ(b.Pixel(0, 0), clRed);
  // Asking for the canvas is enough to end the dormant state, without drawing anything.
  b.Canvas();
  EXPECT_FALSE(b.IsDormant());
}

TEST(BitmapTest, DrawTransparentSkipsTransparentColour) {
  TBitmap src(2, 1);
  src.SetPixel(0, 0, clRed);
  src.SetPixel(1, 0, clOlive);
  src.SetTransparentColor(clOlive);
  src.SetTransparent(true);
  TBitmap dst(2, 1);
  dst.Canvas().Draw(0, 0, src);
  EXPECT_EQ(dst.Pixel(0, 0), clRed);
  // The olive pixel is left out, so the white of a new bitmap shows through.
  EXPECT_EQ(dst.Pixel(1, 0), clWhite);
}

TEST(ImageListTest, ReplaceMaskedWithDefaultTakesImageTransparentColour) {
  TImageList list(2, 2);
  // Adding no picture still makes a cell, which ReplaceMasked needs, as it raises for an index
  // that doesn't exist.
  EXPECT_EQ(list.Add(nullptr, nullptr), 0);
  TBitmap img(2, 2);
  img.Canvas().Brush().SetColor(clOlive);
  img.Canvas().FillRect({0, 0, 2, 2});
  // Red goes to the top right, so the bottom-left pixel stays olive and is the colour that
  // clDefault picks for the mask.
  img.SetPixel(1, 0, clRed);
  list.ReplaceMasked(0, img, clDefault);
  EXPECT_TRUE(list.Masked(0, 0, 0));
  EXPECT_FALSE(list.Masked(0, 1, 0));
  EXPECT_EQ(list.ImagePixel(0, 0, 0), clBlack);  // masked pixels are kept black
  EXPECT_THROW(list.ReplaceMasked(3, img, clDefault), EListError);
}

TEST(ImageListTest, DrawTransparentAndOpaque) {
  TImageList list(2, 1);
  TBitmap img(2, 1);
  img.SetPixel(0, 0, clFuchsia);
  img.SetPixel(1, 0, clBlue);
  list.AddMasked(img, clFuchsia);
  TBitmap dst(2, 1);
  dst.Canvas().Brush().SetColor(clGreen);
  dst.Canvas().FillRect({0, 0, 2, 1});
  HDC dc = dst.Canvas().Handle();
  // The same image is drawn three ways. Transparent leaves the green under the masked pixel,
  // normal with a background colour paints that colour there, and the mask style draws white for
  // masked and black for picture pixels.
  ImageList_DrawEx(list.Handle(), 0, dc, 0, 0, 0, 0, static_cast<COLORREF>(clNone), static_cast<COLORREF>(clNone),
                   ILD_TRANSPARENT);
  EXPECT_EQ(dst.Pixel(0, 0), clGreen);
  EXPECT_EQ(dst.Pixel(1, 0), clBlue);
  ImageList_DrawEx(list.Handle(), 0, dc, 0, 0, 0, 0, static_cast<COLORREF>(ColorToRGB(clBtnFace)), CLR_NONE,
                   ILD_NORMAL);
  EXPECT_EQ(dst.Pixel(0, 0), ColorToRGB(clBtnFace));
  ImageList_DrawEx(list.Handle(), 0, dc, 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_MASK);
  EXPECT_EQ(dst.Pixel(0, 0), clWhite);
  EXPECT_EQ(dst.Pixel(1, 0), clBlack);
}

TEST(ImageListTest, WideBitmapAddsOneImagePerCell) {
  TImageList list(1, 1);
  TBitmap strip(3, 1);
  strip.SetPixel(2, 0, clRed);
  // The result is the index of the first cell added: a strip three pixels wide gives indices 0 to
  // 2 here.
  EXPECT_EQ(list.Add(&strip, nullptr), 0);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.ImagePixel(2, 0, 0), clRed);
}

class PictureFileTest : public ::testing::Test {
 protected:
  // One folder per test, since the test runner runs tests side by side.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("regsweep_picture_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
       std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  // The test framework also runs this after a failed ASSERT, so no folder is left behind.
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(PictureFileTest, PngRoundTripOfBitmap) {
  TBitmap b(3, 2);
  b.SetPixel(0, 0, RGB(1, 2, 3));
  b.SetPixel(2, 1, clFuchsia);
  const std::string path = (dir / "b.png").string();
  b.SaveToFile(path);
  TBitmap c;
  c.LoadFromFile(path);
  // The sizes are asserted first, since comparing pixels makes no sense if they differ.
  ASSERT_EQ(c.Width(), 3);
  ASSERT_EQ(c.Height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(c.Pixel(x, y), b.Pixel(x, y));
}

TEST_F(PictureFileTest, PngAlphaDrawsBlended) {
  // Alpha 0x80 is 128 of 255, so full red over black gives 128. Alpha 0 leaves the black, and
  // alpha 0xFF replaces it with green.
  std::vector<uint32_t> px = {0x80FF0000u, 0x00000000u, 0xFF00FF00u};
  TPngImage png;
  png.LoadFromData(EncodePng(3, 1, px, true), "inline");
  TBitmap dst(3, 1);
  dst.Canvas().Brush().SetColor(clBlack);
  dst.Canvas().FillRect({0, 0, 3, 1});
  dst.Canvas().Draw(0, 0, png);
  EXPECT_EQ(dst.Pixel(0, 0), RGB(128, 0, 0));
  EXPECT_EQ(dst.Pixel(1, 0), clBlack);
  EXPECT_EQ(dst.Pixel(2, 0), clLime);
}

TEST_F(PictureFileTest, BadPictureNamesTheFile) {
  const std::string path = (dir / "bad.png").string();
  TPngImage png;
  // Has to run before the file is written below, as it tests a path that doesn't exist yet.
  EXPECT_THROW(png.LoadFromFile(path), EInputError);  // missing
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fputs("not a picture", f);
  std::fclose(f);
  try {
    png.LoadFromFile(path);
    FAIL();
  } catch (const EInputError& e) {
    EXPECT_NE(e.Message().find("bad.png"), std::string::npos);
  }
  TJPEGImage jpg;
  // The data starts with the JPEG marker but holds no picture after it. The g also ends the hex
  // escape; a letter from a to f would be read as part of it.
  EXPECT_THROW(jpg.LoadFromData(std::string_view("\xFF\xD8garbage"), "x.jpg"), EInputError);
  // The failed loads must not leave half a picture behind.
  EXPECT_TRUE(png.Empty());
}

TEST_F(PictureFileTest, JpegRoundTripKeepsFlatColoursClose) {
  // One flat colour has no edges to blur, so the small tolerance covers just the loss from JPEG's
  // colour conversion and rounding.
  TBitmap b(16, 16);
  b.Canvas().Brush().SetColor(RGB(200, 40, 40));
  b.Canvas().FillRect({0, 0, 16, 16});
  TJPEGImage jpg;
  jpg.Assign(&b);
  TJPEGImage back;
  back.LoadFromData(jpg.SaveToData(95), "inline");
  TBitmap out;
  out.Assign(&back);
  ASSERT_EQ(out.Width(), 16);
  TColor c = out.Pixel(8, 8);
  EXPECT_NEAR(GetRValue(static_cast<uint32_t>(c)), 200, 4);
  EXPECT_NEAR(GetGValue(static_cast<uint32_t>(c)), 40, 4);
  EXPECT_NEAR(GetBValue(static_cast<uint32_t>(c)), 40, 4);
}

TEST(ResourceTest, BitmapResourceLoadsAndMissingOneRaises) {
  // Static, because the table below holds a pointer into these bytes and stays registered after
  // the test ends.
  static const std::string png = [] {
    std::vector<uint32_t> px(4, 0xFF808000u);
    // Index 2 in a picture two pixels wide is column 0 of row 1, the bottom-left pixel, so black
    // becomes the automatic transparent colour.
    px[2] = 0xFF000000u;
    return EncodePng(2, 2, px, false);
  }();
  static const TResourceEntry table[] = {
      {RT_BITMAP, "TESTGLYPH", reinterpret_cast<const uint8_t*>(png.data()), png.size()}};
  RegisterResources(table);
  TBitmap b;
  // The table has the name in upper case, so the lookup must ignore case.
  b.LoadFromResourceName("testglyph");
  EXPECT_EQ(b.Width(), 2);
  EXPECT_EQ(b.TransparentColor(), clBlack);
  try {
    b.LoadFromResourceName("NOSUCH");
    FAIL();
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource NOSUCH not found");
  }
}

TEST(DecodedPicture, CopiesKeepAlphaOnlyWhereBothSidesHaveIt) {
  TBitmap b32(2, 1);
  b32.SetPixelFormat(pf32bit);
  b32.SetRawPixel(0, 0, 0x80112233u);
  // Fully transparent but with a colour, to show that the copy keeps the colour bits even at alpha
  // 0.
  b32.SetRawPixel(1, 0, 0x00445566u);
  TBitmap b24(1, 1);
  b24.SetPixelFormat(pf24bit);
  b24.SetRawPixel(0, 0, 0x00112233u);

  TPngImage png;
  int changes = 0;
  png.OnChange = [&](TObject*) { ++changes; };
  png.Assign(&b32);
  EXPECT_EQ(png.PixelARGB(0, 0), 0x80112233u);
  EXPECT_EQ(png.PixelARGB(1, 0), 0x00445566u);
  png.Assign(&b24);
  // A 24-bit source has no alpha, so its zero top byte must become 0xFF; otherwise the picture
  // would be invisible.
  EXPECT_EQ(png.PixelARGB(0, 0), 0xFF112233u);
  EXPECT_EQ(changes, 2);
  png.Assign(&png);  // a copy onto itself changes nothing
  EXPECT_EQ(changes, 2);
  TPngImage other;
  other.Assign(&png);
  EXPECT_EQ(other.Width(), 1);
  EXPECT_EQ(other.PixelARGB(0, 0), 0xFF112233u);
  other.Assign(nullptr);
  EXPECT_TRUE(other.Empty());

  TJPEGImage jpg;
  jpg.Assign(&b32);  // JPEG has no alpha
  TBitmap fromJpg;
  fromJpg.Assign(&jpg);
  EXPECT_EQ(fromJpg.PixelFormat(), pf24bit);
  ASSERT_EQ(fromJpg.Width(), 2);
  // This pixel had alpha 0 in the source and comes back opaque after passing through JPEG.
  EXPECT_EQ(fromJpg.RawPixel(1, 0) & 0xFF000000u, 0xFF000000u);

  // Loads the picture with alpha again, as png was left empty of alpha by the 24-bit copy above.
  png.Assign(&b32);
  TBitmap fromPng;
  fromPng.Assign(&png);
  EXPECT_EQ(fromPng.PixelFormat(), pf32bit);
  EXPECT_EQ(fromPng.RawPixel(0, 0), 0x80112233u);
  // A JPEG picture is not a PNG picture: the copy is refused as the graphic base refuses it.
  EXPECT_ANY_THROW(png.Assign(&jpg));
}

}  // namespace
}  // namespace platform
