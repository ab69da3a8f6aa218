// The picture holder (kinds by extension, change forwarding, failures that keep the old picture) and the
// image control (placement, transparency, repaint on change, its canvas, streaming defaults).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <typeinfo>

#include "ui/drawing/Bitmap.h"
#include "ui/drawing/JpegImage.h"
#include "ui/drawing/PngCodec.h"
#include "ui/drawing/PngImage.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/Image.h"
#include "ui/vcl/Streaming.h"

namespace platform {
namespace {

// Runs a picture holder and the image control built on it against small files written to a
// temporary folder. The picture tests count OnChange calls to tell whether a load, an edit or a
// failure was announced, and compare graphic pointers to tell a kept or copied graphic from a
// replaced one. The control tests extend the same fixture with a shown form, change the picture,
// let the application process its messages and then read pixels from the form's surface. Counters
// are attached or sampled just before the step under test, so earlier changes do not count.
class PictureTest : public ::testing::Test {
 protected:
  // The test's name and the process id keep tests that run at the same time out of each other's
  // folder, which TearDown deletes with all its content. The name is available this early because
  // the framework constructs the fixture anew for each running test.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("regsweep_image_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
       std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // A 2 x 1 PNG: opaque red, then fully transparent.
  std::string WritePng(const std::string& name) const {
    TPngImage png;
    png.LoadFromData(EncodePng(2, 1, {0xFFFF0000u, 0x00000000u}, true), "inline");
    png.SaveToFile(Path(name));
    return Path(name);
  }
  std::string WriteJpeg(const std::string& name) const {
    // Four pixels wide where the PNG has two, so the width alone also shows which file was loaded.
    TBitmap b(4, 3);
    TJPEGImage jpg;
    jpg.Assign(&b);
    jpg.SaveToFile(Path(name));
    return Path(name);
  }
  void WriteBytes(const std::string& name, const char* bytes) const {
    std::FILE* f = std::fopen(Path(name).c_str(), "wb");
    std::fputs(bytes, f);
    std::fclose(f);
  }
};

TEST_F(PictureTest, LoadChoosesTheKindByExtensionWithoutRegardToCase) {
  const std::string png = WritePng("a.png");
  const std::string jpg = WriteJpeg("b.jpg");
  std::filesystem::copy_file(png, Path("c.PNG"));
  std::filesystem::copy_file(jpg, Path("d.JPEG"));
  std::filesystem::copy_file(png, Path("e.bmp"));  // the platform's bitmaps are stored as PNG
  const struct {
    std::string file;
    // A reference is enough: type_info objects cannot be copied, and they live until the program
    // ends.
    const std::type_info& kind;
    int width;
  } cases[] = {
      {"a.png", typeid(TPngImage), 2},   {"b.jpg", typeid(TJPEGImage), 4}, {"c.PNG", typeid(TPngImage), 2},
      {"d.JPEG", typeid(TJPEGImage), 4}, {"e.bmp", typeid(TBitmap), 2},
  };
  for (const auto& c : cases) {
    TPicture picture;
    int changes = 0;
    // The sender must be the picture, not the graphic inside it, and one load must be announced
    // exactly once although it both creates and fills a graphic.
    picture.OnChange = [&](TObject* sender) {
      EXPECT_EQ(sender, &picture);
      ++changes;
    };
    picture.LoadFromFile(Path(c.file));
    ASSERT_NE(picture.Graphic(), nullptr) << c.file;
    EXPECT_EQ(typeid(*picture.Graphic()), c.kind) << c.file;
    EXPECT_EQ(picture.Width(), c.width) << c.file;
    EXPECT_EQ(changes, 1) << c.file;
  }
}

TEST_F(PictureTest, FailedLoadsKeepThePictureHeld) {
  TPicture picture;
  picture.LoadFromFile(WritePng("good.png"));
  // Kept to compare identity: after the failures the very same object must be held, not an equal
  // one loaded again.
  const TGraphic* held = picture.Graphic();
  int changes = 0;
  picture.OnChange = [&](TObject*) { ++changes; };
  WriteBytes("bad.png", "not a picture");
  try {
    picture.LoadFromFile(Path("bad.png"));
    FAIL() << "a corrupt file loaded";
  } catch (const EInputError& e) {
    EXPECT_NE(e.Message().find("bad.png"), std::string::npos);
  }
  EXPECT_THROW(picture.LoadFromFile(Path("missing.png")), EInputError);
  try {
    // This file is never created, so getting EInvalidGraphic instead of the EInputError of a
    // missing file shows that the extension is judged before the file is opened.
    picture.LoadFromFile(Path("notes.txt"));
    FAIL() << "an unknown extension loaded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), "Unknown picture file extension (.txt)");
  }
  // A dot in a folder name is no extension.
  EXPECT_THROW(picture.LoadFromFile((dir / "v1.2" / "noext").string()), EInvalidGraphic);
  EXPECT_EQ(picture.Graphic(), held);
  EXPECT_EQ(picture.Width(), 2);
  // A failed load must be silent too: a listener would otherwise repaint for a picture that did
  // not change.
  EXPECT_EQ(changes, 0);
}

TEST_F(PictureTest, ChangesOfTheHeldGraphicReachOnChange) {
  TPicture picture;
  int changes = 0;
  picture.OnChange = [&](TObject*) { ++changes; };
  TBitmap& b = picture.Bitmap();  // an empty picture becomes a bitmap: one change
  EXPECT_EQ(changes, 1);
  b.SetSize(3, 3);
  // How many notifications a resize sends is left open; the count is stored so that the drawing
  // below is measured from here.
  const int afterSize = changes;
  EXPECT_GT(afterSize, 1);
  b.Canvas().Brush().SetColor(clRed);
  b.Canvas().FillRect({0, 0, 3, 3});
  EXPECT_GT(changes, afterSize);
  // A picture that replaced its graphic no longer listens to the old one.
  TPicture copy;
  copy.Assign(&picture);
  ASSERT_NE(copy.Graphic(), picture.Graphic());
  // Emptying the source after the copy proves that the copy has a graphic of its own: its size and
  // its red pixel must survive.
  picture.SetGraphic(nullptr);
  EXPECT_EQ(picture.Graphic(), nullptr);
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(copy.Bitmap().Pixel(1, 1), clRed);
}

TEST_F(PictureTest, AssignCopiesAndRefusesForeignSources) {
  TPicture a;
  a.LoadFromFile(WritePng("p.png"));
  TPicture b;
  b.Assign(&a);
  ASSERT_NE(b.Graphic(), nullptr);
  EXPECT_NE(b.Graphic(), a.Graphic());
  // The cast holds only because Assign keeps the kind of the graphic, here a PNG; the value read
  // is alpha first, so opaque red.
  EXPECT_EQ(static_cast<TPngImage*>(b.Graphic())->PixelARGB(0, 0), 0xFFFF0000u);
  TPngImage png;
  png.Assign(&a);  // a picture hands its graphic to a graphic
  EXPECT_EQ(png.Width(), 2);
  // Assigning null is a valid way to empty a picture, unlike assigning an object that is no
  // picture or graphic, which throws.
  b.Assign(nullptr);
  EXPECT_EQ(b.Graphic(), nullptr);
  TFont font;
  EXPECT_THROW(b.Assign(&font), EConvertError);
}

// Adds a black form with an 8 x 6 image at (10, 10). SetUp makes the folder first and ends by
// processing messages, so the first paint is over before a test samples its counters; TearDown
// undoes this in reverse. At takes form coordinates here, so pixel (0, 0) of the image is At(10,
// 10).
class ImageTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    Application().Reset();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 60, 40);
    form->SetColor(clBlack);
    image = new TImage(form.get());
    image->SetParent(form.get());
    image->SetBounds(10, 10, 8, 6);
    form->ShowForm();
    Application().ProcessMessages();
  }
  void TearDown() override {
    // The form owns the image, so the raw image pointer is dead from here on.
    form.reset();
    Application().Reset();
    PictureTest::TearDown();
  }
  TColor At(int x, int y) const { return form->Surface()->Pixel(x, y); }
  std::unique_ptr<TForm> form;
  TImage* image = nullptr;
};

TEST_F(ImageTest, PngDrawsAtItsOwnSizeWithAlphaAndRepaintsOnChange) {
  const int before = image->InvalidateCount();
  image->Picture().LoadFromFile(WritePng("p.png"));
  EXPECT_GT(image->InvalidateCount(), before);
  Application().ProcessMessages();
  EXPECT_EQ(At(10, 10), clRed);
  EXPECT_EQ(At(11, 10), clBlack);  // transparent pixel
  EXPECT_EQ(At(12, 10), clBlack);
  image->SetCenter(true);  // (8 - 2) / 2, (6 - 1) / 2
  Application().ProcessMessages();
  // Halves are cut to whole pixels: (6 - 1) / 2 gives 2. The red pixel therefore moves from (10,
  // 10) to (10 + 3, 10 + 2).
  EXPECT_EQ(image->DestRect(), (TRect{3, 2, 5, 3}));
  EXPECT_EQ(At(13, 12), clRed);
}

TEST_F(ImageTest, DestRectFollowsStretchProportionalAndCenter) {
  TBitmap b(20, 10);
  image->Picture().SetGraphic(&b);
  // The bitmap is larger than the 8 x 6 control. Proportional scales by the smaller of 8 / 20 and
  // 6 / 10, so 0.4, to 8 x 4, and centring that adds (6 - 4) / 2 = 1 on top. Centring without
  // scaling gives negative offsets, (8 - 20) / 2 = -6 and (6 - 10) / 2 = -2, so the middle of the
  // bitmap shows.
  const struct {
    bool stretch, proportional, center;
    TRect want;
  } cases[] = {
      {false, false, false, {0, 0, 20, 10}}, {true, false, false, {0, 0, 8, 6}},    {false, true, false, {0, 0, 8, 4}},
      {false, true, true, {0, 1, 8, 5}},     {false, false, true, {-6, -2, 14, 8}},
  };
  for (const auto& c : cases) {
    image->SetStretch(c.stretch);
    image->SetProportional(c.proportional);
    image->SetCenter(c.center);
    EXPECT_EQ(image->DestRect(), c.want) << c.stretch << c.proportional << c.center;
  }
}

TEST_F(ImageTest, StretchedBitmapFillsAndTransparentLeavesItsColourOut) {
  TBitmap b(2, 2);
  b.SetPixel(0, 0, clLime);
  b.SetPixel(1, 0, clLime);
  b.SetPixel(0, 1, clWhite);  // bottom-left: the automatic transparent colour
  b.SetPixel(1, 1, clLime);
  image->Picture().SetGraphic(&b);
  image->SetStretch(true);
  Application().ProcessMessages();
  // Each bitmap pixel now covers 4 x 3 pixels of the control. (10, 15) is the control's
  // bottom-left corner and (17, 10) its top-right one.
  EXPECT_EQ(At(10, 15), clWhite);
  EXPECT_EQ(At(17, 10), clLime);
  EXPECT_NE(image->ControlStyle & csOpaque, 0u);
  image->SetTransparent(true);
  // A transparent image must drop csOpaque, since it no longer covers everything behind it.
  EXPECT_EQ(image->ControlStyle & csOpaque, 0u);
  // The whole form is repainted, not just the image: the background has to be drawn afresh for
  // black to replace the white left by the earlier paint.
  form->Repaint();
  EXPECT_EQ(At(10, 15), clBlack);
  EXPECT_EQ(At(17, 10), clLime);
}

TEST_F(ImageTest, CanvasMakesABitmapOfTheControlsSizeAndRefusesOtherKinds) {
  // The picture is still empty, so asking for the canvas creates a bitmap of the control's 8 x 6
  // as a side effect.
  TCanvas& canvas = image->Canvas();
  ASSERT_NE(dynamic_cast<TBitmap*>(image->Picture().Graphic()), nullptr);
  EXPECT_EQ(image->Picture().Width(), 8);
  EXPECT_EQ(image->Picture().Height(), 6);
  canvas.Brush().SetColor(clBlue);
  canvas.FillRect({0, 0, 2, 2});
  Application().ProcessMessages();
  EXPECT_EQ(At(11, 11), clBlue);
  // The right and bottom edges of a rectangle are not filled, so (2, 2) of the bitmap keeps the
  // white it was created with.
  EXPECT_EQ(At(12, 12), clWhite);
  image->Picture().LoadFromFile(WritePng("p.png"));
  try {
    image->Canvas();
    FAIL() << "a PNG gave a canvas";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "Can only modify an image if it contains a bitmap");
  }
}

TEST_F(ImageTest, AutoSizeTakesThePicturesSize) {
  // Set while the picture is empty, so the resize has to come from the later load: 8 x 6 becomes 2
  // x 1 and the position stays.
  image->SetAutoSize(true);
  image->Picture().LoadFromFile(WritePng("p.png"));
  EXPECT_EQ(image->Width(), 2);
  EXPECT_EQ(image->Height(), 1);
  EXPECT_EQ(image->Left(), 10);
}

TEST_F(ImageTest, StreamingWritesOnlyWhatDiffersFromTheDefaults) {
  TImage fresh(nullptr);
  EXPECT_EQ(fresh.Width(), 105);
  EXPECT_EQ(fresh.Height(), 105);
  image->SetName("Image1");
  image->SetStretch(true);
  image->SetTransparent(true);
  const std::string text = WriteComponent(*image);
  EXPECT_NE(text.find("Stretch = True"), std::string::npos) << text;
  EXPECT_NE(text.find("Transparent = True"), std::string::npos) << text;
  // Properties still at their defaults must be absent from the text; the reader below gets them
  // from its own construction instead.
  EXPECT_EQ(text.find("Center"), std::string::npos) << text;
  EXPECT_EQ(text.find("AutoSize"), std::string::npos) << text;
  TImage back(nullptr);
  ReadComponent(back, text, "inline");
  EXPECT_TRUE(back.Stretch());
  EXPECT_TRUE(back.Transparent());
  EXPECT_FALSE(back.Center());
}

}  // namespace
}  // namespace platform
