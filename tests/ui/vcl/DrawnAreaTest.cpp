// What a display is told to show: the areas invalidated, painted and drawn outside a paint, and that a
// paint covers only what was invalidated.
#include <gtest/gtest.h>

#include <vector>

#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"

namespace platform {
namespace {

class Block : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  TColor Fill = clRed;
  // Draws at once, as a control drawing on its own does.
  void DrawNow() {
    if (auto dc = MakeDC(false)) dc->FillRect({0, 0, 2, 2}, static_cast<COLORREF>(ColorToRGB(clLime)));
  }

 protected:
  void Paint() override {
    Canvas().Brush().SetColor(Fill);
    Canvas().FillRect(ClientRect());
  }
};

class DrawnAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().Reset();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 100, 60);
    a = new Block(form.get());
    a->SetParent(form.get());
    a->SetBounds(10, 10, 20, 20);
    b = new Block(form.get());
    b->SetParent(form.get());
    b->SetBounds(50, 10, 20, 20);
    Application().OnWindowDrawn = [this](TWinControl& w, const TRect& r) {
      if (&w == form.get()) drawn.push_back(r);
    };
    form->ShowForm();
    Application().ProcessMessages();
    drawn.clear();
  }
  void TearDown() override {
    Application().OnWindowDrawn = nullptr;
    form.reset();
    Application().Reset();
  }
  std::unique_ptr<TForm> form;
  Block* a = nullptr;
  Block* b = nullptr;
  std::vector<TRect> drawn;
};

TEST_F(DrawnAreaTest, InvalidatingAControlPaintsAndTellsOnlyItsArea) {
  // b changes colour without asking for a paint; invalidating a must leave b's old pixels alone.
  b->Fill = clBlue;
  a->Fill = clYellow;
  a->Invalidate();
  Application().ProcessMessages();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], (TRect{10, 10, 30, 30}));
  EXPECT_EQ(form->Surface()->Pixel(15, 15), clYellow);
  EXPECT_EQ(form->Surface()->Pixel(55, 15), clRed);
}

TEST_F(DrawnAreaTest, TwoInvalidatedControlsPaintTheirUnionOnce) {
  a->Invalidate();
  b->Invalidate();
  Application().ProcessMessages();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], (TRect{10, 10, 70, 30}));
}

TEST_F(DrawnAreaTest, TheWholeWindowInvalidatedPaintsItAll) {
  a->Invalidate();
  form->Invalidate();
  Application().ProcessMessages();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], (TRect{0, 0, 100, 60}));
}

TEST_F(DrawnAreaTest, RepaintAndDrawingOutsideAPaintAreTold) {
  a->Repaint();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], (TRect{10, 10, 30, 30}));
  b->DrawNow();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1], (TRect{50, 10, 70, 30}));
  EXPECT_EQ(form->Surface()->Pixel(50, 10), clLime);
}

}  // namespace
}  // namespace platform
