// The gallery's disk map: a drive's cluster map, the same map with its fragmented files highlighted, and
// the legend hint under the mouse.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/GalleryDressing.h"
#include "cli/GalleryPictures.h"
#include "cli/GalleryStage.h"
#include "controls/MapPanel.h"
#include "platform/text/StringList.h"
#include "ui/drawing/Canvas.h"

namespace cli {
namespace {

using namespace controls;
using namespace platform;

// The panel's default size: 55 columns and 33 rows of 9-pixel cells inside a 3-pixel border.
constexpr int kWidth = 501, kHeight = 303;
constexpr TColorIndex kFragmented = 4;

const char* const kLegend[] = {"Free space",       "Used space", "Unfragmented files", "Unmovable files",
                               "Fragmented files", "Busy",       "MFT reserved zone",  "Space hogs"};

}  // namespace

void SetDiskMapLegend(TMapPanel& panel) {
  TStringList legend;
  for (const char* line : kLegend) legend.Add(line);
  panel.SetHint(legend);
}

void FillDrive(TMapPanel& panel) {
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  const int32_t count = panel.GetRectCount();
  for (int32_t i = 0; i < count; ++i) {
    TColorIndex c = 0;
    if (i < count * 55 / 100) {
      const uint32_t r = next() % 100;
      c = r < 55 ? 2 : r < 80 ? 1 : r < 93 ? kFragmented : r < 97 ? 7 : 3;
    } else if (i >= count * 60 / 100 && i < count * 66 / 100) {
      c = 6;
    } else if (next() % 100 < 4) {
      c = kFragmented;
    }
    if (i >= 200 && i < 215) c = 3;
    if (i >= 900 && i < 905) c = 5;
    panel.SetColorItem(i, c);
  }
}

namespace {

enum TShot : uint8_t { shMap, shHighlight, shHint };

std::unique_ptr<TBitmap> Shoot(TShot shot) {
  TGalleryStage stage(kWidth, kHeight);
  auto* panel = stage.Add<TMapPanel>(0, 0, 500, 300);
  SetDiskMapLegend(*panel);
  panel->SetShowHint(shot == shHint);
  stage.Show();
  FillDrive(*panel);
  std::vector<int32_t> fragmented;
  for (int32_t i = 0; i < panel->GetRectCount(); ++i)
    if (panel->GetColorItem(i) == kFragmented) fragmented.push_back(i);
  if (shot == shHighlight) panel->HighLight(fragmented);
  if (shot != shHint || fragmented.empty()) return stage.Snapshot();
  // The hint is a window of its own: it is laid over the map where the screen shows it.
  // A fragmented cell in the upper left part, so that the hint has room on its right.
  const int columns = panel->GetColumns();
  int cell = fragmented.front();
  for (int32_t i : fragmented)
    if (i / columns >= 6 && i % columns >= 10 && i % columns < 25) {
      cell = i;
      break;
    }
  const TPoint c = panel->ClientOffset();
  const int size = panel->RectSize();
  stage.MoveTo(c.X + cell % columns * size + size / 2, c.Y + cell / columns * size + size / 2);
  auto out = stage.Snapshot();
  if (TMoveHint* hint = panel->MoveHint(); hint && hint->Showing()) {
    const TPoint origin = stage.Form().ClientOrigin();
    const int x = hint->Left() - origin.X, y = hint->Top() - origin.Y;
    out->Canvas().CopyRect(Rect(x, y, x + hint->Width(), y + hint->Height()), hint->Surface()->Canvas(),
                           Rect(0, 0, hint->Width(), hint->Height()));
  }
  return out;
}

}  // namespace

TGalleryGroup DiskMapPictures() {
  return {"disk-map",
          "Disk map (TMapPanel)",
          "A drive's cluster map in the eight default colours, 9-pixel cells.",
          1,
          {
              {"diskmap.png", "Cluster map of a drive", kWidth, kHeight, [] { return Shoot(shMap); }},
              {"diskmap-highlight.png", "Fragmented files highlighted: they keep their colour, all other cells fade",
               kWidth, kHeight, [] { return Shoot(shHighlight); }},
              {"diskmap-hint.png", "The legend hint under the mouse, with the cell's colour", kWidth, kHeight,
               [] { return Shoot(shHint); }},
          }};
}

}  // namespace cli
