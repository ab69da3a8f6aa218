// Pixels of the image button: the face picture of each state, the parent's background behind a transparent
// button (and not while hot), the icon, the caption lines where their fonts and spacing put them, and the
// disabled double caption. Each state is also rendered to a PNG file in the build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ImageButtonTestSupport.h"
#include "controls/ImageButton.h"
#include "controls/ImageButtonWinCtrl.h"
#include "ui/drawing/Canvas.h"
#include "ui/vcl/InputDriver.h"

namespace controls {
namespace {

using namespace platform;
using testing::SolidPng;

constexpr uint32_t kUp = 0xFF00C000, kHot = 0xFFFFFF00, kDown = 0xFF0000C0, kDisabled = 0xFF808080;

// The colour a 0xAARRGGBB pixel gives over an opaque colour.
TColor Blend(uint32_t argb, TColor under) {
  const uint32_t a = argb >> 24;
  auto mix = [&](uint32_t s, uint32_t d) { return static_cast<uint8_t>((s * a + d * (255 - a) + 127) / 255); };
  return RGB(mix((argb >> 16) & 0xFF, GetRValue(static_cast<uint32_t>(under))),
             mix((argb >> 8) & 0xFF, GetGValue(static_cast<uint32_t>(under))),
             mix(argb & 0xFF, GetBValue(static_cast<uint32_t>(under))));
}

// A graphic control that fills itself with a half-transparent picture.
class TShade : public TGraphicControl {
 public:
  TShade(TComponent* owner, uint32_t argb) : TGraphicControl(owner), FPng(SolidPng(40, 40, argb)) {}

 protected:
  void Paint() override { Canvas().Draw(0, 0, *FPng); }

 private:
  std::unique_ptr<TPNGObject> FPng;
};

class ImageButtonPaintTest : public testing::FormTest {
 protected:
  TQORImageBtn* AddButton(TWinControl* parent, int left, int top, int width = 80) {
    auto* b = new TQORImageBtn(form.get());
    b->SetParent(parent);
    b->SetBounds(left, top, width, 30);
    return b;
  }
  void SetFaces(TQORImageBtn& b, int w = 80) {
    const uint32_t faces[] = {kDisabled, kDown, kHot, kUp};
    for (int i = 0; i < 4; ++i) b.PngObjects().SetPng(i, SolidPng(w, 30, faces[i]).get());
  }
  // Pixels of the form's surface under the button that differ from the reference, with the first one.
  std::string Mismatches(const TQORImageBtn& b, TBitmap& reference) {
    Application().ProcessMessages();
    int count = 0;
    std::string first;
    for (int y = 0; y < reference.Height(); ++y)
      for (int x = 0; x < reference.Width(); ++x)
        if (form->Surface()->Pixel(b.Left() + x, b.Top() + y) != reference.Pixel(x, y) && count++ == 0)
          first = " first at " + std::to_string(x) + "," + std::to_string(y);
    return count == 0 ? "" : std::to_string(count) + " pixels differ" + first;
  }
  void SaveSurface(const std::string& name) {
    Application().ProcessMessages();
    const auto dir = std::filesystem::path(REGSWEEP_BINARY_DIR) / "test-renders" / "imagebutton";
    std::filesystem::create_directories(dir);
    form->Surface()->SaveToFile((dir / (name + ".png")).string());
  }
};

// A reference picture of a caption: the background, then each line drawn where the button places it.
struct TLine {
  std::string Text;
  int X, Y;
  bool Bold;
  TColor Color = clBlack;
};
std::unique_ptr<TBitmap> Reference(int w, int h, TColor background, const std::vector<TLine>& lines) {
  auto bmp = std::make_unique<TBitmap>(w, h);
  TCanvas& c = bmp->Canvas();
  c.Brush().SetColor(background);
  c.FillRect({0, 0, w, h});
  c.Brush().SetStyle(bsClear);
  for (const auto& l : lines) {
    c.Font().SetStyle(l.Bold ? fsBold : 0);
    c.Font().SetColor(l.Color);
    c.TextOut(l.X, l.Y, l.Text);
  }
  return bmp;
}

TEST_F(ImageButtonPaintTest, FacePictureFollowsTheState) {
  TQORImageBtn* b = AddButton(form.get(), 10, 10);
  SetFaces(*b);
  Show();
  TInputDriver in(*form);
  EXPECT_EQ(At(50, 25), PixelToColor(kUp));
  in.MoveTo(50, 25);
  EXPECT_EQ(At(50, 25), PixelToColor(kHot));
  in.Press();
  EXPECT_EQ(At(50, 25), PixelToColor(kDown));
  in.MoveTo(50, 60);  // pressed, tracked outside: up (the mouse left the button)
  EXPECT_EQ(At(50, 25), PixelToColor(kUp));
  in.Release();
  b->SetGroupIndex(1);
  b->SetDown(true);
  EXPECT_EQ(At(50, 25), PixelToColor(kDown));
  b->SetEnabled(false);
  EXPECT_EQ(At(50, 25), PixelToColor(kDisabled));
}

TEST_F(ImageButtonPaintTest, AGroupedButtonPutDownBeforeItHasAParentShowsDown) {
  // Each in a group of its own, side by side.
  const struct {
    const char* Name;
    std::function<void(TQORImageBtn&)> PutDown;
  } cases[] = {
      {"down", [](TQORImageBtn& b) { b.SetDown(true); }},
      {"down, then moved to another group",
       [](TQORImageBtn& b) {
         b.SetDown(true);
         b.SetGroupIndex(7);
       }},
  };
  std::vector<TQORImageBtn*> buttons;
  int group = 1;
  for (const auto& c : cases) {
    auto* b = new TQORImageBtn(form.get());
    SetFaces(*b);
    b->SetGroupIndex(group++);
    c.PutDown(*b);
    buttons.push_back(b);
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->SetParent(form.get());
    buttons[i]->SetBounds(10 + 90 * static_cast<int>(i), 10, 80, 30);
  }
  Show();
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_TRUE(buttons[i]->Down()) << cases[i].Name;
    EXPECT_EQ(buttons[i]->ButtonState(), 3) << cases[i].Name;
    EXPECT_EQ(At(50 + 90 * static_cast<int>(i), 25), PixelToColor(kDown)) << cases[i].Name;
  }
}

TEST_F(ImageButtonPaintTest, EmptyPicturesDrawNothing) {
  AddButton(form.get(), 10, 10);
  Show();
  EXPECT_EQ(At(50, 25), clWhite);  // the form's background, copied behind the button
}

TEST_F(ImageButtonPaintTest, TransparentButtonShowsTheParentAndItsGraphicChildrenOnce) {
  auto* panel = new TWinCtrl(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(0, 0, 300, 120);
  panel->SetColor(clRed);
  const uint32_t shade = 0x800000FF;  // half-transparent blue
  auto* child = new TShade(form.get(), shade);
  child->SetParent(panel);
  child->SetBounds(20, 20, 40, 40);
  TQORImageBtn* b = AddButton(panel, 10, 10);
  auto up = std::make_unique<TPNGObject>();
  std::vector<uint32_t> px(80 * 30, 0x00000000);  // left half clear, right half half-transparent white
  for (int y = 0; y < 30; ++y)
    for (int x = 40; x < 80; ++x) px[static_cast<size_t>(y) * 80 + x] = 0x80FFFFFF;
  up->LoadFromData(EncodePng(80, 30, px, true), "up");
  b->PngObjects().SetPng(3, up.get());
  Show();
  EXPECT_EQ(At(15, 15), clRed);                     // the panel's background, not the button's colour
  EXPECT_EQ(At(30, 30), Blend(shade, clRed));       // the panel's graphic child, blended once
  EXPECT_EQ(At(70, 15), Blend(0x80FFFFFF, clRed));  // the picture over the panel
  EXPECT_EQ(At(55, 30), Blend(0x80FFFFFF, Blend(shade, clRed)));
  SaveSurface("transparent-over-panel");
}

TEST_F(ImageButtonPaintTest, HotOrOpaqueButtonDrawsOverWhatTheCanvasHeld) {
  form->SetColor(clRed);
  TQORImageBtn* b = AddButton(form.get(), 10, 10);
  b->PngObjects().SetPng(2, SolidPng(80, 30, 0x80FFFFFF).get());
  b->PngObjects().SetPng(3, SolidPng(80, 30, 0x80FFFFFF).get());
  Show();
  const TColor face = ColorToRGB(clBtnFace);  // the button's own background
  EXPECT_EQ(At(50, 25), Blend(0x80FFFFFF, clRed));
  TInputDriver in(*form);
  in.MoveTo(50, 25);
  EXPECT_EQ(At(50, 25), Blend(0x80FFFFFF, face));
  in.MoveTo(200, 100);
  EXPECT_EQ(At(50, 25), Blend(0x80FFFFFF, clRed));
  b->SetTransparent(false);
  b->Invalidate();
  EXPECT_EQ(At(50, 25), Blend(0x80FFFFFF, face));
}

// x / 2 to the nearest integer, an odd x going to the even neighbour.
int HalfToEven(int x) {
  if (x % 2 == 0) return x / 2;
  const int down = (x - 1) / 2;
  return down % 2 == 0 ? down : down + 1;
}

struct TCaptionCase {
  const char* Name;
  std::string Caption;
  int TopMargin;
  bool AlignCenter;
  std::vector<TLine> Lines;  // where the lines must land
};

TEST_F(ImageButtonPaintTest, CaptionLinesLandWhereTheMarginsAndSpacingPutThem) {
  // The default font is 13 pixels high; two lines with spacing 4 on a 30-pixel button start at
  // half(30 - 26 - 4) = 0 and 17; without an icon the caption starts 2 x 48 + 3 = 99 from the left.
  TBitmap probe(1, 1);
  ASSERT_EQ(probe.Canvas().TextHeight("A"), 13);
  probe.Canvas().Font().SetStyle(fsBold);
  const int wScan = probe.Canvas().TextWidth("Scan");
  probe.Canvas().Font().SetStyle(0);
  const int wNow = probe.Canvas().TextWidth("registry now");
  const TCaptionCase cases[] = {
      {"two lines centred vertically",
       "Scan\r\nregistry now",
       -1,
       false,
       {{"Scan", 99, 0, true}, {"registry now", 99, 17, false}}},
      {"one line", "Scan", -1, false, {{"Scan", 99, 8, true}}},  // half(17): 8.5 goes to the even 8
      {"top margin", "Scan\nregistry now", 5, false, {{"Scan", 99, 5, true}, {"registry now", 99, 22, false}}},
      {"centred",
       "Scan\rregistry now",
       -1,
       true,
       {{"Scan", HalfToEven(200 - wScan), 0, true}, {"registry now", HalfToEven(200 - wNow), 17, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TQORImageBtn* b = AddButton(form.get(), 10, 10, 200);
    b->SetCaption(c.Caption);
    b->SetCaptionTopMargin(c.TopMargin);
    b->SetAlignCenter(c.AlignCenter);
    Show();
    EXPECT_EQ(Mismatches(*b, *Reference(200, 30, clWhite, c.Lines)), "");
    delete b;
  }
}

TEST_F(ImageButtonPaintTest, SecondLinesTakeTheSecondFontAndColour) {
  TQORImageBtn* b = AddButton(form.get(), 10, 10, 200);
  b->SetCaption("Scan\nnow");
  b->SetCaptionFirstLineBold(false);
  b->SetCaptionSecondLineBold(true);
  b->SetFontColor2(clBlue);
  b->SetSpacing(0);
  b->SetCaptionTopMargin(0);
  Show();
  EXPECT_EQ(Mismatches(*b, *Reference(200, 30, clWhite, {{"Scan", 99, 0, false}, {"now", 99, 13, true, clBlue}})), "");
  // A larger second font: the line keeps its place, its glyphs grow.
  b->SetFontSize2(14);
  Application().ProcessMessages();
  auto small = Reference(200, 30, clWhite, {{"Scan", 99, 0, false}, {"now", 99, 13, true, clBlue}});
  EXPECT_NE(Mismatches(*b, *small), "");
}

TEST_F(ImageButtonPaintTest, IconSitsAfterTheCaptionMarginAndMovesTheCaption) {
  TQORImageBtn* b = AddButton(form.get(), 10, 10, 200);
  b->PngObjects().SetPng(4, SolidPng(16, 16, 0xFFFF0000).get());
  b->SetCaption("Go");
  Show();
  // The icon at x 48 + 3 = 51, y half(30 - 16) = 7; the caption at 16 + 96 + 3 = 115, y half(17) = 8.
  auto ref = Reference(200, 30, clWhite, {{"Go", 115, 8, true}});
  ref->Canvas().Brush().SetColor(clRed);
  ref->Canvas().FillRect({51, 7, 67, 23});
  EXPECT_EQ(Mismatches(*b, *ref), "");
}

TEST_F(ImageButtonPaintTest, DisabledCaptionIsDrawnTwiceInHighlightAndShadow) {
  TQORImageBtn* b = AddButton(form.get(), 10, 10, 200);
  b->SetTransparent(false);
  b->SetCaption("Scan\nnow");
  b->SetEnabled(false);
  Show();
  const TColor face = ColorToRGB(clBtnFace), light = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow);
  auto ref = Reference(200, 30, face,
                       {{"Scan", 100, 1, true, light},
                        {"Scan", 99, 0, true, shadow},
                        {"now", 100, 18, false, light},
                        {"now", 99, 17, false, shadow}});
  EXPECT_EQ(Mismatches(*b, *ref), "");
}

// A parent whose own painting asks its children to paint into the same context.
class TEagerParent : public TWinCtrl {
 public:
  using TWinCtrl::TWinCtrl;
  void WMPaint(TMessage& m) override {
    TWinCtrl::WMPaint(m);
    ++Paints;
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->Perform(WM_PAINT, m.WParam, 0);
  }
  int Paints = 0;
};

TEST_F(ImageButtonPaintTest, PaintingDoesNotReenter) {
  auto* parent = new TEagerParent(form.get());
  parent->SetParent(form.get());
  parent->SetBounds(0, 0, 300, 120);
  parent->SetColor(clWhite);
  TQORImageBtn* b = AddButton(parent, 10, 10, 140);
  b->PngObjects().SetPng(3, SolidPng(40, 30, kUp).get());
  b->SetCaption("Go");
  Show();
  EXPECT_GT(parent->Paints, 1);  // once for itself, once behind the button
  EXPECT_FALSE(b->Painting());
  // The inner request left the button's canvas bound: the picture and the caption were drawn.
  EXPECT_EQ(At(15, 15), PixelToColor(kUp));
  auto ref = Reference(140, 30, clWhite, {{"Go", 99, 8, true}});
  ref->Canvas().Brush().SetColor(PixelToColor(kUp));
  ref->Canvas().FillRect({0, 0, 40, 30});
  EXPECT_EQ(Mismatches(*b, *ref), "");
}

TEST_F(ImageButtonPaintTest, RendersEachStateToPng) {
  form->SetColor(RGB(0x20, 0x40, 0x60));
  TQORImageBtn* b = AddButton(form.get(), 20, 40, 220);
  b->SetCaption("Scan registry\nFind broken entries");
  b->SetCaptionLeftMargin(8);
  const uint32_t faces[] = {0xA0A0A0A0, 0xE0203080, 0xC0FFE080, 0xC0FFFFFF};
  for (int i = 0; i < 4; ++i) {
    std::vector<uint32_t> px(220 * 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 220; ++x) {
        const bool corner = (x < 3 || x > 216) && (y < 3 || y > 26);
        px[static_cast<size_t>(y) * 220 + x] = corner ? 0 : faces[i] - static_cast<uint32_t>(y * 2);
      }
    auto png = std::make_unique<TPNGObject>();
    png->LoadFromData(EncodePng(220, 30, px, true), "face");
    b->PngObjects().SetPng(i, png.get());
  }
  b->PngObjects().SetPng(4, SolidPng(20, 20, 0xFFD04020).get());
  Show();
  TInputDriver in(*form);
  const std::vector<std::pair<const char*, std::function<void()>>> states = {
      {"up", [] {}},
      {"hot", [&] { in.MoveTo(100, 50); }},
      {"pressed", [&] { in.Press(); }},
      {"disabled",
       [&] {
         in.Release();
         in.MoveTo(5, 5);
         b->SetEnabled(false);
       }},
  };
  std::vector<TColor> seen;
  for (const auto& [name, enter] : states) {
    enter();
    SaveSurface(std::string("state-") + name);
    seen.push_back(At(200, 50));
  }
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << states[i].first;
}

}  // namespace
}  // namespace controls
