// Draws the glass pie chart's glossy picture "mypie" (a 400 x 360 JPEG of a slanted blue disc on white,
// on the chart's own ellipses) into the file named by its one argument.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "platform/io/HostFiles.h"
#include "ui/drawing/Bitmap.h"
#include "ui/drawing/JpegImage.h"

namespace {

constexpr int kWidth = 400, kHeight = 360;
// The top face is the ellipse (1, 1)-(401, 329) and the underside (1, 1)-(401, 361), as the chart draws
// them, so the underside shows below the face as the side band.
// Edges of the two ellipses, in pixel-edge coordinates.
constexpr double kCx = 201.0, kRx = 200.0;
constexpr double kFaceCy = 165.0, kFaceRy = 164.0;
constexpr double kUnderCy = 181.0, kUnderRy = 180.0;
constexpr int kSamples = 4;  // per pixel side, for smooth edges

struct TRgb {
  double R, G, B;
};

TRgb Mix(TRgb a, TRgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

double SmoothStep(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

double EllipseValue(double x, double y, double cy, double ry) {
  const double u = (x - kCx) / kRx, v = (y - cy) / ry;
  return u * u + v * v;
}

const TRgb kWhite{255, 255, 255};

TRgb FaceColor(double x, double y) {
  // A light source up and to the left: bright blue there, deep blue towards the far rim.
  const double dx = (x - 130.0) / 260.0, dy = (y - 95.0) / 220.0;
  const double d = std::sqrt(dx * dx + dy * dy);
  TRgb c = Mix({110, 170, 245}, {18, 62, 170}, d);
  // The rim darkens a little, which rounds the face.
  const double e = EllipseValue(x, y, kFaceCy, kFaceRy);
  c = Mix(c, {10, 40, 120}, SmoothStep(0.80, 1.0, e) * 0.45);
  // The highlight: above a diagonal from lower left to upper right, fading towards it and towards the rim.
  const double diagonal = x / 400.0 + y / 330.0;
  const double lit = (1.0 - SmoothStep(0.62, 0.92, diagonal)) * (1.0 - SmoothStep(0.55, 0.95, e));
  c = Mix(c, kWhite, 0.72 * lit);
  return c;
}

TRgb BandColor(double x, double y) {
  // Brightest at the front, darker towards both ends and down the band.
  const double u = (x - kCx) / kRx;
  const double front = 1.0 - u * u;
  const double top = kFaceCy + kFaceRy * std::sqrt(std::max(0.0, 1.0 - u * u));
  const double bottom = kUnderCy + kUnderRy * std::sqrt(std::max(0.0, 1.0 - u * u));
  const double down = bottom > top ? (y - top) / (bottom - top) : 0.0;
  TRgb c = Mix({8, 28, 95}, {40, 95, 200}, 0.35 + 0.65 * front);
  return Mix(c, {5, 20, 70}, 0.5 * down);
}

TRgb Sample(double x, double y) {
  if (EllipseValue(x, y, kFaceCy, kFaceRy) <= 1.0) return FaceColor(x, y);
  if (y > kFaceCy && EllipseValue(x, y, kUnderCy, kUnderRy) <= 1.0) return BandColor(x, y);
  return kWhite;
}

uint8_t Channel(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.jpg\n", argv[0]);
    return 2;
  }
  try {
    platform::TBitmap picture(kWidth, kHeight);
    picture.SetPixelFormat(platform::pf24bit);
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) {
        TRgb sum{0, 0, 0};
        for (int j = 0; j < kSamples; ++j) {
          for (int i = 0; i < kSamples; ++i) {
            const TRgb c = Sample(px + (i + 0.5) / kSamples, py + (j + 0.5) / kSamples);
            sum = {sum.R + c.R, sum.G + c.G, sum.B + c.B};
          }
        }
        constexpr double n = kSamples * kSamples;
        picture.SetPixel(px, py, platform::RGB(Channel(sum.R / n), Channel(sum.G / n), Channel(sum.B / n)));
      }
    }
    platform::TJPEGImage jpeg;
    jpeg.Assign(&picture);
    platform::WriteHostFile(argv[1], jpeg.SaveToData(92));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
