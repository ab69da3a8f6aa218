// The 32-bit image control: scale modes, repaint and OnChange on bitmap changes, streaming defaults.
#include <gtest/gtest.h>

#include "ui/drawing/Resamplers.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/Image32.h"
#include "ui/vcl/Streaming.h"

namespace platform {
namespace {

// Checks a 40 by 30 image control on a shown form: where each scale mode puts the bitmap, what a
// new bitmap sets off, and what streaming writes. The application is a shared global, so the
// fixture resets it before building the form and again after destroying it. At takes coordinates
// within the control and reads the form's surface, which holds new pixels only after
// ProcessMessages has run the paint.
class Image32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().Reset();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 100, 80);
    image = new TImage32(form.get());
    image->SetParent(form.get());
    image->SetBounds(10, 10, 40, 30);
    image->SetColor(clBlack);
    form->ShowForm();
  }
  void TearDown() override {
    form.reset();
    Application().Reset();
  }
  TColor At(int x, int y) const { return form->Surface()->Pixel(image->Left() + x, image->Top() + y); }
  std::unique_ptr<TForm> form;
  TImage32* image = nullptr;
};

TEST_F(Image32Test, ScaleModesPlaceTheBitmap) {
  image->Bitmap().SetSize(20, 10);
  const struct {
    TScaleMode mode;
    TRect want;
  } cases[] = {
      {smNormal, {0, 0, 20, 10}},  {smStretch, {0, 0, 40, 30}},       {smScale, {0, 0, 30, 15}},
      {smOptimal, {0, 0, 20, 10}}, {smOptimalScaled, {0, 0, 40, 20}},
  };
  // Only smScale uses this factor: 20 x 10 becomes 30 x 15. smOptimalScaled takes the smaller of
  // 40 / 20 and 30 / 10, so 2, and gives 40 x 20.
  image->SetScale(1.5);
  for (const auto& c : cases) {
    image->SetScaleMode(c.mode);
    EXPECT_EQ(image->GetBitmapRect(), c.want) << int(c.mode);
  }
  // Wider than the control, so smOptimal now has to shrink: 40 / 80 = 0.5 gives 40 x 5.
  image->Bitmap().SetSize(80, 10);
  image->SetScaleMode(smOptimal);
  EXPECT_EQ(image->GetBitmapRect(), (TRect{0, 0, 40, 5}));
}

TEST_F(Image32Test, StretchedBitmapCoversTheControlAndNormalLeavesTheBackground) {
  TBitmap picture(4, 3);
  picture.Canvas().Brush().SetColor(RGB(0, 0, 200));
  picture.Canvas().FillRect({0, 0, 4, 3});
  int changes = 0;
  image->OnChange = [&](TObject*) { ++changes; };
  const int invalidated = image->InvalidateCount();
  image->SetBitmap(&picture);
  EXPECT_EQ(changes, 1);
  EXPECT_GT(image->InvalidateCount(), invalidated);
  Application().ProcessMessages();
  EXPECT_EQ(At(3, 2), RGB(0, 0, 200));
  EXPECT_EQ(At(4, 3), clBlack);
  image->SetScaleMode(smStretch);
  auto* resampler = new TKernelResampler(&image->Bitmap());
  resampler->SetKernelMode(kmTableNearest);
  resampler->SetTableSize(16);
  resampler->SetKernel(std::make_unique<TSplineKernel>());
  Application().ProcessMessages();
  // The first and last pixels of the control and one near the middle: a stretch that fell short at
  // the right or bottom edge would show black at (39, 29).
  for (TPoint p : {TPoint{0, 0}, TPoint{39, 29}, TPoint{20, 15}}) EXPECT_EQ(At(p.X, p.Y), RGB(0, 0, 200));
}

TEST_F(Image32Test, StreamingWritesOnlyWhatDiffersFromTheDefaults) {
  image->SetName("Image1");
  std::string text = WriteComponent(*image);
  EXPECT_EQ(text.find("ScaleMode"), std::string::npos) << text;
  image->SetScaleMode(smStretch);
  text = WriteComponent(*image);
  EXPECT_NE(text.find("ScaleMode = smStretch"), std::string::npos) << text;
  TImage32 back(nullptr);
  ReadComponent(back, text, "inline");
  EXPECT_EQ(back.ScaleMode(), smStretch);
  EXPECT_EQ(back.Scale(), 1.0);
}

}  // namespace
}  // namespace platform
