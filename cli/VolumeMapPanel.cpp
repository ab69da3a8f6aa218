// Showing a volume's cluster map in the disk map panel.
#include "cli/VolumeMapPanel.h"

#include <algorithm>

#include "controls/MapPanel.h"
#include "platform/text/StringList.h"
#include "ui/drawing/Canvas.h"

namespace cli {

using namespace platform;
using controls::TColorIndex;

namespace {

struct TKindShown {
  TClusterKind Kind;
  TColorIndex Color;  // the panel's: 0 free, 1 used, 2 unfragmented, 3 unmovable, 4 fragmented, 5 busy, 6 MFT zone
  int TieRank;        // the higher wins a tie for a cell
};

const TKindShown kKinds[kClusterKinds] = {
    {ckFree, 0, 0},       {ckUsed, 1, 3}, {ckFile, 2, 4},    {ckSystem, 3, 5},
    {ckFragmented, 4, 7}, {ckMft, 5, 6},  {ckMftZone, 6, 1},
};

// Line i names colour index i; the last colour is one the map does not use.
const char* const kLegend[controls::TRectColor::kColorCount] = {"Free space",         "Used: folders and other data",
                                                                "Files in one piece", "System files",
                                                                "Fragmented files",   "MFT",
                                                                "MFT reserved zone",  "(not used)"};

constexpr int kSwatch = 10, kGap = 4, kItemGap = 16, kMargin = 6;

}  // namespace

TColorIndex KindColorIndex(TClusterKind kind) { return kKinds[kind].Color; }

TColorIndex CellColorIndex(const TKindTally& tally) {
  if (tally[ckFragmented] > 0) return KindColorIndex(ckFragmented);
  int best = ckFree;
  for (int k = 0; k < kClusterKinds; ++k) {
    if (tally[k] == 0) continue;  // a span with no clusters at all (more cells than clusters) shows free
    if (tally[k] > tally[best] || (tally[k] == tally[best] && kKinds[k].TieRank > kKinds[best].TieRank)) best = k;
  }
  return KindColorIndex(static_cast<TClusterKind>(best));
}

void FillMapPanel(controls::TMapPanel& panel, const TVolumeMap& map) {
  TStringList legend;
  for (const char* line : kLegend) legend.Add(line);
  panel.SetHint(legend);
  const auto tallies = map.Tally(panel.GetRectCount());
  for (int32_t i = 0; i < panel.GetRectCount(); ++i)
    panel.SetColorItem(i, CellColorIndex(tallies[static_cast<size_t>(i)]));
}

namespace {

// Calls place(item, left, top) for each legend item laid out in rows across width; gives the height used.
template <class F>
int LayOut(TCanvas& canvas, int width, F&& place) {
  const int line = std::max(kSwatch, canvas.TextHeight("Ag")) + kGap;
  int x = kMargin, y = kMargin;
  for (const TKindShown& k : kKinds) {
    const int w = kSwatch + kGap + canvas.TextWidth(kLegend[k.Color]);
    if (x > kMargin && x + w > width - kMargin) {
      x = kMargin;
      y += line;
    }
    place(k, x, y, line);
    x += w + kItemGap;
  }
  return y + line + kMargin - kGap;
}

}  // namespace

int MapLegendHeight(int width) {
  TBitmap scratch(1, 1);
  return LayOut(scratch.Canvas(), width, [](const TKindShown&, int, int, int) {});
}

void DrawMapLegend(controls::TMapPanel& panel, TCanvas& canvas, int top, int width) {
  LayOut(canvas, width, [&](const TKindShown& k, int x, int y, int line) {
    const int swatchTop = top + y + (line - kGap - kSwatch) / 2;
    canvas.Brush().SetColor(panel.GetBrushColor(k.Color));
    canvas.FillRect(Rect(x, swatchTop, x + kSwatch, swatchTop + kSwatch));
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(x + kSwatch + kGap, top + y, kLegend[k.Color]);
    canvas.Brush().SetStyle(bsSolid);
  });
}

}  // namespace cli
