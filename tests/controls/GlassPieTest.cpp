// The glass pie chart's model: slices and their collection, the percent error, construction, and what
// redraws the chart (and what does not).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/GlassPie.h"
#include "ui/drawing/Resamplers.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/Streaming.h"

namespace controls {
namespace {

using namespace platform;

// Checks the pie chart's model and the moments at which it is drawn, mostly on a chart with no
// window. A slice change goes from the item to its collection, which notifies its listener; at run
// time the drawing then stays as it was until UpdateBitmap or showing the form, while at design
// time it is redrawn at once. The chart's own properties redraw by themselves, but only when the
// value really changes. The application object is shared by the tests, so the fixture resets it
// before and after each one.
class GlassPieTest : public ::testing::Test {
 protected:
  void SetUp() override { Application().Reset(); }
  void TearDown() override { Application().Reset(); }
};

TEST_F(GlassPieTest, ConstructionSetsUpTheChartAndItsScaling) {
  TGlassPie pie(nullptr);
  EXPECT_EQ(pie.Width(), 200);
  EXPECT_EQ(pie.Height(), 180);
  EXPECT_EQ(pie.ScaleMode(), smStretch);
  EXPECT_EQ(pie.BaseColor(), clAqua);
  EXPECT_EQ(pie.DarkBaseColor(), 0x7F7F00);
  EXPECT_EQ(pie.Transparency(), 25);
  EXPECT_EQ(pie.FanShaped().Count(), 0);
  EXPECT_EQ(pie.FanShaped().GetOwner(), &pie);
  EXPECT_EQ(pie.PieBitmap().Width(), 402);
  EXPECT_EQ(pie.PieBitmap().Height(), 362);
  EXPECT_EQ(pie.Background().Width(), 400);
  EXPECT_EQ(pie.Background().Height(), 360);
  // The cast gives null for another kind of resampler, so the fatal assertion has to come before
  // the pointer is used.
  auto* resampler = dynamic_cast<TKernelResampler*>(pie.Bitmap().Resampler());
  ASSERT_NE(resampler, nullptr);
  EXPECT_EQ(resampler->KernelMode(), kmTableNearest);
  EXPECT_EQ(resampler->TableSize(), 16);
  EXPECT_NE(dynamic_cast<TSplineKernel*>(&resampler->Kernel()), nullptr);
  // Nothing is drawn until something asks for the chart.
  EXPECT_TRUE(pie.Bitmap().Empty());
}

TEST_F(GlassPieTest, SlicesKeepADarkerSideColour) {
  TGlassPie pie(nullptr);
  TFanShapedItem* item = pie.FanShaped().Add();
  EXPECT_EQ(item->Color(), clGreen);
  EXPECT_EQ(item->DarkColor(), 0x004000);
  EXPECT_EQ(item->Percent(), 0);
  struct Case {
    TColor Color, Dark;
  };
  // Each channel is halved and truncated: 201, 3, 100 gives 100, 1, 50. A system colour such as
  // clBtnFace is turned into RGB before halving, while Color still returns the symbolic value.
  const Case cases[] = {
      {clWhite, 0x7F7F7F}, {RGB(201, 3, 100), RGB(100, 1, 50)}, {clBtnFace, HalfColor(ColorToRGB(clBtnFace))}};
  for (const Case& c : cases) {
    item->SetColor(c.Color);
    EXPECT_EQ(item->Color(), c.Color);
    EXPECT_EQ(item->DarkColor(), c.Dark) << std::hex << c.Color;
  }
  EXPECT_EQ(pie.FanShaped().Items(0), item);
}

TEST_F(GlassPieTest, PercentOutsideTheOpenRangeRaisesAndKeepsTheOldValue) {
  TGlassPie pie(nullptr);
  TFanShapedItem* item = pie.FanShaped().Add();
  item->SetPercent(12.5);
  struct Case {
    double Value;
    const char* Message;
  };
  // Both ends of the range are refused themselves, and the message rounds the value to two
  // decimals, so 250.126 reads 250.13.
  const Case cases[] = {{0, "Percent error: 0.00"},
                        {100, "Percent error: 100.00"},
                        {-3.5, "Percent error: -3.50"},
                        {250.126, "Percent error: 250.13"}};
  for (const Case& c : cases) {
    try {
      item->SetPercent(c.Value);
      ADD_FAILURE() << "no exception for " << c.Value;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    // A refused value must leave the slice as it was, so 12.5 survives every case.
    EXPECT_EQ(item->Percent(), 12.5);
  }
  item->SetPercent(0.001);
  item->SetPercent(99.999);
  EXPECT_EQ(item->Percent(), 99.999);
}

TEST_F(GlassPieTest, ChangesReachTheCollectionsNotification) {
  TGlassPie pie(nullptr);
  int updates = 0;
  TObject* from = nullptr;
  pie.FanShaped().FOnUpdate = [&](TObject* sender) {
    ++updates;
    from = sender;
  };
  TFanShapedItem* item = pie.FanShaped().Add();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(from, &pie.FanShaped());
  item->SetPercent(10);
  item->SetPercent(10);
  item->SetColor(clRed);
  item->SetColor(clRed);
  // One update each for Add, the first SetPercent and the first SetColor; repeating the same value
  // notifies nobody.
  EXPECT_EQ(updates, 3);
}

TEST_F(GlassPieTest, SetFanShapedCopiesEverySlice) {
  TGlassPie source(nullptr), dest(nullptr);
  TFanShapedItem* a = source.FanShaped().Add();
  a->SetColor(clRed);
  a->SetPercent(30);
  source.FanShaped().Add()->SetPercent(45.5);
  dest.FanShaped().Add()->SetPercent(5);
  dest.SetFanShaped(source.FanShaped());
  // The slice of 5 that dest had before is gone: the copy replaces the list and does not append to
  // it.
  ASSERT_EQ(dest.FanShaped().Count(), 2);
  EXPECT_EQ(dest.FanShaped().Items(0)->Color(), clRed);
  EXPECT_EQ(dest.FanShaped().Items(0)->DarkColor(), 0x00007F);
  EXPECT_EQ(dest.FanShaped().Items(0)->Percent(), 30);
  EXPECT_EQ(dest.FanShaped().Items(1)->Percent(), 45.5);
  // The slices are copies, so each chart keeps items of its own.
  EXPECT_NE(dest.FanShaped().Items(0), a);
}

TEST_F(GlassPieTest, RunTimeSliceChangesWaitForUpdateBitmap) {
  TGlassPie pie(nullptr);
  TFanShapedItem* item = pie.FanShaped().Add();
  item->SetPercent(40);
  pie.UpdateBitmap();
  // Copies of the pixels, not references, so that they still hold the old picture after a redraw.
  const std::vector<uint32_t> before = pie.PieBitmap().Bits();
  const std::vector<TColor32> shown = pie.Bitmap().Bits();
  item->SetPercent(70);
  item->SetColor(clRed);
  pie.FanShaped().Add()->SetPercent(10);
  EXPECT_EQ(pie.PieBitmap().Bits(), before);
  EXPECT_EQ(pie.Bitmap().Bits(), shown);
  pie.UpdateBitmap();
  EXPECT_NE(pie.PieBitmap().Bits(), before);
  EXPECT_NE(pie.Bitmap().Bits(), shown);
}

TEST_F(GlassPieTest, DesignTimeSliceChangesRedrawAtOnce) {
  TGlassPie pie(nullptr);
  // Set before the first Add, because that call alone must already draw the chart.
  pie.SetDesigning(true);
  TFanShapedItem* item = pie.FanShaped().Add();
  EXPECT_FALSE(pie.Bitmap().Empty());
  const std::vector<uint32_t> before = pie.PieBitmap().Bits();
  item->SetPercent(40);
  EXPECT_NE(pie.PieBitmap().Bits(), before);
}

TEST_F(GlassPieTest, PropertiesRedrawOnlyWhenTheyChange) {
  TGlassPie pie(nullptr);
  int shown = 0;
  pie.OnChange = [&](TObject*) { ++shown; };
  pie.SetBaseColor(clAqua);
  pie.SetTransparency(25);
  EXPECT_EQ(shown, 0);
  pie.SetBaseColor(clYellow);
  EXPECT_EQ(pie.DarkBaseColor(), 0x007F7F);
  EXPECT_EQ(shown, 1);
  pie.SetTransparency(60);
  EXPECT_EQ(shown, 2);
  // 200 is cut to 100, which still differs from 60 and so counts as the third redraw; the new
  // control colour below is the fourth.
  pie.SetTransparency(200);  // beyond the range: the most there is
  EXPECT_EQ(pie.Transparency(), 100);
  pie.SetColor(clWhite);
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(pie.PieBitmap().Pixel(0, 0), clWhite);
}

TEST_F(GlassPieTest, ShowingTheChartDrawsIt) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  auto* pie = new TGlassPie(&form);
  pie->SetParent(&form);
  pie->FanShaped().Add()->SetPercent(30);
  EXPECT_TRUE(pie->Bitmap().Empty());
  form.ShowForm();
  EXPECT_FALSE(pie->Bitmap().Empty());
  // The bitmap has the drawing's own width of 402, not the control's 200; stretching happens only
  // on display.
  EXPECT_EQ(pie->Bitmap().Width(), 402);
}

TEST_F(GlassPieTest, StreamingWritesChangedProperties) {
  TGlassPie pie(nullptr);
  pie.SetName("Pie1");
  std::string text = WriteComponent(pie);
  // Values equal to those set at construction are left out of the text, so neither clAqua nor
  // smStretch is written.
  EXPECT_EQ(text.find("BaseColor"), std::string::npos) << text;
  EXPECT_EQ(text.find("ScaleMode"), std::string::npos) << text;
  pie.SetBaseColor(clRed);
  pie.SetTransparency(40);
  text = WriteComponent(pie);
  EXPECT_NE(text.find("BaseColor = clRed"), std::string::npos) << text;
  EXPECT_NE(text.find("Transparency = 40"), std::string::npos) << text;
}

}  // namespace
}  // namespace controls
