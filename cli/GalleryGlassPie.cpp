// The gallery's glass pie chart: a chart of five slices with the glass, the same drawing flat, the empty
// disc, and the chart as the control shows it, stretched to its size.
#include <string>
#include <utility>
#include <vector>

#include "cli/GalleryDressing.h"
#include "cli/GalleryPictures.h"
#include "cli/GalleryStage.h"
#include "controls/GlassPie.h"
#include "ui/vcl/Application.h"

namespace cli {
namespace {

using namespace controls;
using namespace platform;

constexpr int kWidth = TGlassPie::kPieWidth, kHeight = TGlassPie::kPieHeight;
constexpr int kControlWidth = 200, kControlHeight = 180, kFrame = 10;

// A disk's use: system, programs, a thin slice of 0.5 %, pictures, documents; the rest is free.
const std::vector<std::pair<double, TColor>> kSlices = {
    {35, 0x2020E0}, {20, 0x20B020}, {0.5, 0x00C0FF}, {15, 0xC05000}, {18, 0xA000A0}};

}  // namespace

void AddSlices(TGlassPie& pie) {
  for (const auto& [percent, color] : kSlices) {
    TFanShapedItem* item = pie.FanShaped().Add();
    item->SetPercent(percent);
    item->SetColor(color);
  }
}

namespace {

std::unique_ptr<TBitmap> Chart(bool slices, TTransparency transparency) {
  Application().Reset();
  TGlassPie pie(nullptr);
  pie.SetColor(clWhite);
  if (slices) AddSlices(pie);
  pie.SetTransparency(transparency);
  pie.UpdateBitmap();
  auto out = std::make_unique<TBitmap>();
  out->Assign(&pie.PieBitmap());
  Application().Reset();
  return out;
}

std::unique_ptr<TBitmap> Control() {
  TGalleryStage stage(kControlWidth + 2 * kFrame, kControlHeight + 2 * kFrame, clWhite);
  auto* pie = stage.Add<TGlassPie>(kFrame, kFrame, kControlWidth, kControlHeight);
  pie->SetColor(clWhite);
  AddSlices(*pie);
  stage.Show();
  pie->UpdateBitmap();
  return stage.Snapshot();
}

}  // namespace

TGalleryGroup GlassPiePictures() {
  return {"glass-pie",
          "Glass pie chart (TGlassPie)",
          "Slices of 35, 20, 0.5, 15 and 18 % on the aqua base colour; the chart is drawn at 402 x 362.",
          1,
          {
              {"glasspie.png", "Five slices with the glass blend (Transparency 25)", kWidth, kHeight,
               [] { return Chart(true, 25); }},
              {"glasspie-flat.png", "The same drawing without the glass (Transparency 0)", kWidth, kHeight,
               [] { return Chart(true, 0); }},
              {"glasspie-empty.png", "No slices: the base colour, its side band and the line at 0 %", kWidth, kHeight,
               [] { return Chart(false, 25); }},
              {"glasspie-control.png", "As the control shows it, stretched to 200 x 180", kControlWidth + 2 * kFrame,
               kControlHeight + 2 * kFrame, Control},
          }};
}

}  // namespace cli
