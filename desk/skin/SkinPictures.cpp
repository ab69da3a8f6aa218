// Draws the program's toolbar pictures (the faces of each state and one icon per button), its image skin
// file naming them, and the program's icon, at build time: the window loads them through the skin file.
// Usage: desk_skin_pictures FOLDER (writes FOLDER/Images/... and FOLDER/regsweep-desk.png)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "ui/drawing/PngCodec.h"

namespace {

constexpr int kFaceWidth = 150, kFaceHeight = 36, kIcon = 24, kAppIcon = 48;

// Signed distance of a point to a rounded rectangle's outline (negative inside).
double RoundedRect(double x, double y, double w, double h, double r) {
  const double qx = std::abs(x - w / 2) - (w / 2 - r), qy = std::abs(y - h / 2) - (h / 2 - r);
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}
double Segment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}
uint32_t Argb(uint32_t rgb, double alpha) {
  return static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)) << 24 | (rgb & 0xFFFFFF);
}
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0;
  for (int s = 0; s <= 16; s += 8)
    out |= static_cast<uint32_t>(std::lround(((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t)) << s;
  return out;
}

using TShape = std::function<double(double x, double y)>;  // distance to the ink, negative inside

std::string Draw(int w, int h, const TShape& shape, uint32_t ink) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = Argb(ink, 0.5 - shape(x + 0.5, y + 0.5));
  return platform::EncodePng(w, h, px, true);
}

std::string Face(uint32_t top, uint32_t bottom, uint32_t edge, double alpha) {
  std::vector<uint32_t> px(static_cast<size_t>(kFaceWidth) * kFaceHeight);
  for (int y = 0; y < kFaceHeight; ++y)
    for (int x = 0; x < kFaceWidth; ++x) {
      const double d = RoundedRect(x + 0.5, y + 0.5, kFaceWidth, kFaceHeight, 6);
      const uint32_t rgb = d > -1.5 ? edge : Mix(top, bottom, y / double(kFaceHeight - 1));
      px[static_cast<size_t>(y) * kFaceWidth + x] = Argb(rgb, (0.5 - d) * alpha);
    }
  return platform::EncodePng(kFaceWidth, kFaceHeight, px, true);
}

// The icons, drawn in a 24-pixel square.
double Tick(double x, double y) { return std::min(Segment(x, y, 4, 13, 10, 19), Segment(x, y, 10, 19, 20, 6)) - 2; }
double Box(double x, double y) { return std::abs(RoundedRect(x - 3, y - 3, 18, 18, 2)) - 1.2; }
const struct {
  const char* Button;
  const char* File;
  TShape Shape;
  uint32_t Ink;
} kIcons[] = {
    // A wrench: a ring and a handle.
    {"RepairButton", "icon-repair.png",
     [](double x, double y) {
       return std::min(std::abs(std::hypot(x - 8, y - 8) - 4.5) - 1.8, Segment(x, y, 11, 11, 20, 20) - 2.2);
     },
     0x205090},
    // A turning arrow back to the left.
    {"UndoButton", "icon-undo.png",
     [](double x, double y) {
       const double arc = std::abs(std::hypot(x - 12, y - 13) - 7) - 1.6;
       const double lower = y < 13 || x > 12 ? arc : 99.0;
       return std::min({lower, Segment(x, y, 5, 13, 2, 8) - 1.6, Segment(x, y, 5, 13, 10, 11) - 1.6});
     },
     0x308040},
    // A shield: what is kept is protected.
    {"KeepButton", "icon-keep.png",
     [](double x, double y) {
       const double body =
           y < 12 ? RoundedRect(x - 4, y - 3, 16, 14, 2) : std::hypot(x - 12, y - 12) - 8 + (y - 12) * 0.3;
       return body;
     },
     0xA07020},
    {"AllButton", "icon-all.png", [](double x, double y) { return std::min(Box(x, y), Tick(x, y)); }, 0x303030},
    {"NoneButton", "icon-none.png", Box, 0x303030},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: desk_skin_pictures FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  try {
    platform::MakeHostDirectory(folder + "/Images");
    const std::string images = folder + "/Images/";
    platform::WriteHostFile(images + "face-disabled.png", Face(0xE0E0E0, 0xC4C4C4, 0xA0A0A0, 0.7));
    platform::WriteHostFile(images + "face-down.png", Face(0x8CB0DC, 0x5A84BC, 0x2A4E80, 1));
    platform::WriteHostFile(images + "face-hot.png", Face(0xFFF4D0, 0xF4CE70, 0xB08A30, 1));
    platform::WriteHostFile(images + "face-up.png", Face(0xFAFAFA, 0xD8DEE8, 0x8A98AA, 1));
    std::string skin = "<?xml version=\"1.0\"?>\n<Project Name=\"regsweep-desk\">\n  <MainForm>\n";
    for (const auto& icon : kIcons) {
      platform::WriteHostFile(images + icon.File, Draw(kIcon, kIcon, icon.Shape, icon.Ink));
      skin += std::string("    <") + icon.Button +
              " Disabled=\"Images/face-disabled.png\" Down=\"Images/face-down.png\" Hot=\"Images/face-hot.png\""
              " Up=\"Images/face-up.png\" Icon=\"Images/" +
              icon.File + "\"/>\n";
    }
    skin += "  </MainForm>\n</Project>\n";
    platform::WriteHostFile(images + "regsweep-desk.xml", skin);
    // The program's icon: a blue disc with the tick of a clean registry.
    platform::WriteHostFile(
        folder + "/regsweep-desk.png",
        Draw(
            kAppIcon, kAppIcon, [](double x, double y) { return std::hypot(x - 24, y - 24) - 22; }, 0x2A64B4));
  } catch (const platform::Exception& e) {
    std::cerr << "desk_skin_pictures: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
