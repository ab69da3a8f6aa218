// The gallery's image buttons: a button in each state, a group with one button down and a centred caption,
// on face and icon pictures drawn here (rounded, shaded, with soft transparent edges).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/GalleryDressing.h"
#include "cli/GalleryPictures.h"
#include "cli/GalleryStage.h"
#include "controls/QORImageBtn.h"
#include "ui/drawing/PngCodec.h"
#include "ui/drawing/PngImage.h"

namespace cli {
namespace {

using namespace controls;
using namespace platform;

// Paints button faces and an icon in memory and photographs image buttons that wear them. Distance
// functions give each pixel a colour and a coverage, Picture sends the pixels through the PNG
// encoder and loader, and DressImageButton puts the results on a button. Each shot builds its own
// stage, sets up its buttons, shows the stage, plays the mouse input and only then takes the
// snapshot. ImageButtonPictures just lists the shots; the drawing happens when a picture's Render
// is called.
constexpr int kFaceWidth = 220, kFaceHeight = 34, kIconSize = 24;
constexpr TColor kBackground = RGB(0x2C, 0x4A, 0x68);

struct TFaceColors {
  uint32_t Top, Bottom, Edge;  // 0xRRGGBB
  uint8_t Alpha;
};
// Indexed as the picture set: disabled, down, hot, up.
constexpr TFaceColors kFaces[] = {
    {0xD8D8D8, 0xB0B0B0, 0x909090, 0xB0},
    {0x7FA6D6, 0x4A78B4, 0x2A4E80, 0xFF},
    {0xFFF4D0, 0xF4CE70, 0xB08A30, 0xFF},
    {0xF8F8F8, 0xD4DCE6, 0x8A98AA, 0xFF},
};

// Blends each channel on its own, a at t = 0 and b at t = 1: 0xF8F8F8 and 0xD4DCE6 at 0.5 give
// 0xE6EAEF. t must stay within 0 to 1, or a channel could spill into its neighbour.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  auto ch = [&](int shift) {
    const double v = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
    return static_cast<uint32_t>(std::lround(v)) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}
// The colour is stored unmultiplied under the alpha byte. The clamp lets callers pass a raw edge
// distance, which runs far outside 0 to 1 away from the edge.
uint32_t WithAlpha(uint32_t rgb, double alpha) {
  return static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)) << 24 | (rgb & 0xFFFFFF);
}

// Signed distance of a pixel centre to a rounded rectangle's outline (negative inside).
double RoundedRectDistance(int x, int y, int w, int h, double radius) {
  // qx and qy are measured from an inner rectangle, radius smaller on each side. On a 220 x 34
  // face with radius 7, pixel (110, 0) has qy = 6.5 and comes out at -0.5, just inside; pixel (0,
  // 0) has 6.5 in both and lies about 2.2 outside.
  const double qx = std::abs(x + 0.5 - w / 2.0) - (w / 2.0 - radius);
  const double qy = std::abs(y + 0.5 - h / 2.0) - (h / 2.0 - radius);
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}
// Distance of a point to the segment from (ax, ay) to (bx, by).
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  // Clamping makes points past an end measure to that end, which rounds the handle's tips. The
  // ends must differ, or this divides by zero.
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

std::unique_ptr<TPNGObject> Picture(int w, int h, const std::vector<uint32_t>& argb, const char* name) {
  auto png = std::make_unique<TPNGObject>();
  png->LoadFromData(EncodePng(w, h, argb, true), name);
  return png;
}

// A rounded face shaded from top to bottom with a darker rim.
std::unique_ptr<TPNGObject> Face(const TFaceColors& c) {
  std::vector<uint32_t> px(static_cast<size_t>(kFaceWidth) * kFaceHeight);
  for (int y = 0; y < kFaceHeight; ++y)
    for (int x = 0; x < kFaceWidth; ++x) {
      const double d = RoundedRectDistance(x, y, kFaceWidth, kFaceHeight, 7);
      const uint32_t fill = Mix(c.Top, c.Bottom, y / double(kFaceHeight - 1));
      // Along the straight sides the outermost pixels have d = -0.5 and the next ones -1.5, so the
      // rim there is one pixel wide.
      const uint32_t rgb = d > -1.5 ? c.Edge : fill;
      px[static_cast<size_t>(y) * kFaceWidth + x] = WithAlpha(rgb, (0.5 - d) * c.Alpha / 255.0);
    }
  return Picture(kFaceWidth, kFaceHeight, px, "face");
}

// A magnifying glass: a tinted lens in a dark ring, and a handle.
std::unique_ptr<TPNGObject> Icon() {
  std::vector<uint32_t> px(static_cast<size_t>(kIconSize) * kIconSize);
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      // Negative within a stroke 2.8 wide that follows a circle of radius 7 around (10, 10).
      const double ring = std::abs(std::hypot(cx - 10, cy - 10) - 7) - 1.4;
      const double handle = SegmentDistance(cx, cy, 15.5, 15.5, 21.5, 21.5) - 1.8;
      // Taking the smaller distance joins ring and handle into one shape; 0.5 minus it is the
      // pixel's coverage, which softens the edges.
      const double ink = std::clamp(0.5 - std::min(ring, handle), 0.0, 1.0);
      const double lens = std::hypot(cx - 10, cy - 10) < 7 ? 0.45 : 0.0;
      // The ink lies over the lens: half-covering ink there gives 0.5 + 0.45 * 0.5 = 0.725.
      const double alpha = ink + lens * (1 - ink);
      // The colour is unmultiplied, so the ink's share is taken of the total alpha; the test
      // avoids dividing by zero outside the drawing.
      const uint32_t rgb = alpha > 0 ? Mix(0xA8D4FF, 0x1C3F73, ink / alpha) : 0;
      px[static_cast<size_t>(y) * kIconSize + x] = WithAlpha(rgb, alpha);
    }
  return Picture(kIconSize, kIconSize, px, "icon");
}

TQORImageBtn* AddButton(TGalleryStage& stage, int left, int top, const std::string& caption, bool icon) {
  auto* b = stage.Add<TQORImageBtn>(left, top, kFaceWidth, kFaceHeight);
  DressImageButton(*b, caption, icon);
  return b;
}

}  // namespace

void DressImageButton(TQORImageBtn& b, const std::string& caption, bool icon) {
  // Slots 0 to 3 take the faces in kFaces order and slot 4 the icon, so reordering the table would
  // swap the states' pictures.
  for (int i = 0; i < 4; ++i) b.PngObjects().SetPng(i, Face(kFaces[i]).get());
  if (icon) b.PngObjects().SetPng(4, Icon().get());
  b.SetCaption(caption);
  b.SetCaptionLeftMargin(8);
}

namespace {

enum TState : uint8_t { stUp, stHot, stPressed, stDisabled };

constexpr int kWidth = 260, kHeight = 54, kLeft = 20, kTop = 10;

std::unique_ptr<TBitmap> ShootState(TState state) {
  TGalleryStage stage(kWidth, kHeight, kBackground);
  TQORImageBtn* b = AddButton(stage, kLeft, kTop, "Scan registry\nFind broken entries", true);
  b->SetEnabled(state != stDisabled);
  stage.Show();
  // Press takes no position, so the mouse has to be over the button first.
  if (state == stHot || state == stPressed) stage.MoveTo(kLeft + 100, kTop + 10);
  if (state == stPressed) stage.Input().Press();
  return stage.Snapshot();
}

// Three buttons with 10 pixels above, between and below them: 3 * 44 + 10 = 142.
constexpr int kGroupHeight = 3 * (kFaceHeight + 10) + 10;

std::unique_ptr<TBitmap> ShootGroup() {
  TGalleryStage stage(kWidth, kGroupHeight, kBackground);
  const char* captions[] = {"Registry\nBroken entries", "Startup\nPrograms run at logon", "Fonts\nMissing font files"};
  TQORImageBtn* buttons[3];
  for (int i = 0; i < 3; ++i) {
    buttons[i] = AddButton(stage, kLeft, 10 + i * (kFaceHeight + 10), captions[i], true);
    buttons[i]->SetGroupIndex(1);
  }
  stage.Show();
  // Clicking the middle one puts it down and keeps it down.
  stage.Input().Click(kLeft + 100, buttons[1]->Top() + 10);
  // Moves the mouse off the buttons, so that the picture shows the latched state without a hover.
  stage.MoveTo(2, 2);
  return stage.Snapshot();
}

std::unique_ptr<TBitmap> ShootCentred() {
  TGalleryStage stage(kWidth, kHeight, kBackground);
  TQORImageBtn* b = AddButton(stage, kLeft, kTop, "Repair\nwith a backup first", false);
  b->SetAlignCenter(true);
  b->SetCaptionSecondLineBold(true);
  b->SetFontColor2(RGB(0x20, 0x40, 0x90));
  stage.Show();
  return stage.Snapshot();
}

}  // namespace

TGalleryGroup ImageButtonPictures() {
  TGalleryGroup g{"image-buttons",
                  "Image buttons (TQORImageBtn)",
                  "Buttons drawn from PNG pictures (made by the gallery itself), with an icon and a two-line "
                  "caption, painting their parent's background behind their soft edges.",
                  1,
                  {}};
  const struct {
    TState State;
    const char* File;
    const char* Caption;
  } states[] = {
      {stUp, "up", "Up: the Up picture"},
      {stHot, "hot", "Under the mouse: the Hot picture"},
      {stPressed, "pressed", "Pressed: the Down picture"},
      {stDisabled, "disabled", "Disabled: the Disabled picture and an etched caption"},
  };
  // The state is copied into the lambda because Render runs after this function's local table is
  // gone.
  for (const auto& s : states)
    g.Pictures.push_back({std::string("image-") + s.File + ".png", s.Caption, kWidth, kHeight,
                          [state = s.State] { return ShootState(state); }});
  g.Pictures.push_back({"image-group.png", "A group of three (GroupIndex 1): the clicked one stays down", kWidth,
                        kGroupHeight, ShootGroup});
  g.Pictures.push_back(
      {"image-centred.png", "No icon, caption centred, second line bold in FontColor2", kWidth, kHeight, ShootCentred});
  return g;
}

}  // namespace cli
