// Resource streams over the named resources, and pictures decoded from them.
#include <gtest/gtest.h>

#include "platform/resources/ResourceStream.h"
#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"
#include "ui/drawing/JpegImage.h"
#include "ui/drawing/PngCodec.h"
#include "ui/drawing/PngImage.h"

namespace platform {
namespace {

// A JPEG of 6 x 4 pixels registered once as raw data, and a PNG as a bitmap resource.
void RegisterTestPictures() {
  // The strings and the table are static because the entries keep raw pointers into the string
  // data; locals would die when the function returns. Both tests call this function, so the
  // pictures are encoded once but the same table is registered again.
  static const std::string jpeg = [] {
    TBitmap b(6, 4);
    b.Canvas().Brush().SetColor(RGB(0, 0, 255));
    b.Canvas().FillRect({0, 0, 6, 4});
    TJPEGImage j;
    j.Assign(&b);
    return j.SaveToData(95);
  }();
  // Two pixels in ARGB order: opaque red, then a fully transparent one.
  static const std::string png = EncodePng(2, 1, {0xFFFF0000u, 0x00000000u}, true);
  static const TResourceEntry entries[] = {
      {RT_RCDATA, "streamtest_jpeg", reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()},
      {RT_RCDATA, "streamtest_png", reinterpret_cast<const uint8_t*>(png.data()), png.size()},
  };
  RegisterResources(entries);
}

TEST(ResourceStreamTest, HoldsTheResourceBytesAndDecodesFromThem) {
  RegisterTestPictures();
  TResourceStream stream(HInstance, "STREAMTEST_JPEG", RT_RCDATA);  // names without regard to case
  EXPECT_EQ(stream.Position(), 0);
  EXPECT_EQ(stream.Size(), static_cast<int64_t>(FindResourceData(RT_RCDATA, "streamtest_jpeg").size()));
  TJPEGImage jpg;
  jpg.LoadFromStream(stream);
  EXPECT_EQ(jpg.Width(), 6);
  EXPECT_EQ(jpg.Height(), 4);
  TBitmap b;
  b.Assign(&jpg);
  const TColor c = b.Pixel(3, 2);
  // JPEG is lossy, so the blue fill is checked within a margin of the ends of the range, not for
  // exact values.
  EXPECT_LT(GetRValue(c), 8);
  EXPECT_GT(GetBValue(c), 247);
  // Decoding leaves the stream at its end, so a second load from it would need a rewind.
  EXPECT_EQ(stream.Position(), stream.Size());

  TResourceStream pngStream(HInstance, "streamtest_png", RT_RCDATA);
  TPngImage png;
  png.LoadFromStream(pngStream, "streamtest_png");
  EXPECT_EQ(png.PixelARGB(0, 0), 0xFFFF0000u);
}

TEST(ResourceStreamTest, MissingResourcesAndBadBytesAreNamed) {
  RegisterTestPictures();
  try {
    TResourceStream missing(HInstance, "nosuchpicture", RT_RCDATA);
    FAIL() << "a missing resource opened";
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource nosuchpicture not found");
  }
  // The name is registered, but only under RT_RCDATA; type and name must both match.
  EXPECT_THROW(TResourceStream(HInstance, "streamtest_jpeg", RT_BITMAP), EResNotFound);  // other type
  TResourceStream stream(HInstance, "streamtest_png", RT_RCDATA);
  TJPEGImage jpg;
  try {
    // The second argument is the name the error message has to carry.
    jpg.LoadFromStream(stream, "streamtest_png");
    FAIL() << "PNG bytes decoded as a JPEG";
  } catch (const EInputError& e) {
    EXPECT_NE(e.Message().find("streamtest_png"), std::string::npos);
  }
  // A failed load must leave the picture empty, not half filled.
  EXPECT_TRUE(jpg.Empty());
}

}  // namespace
}  // namespace platform
