// Slices from the findings, and finding the slice under the mouse the way the chart lays them out.
#include "desk/FindingsPie.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "desk/Categories.h"
#include "platform/text/Text.h"
#include "ui/vcl/Application.h"

namespace desk {

using namespace platform;

TFindingsPie::TFindingsPie(TComponent* owner) : TGlassPie(owner) { SetShowHint(true); }

void TFindingsPie::ShowFindings(const std::vector<cli::TCategoryResult>& categories) {
  FSlices.clear();
  int total = 0;
  for (const auto& c : categories) {
    const int n = static_cast<int>(c.Findings.size()) - c.Excluded;
    if (n <= 0) continue;
    // A category run twice adds to its slice.
    auto same = std::find_if(FSlices.begin(), FSlices.end(), [&](const TSlice& s) { return s.Category == c.Category; });
    if (same != FSlices.end())
      same->Count += n;
    else
      FSlices.push_back({c.Category, n});
    total += n;
  }
  // Whole percents by largest remainder, each slice at least one: the chart lays slices in whole
  // percent and leaves out whatever would pass 100, so shares rounded one by one could drop the last ones.
  std::vector<int> shares(FSlices.size());
  std::vector<std::pair<double, size_t>> remainders;
  int given = 0;
  for (size_t i = 0; i < FSlices.size(); ++i) {
    const double exact = FSlices[i].Count * 100.0 / total;
    shares[i] = std::max(1, static_cast<int>(exact));
    given += shares[i];
    remainders.emplace_back(exact - static_cast<int>(exact), i);
  }
  std::stable_sort(remainders.begin(), remainders.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t k = 0; given < 100 && !remainders.empty(); k = (k + 1) % remainders.size(), ++given)
    ++shares[remainders[k].second];
  while (given > 100) {
    // Only the minimum of one can push past 100: the largest share gives way.
    auto largest = std::max_element(shares.begin(), shares.end());
    --*largest;
    --given;
  }
  FanShaped().Clear();
  for (size_t i = 0; i < FSlices.size(); ++i) {
    controls::TFanShapedItem* item = FanShaped().Add();
    // A slice takes a share strictly between 0 and 100: one category alone all but closes the disc.
    FSlices[i].Percent = std::min(99.99, static_cast<double>(shares[i]));
    item->SetPercent(FSlices[i].Percent);
    engine::TScanType t;
    item->SetColor(engine::ScanTypeFromName(FSlices[i].Category, t) ? CategoryColor(t) : 0x808080);
  }
  SetHover(-1);
  UpdateBitmap();
}

int TFindingsPie::SliceAt(int x, int y) const {
  const TRect shown = GetBitmapRect();
  if (shown.Width() <= 0 || shown.Height() <= 0) return -1;
  // Back to the chart's own pixels, then the face's ellipse as the chart draws it.
  const double px = (x - shown.Left) * double(kPieWidth) / shown.Width();
  const double py = (y - shown.Top) * double(kPieHeight) / shown.Height();
  const int right = kPieWidth - 1, bottom = kPieHeight - 1;
  const int faceBottom = bottom - static_cast<int>(std::trunc(bottom * 0.09));
  const double cx = right / 2, cy = faceBottom / 2;
  const double dx = (cx - px) / cx, dy = (cy - py) / cy;
  if (dx * dx + dy * dy > 1) return -1;
  // 0 % at the left end, 25 % at the top, as the slices are laid.
  double a = std::atan2(dy, dx);
  if (a < 0) a += 2 * std::numbers::pi;
  const double percent = a * 100 / (2 * std::numbers::pi);
  double sum = 0;
  for (size_t i = 0; i < FSlices.size(); ++i) {
    // The chart lays thin slices as a sliver and the rest in whole percent.
    const double p = FSlices[i].Percent;
    sum += p < 1 ? 0.6 : static_cast<double>(Round(p));
    if (percent < sum) return static_cast<int>(i);
  }
  return -1;
}

void TFindingsPie::SetHover(int slice) {
  if (slice == FHover) return;
  FHover = slice;
  if (slice < 0) {
    FHoverText.clear();
  } else {
    const TSlice& s = FSlices[static_cast<size_t>(slice)];
    FHoverText =
        CategoryCaption(s.Category) + ": " + std::to_string(s.Count) + (s.Count == 1 ? " finding" : " findings");
  }
  SetHint(FHoverText);
  // The hint follows the slice: the pause starts again over the new one.
  if (Application().MouseControl == this) {
    Application().CancelHint();
    Application().HintMouseMove(this);
  }
  Invalidate();
}

void TFindingsPie::MouseMove(TShiftState shift, int x, int y) {
  TGlassPie::MouseMove(shift, x, y);
  SetHover(SliceAt(x, y));
}

void TFindingsPie::CMMouseLeave(TMessage& m) {
  TGlassPie::CMMouseLeave(m);
  SetHover(-1);
}

void TFindingsPie::Paint() {
  TGlassPie::Paint();
  if (FHoverText.empty()) return;
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(&Font());
  canvas.Font().SetStyle(fsBold);
  const int w = canvas.TextWidth(FHoverText) + 8, h = canvas.TextHeight(FHoverText) + 4;
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(clInfoBk);
  canvas.Pen().SetColor(clBlack);
  canvas.Rectangle(2, 2, 2 + w, 2 + h);
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().SetColor(clInfoText);
  canvas.TextOut(6, 4, FHoverText);
}

}  // namespace desk
