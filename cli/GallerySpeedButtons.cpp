// The gallery's speed buttons: the borderless look in each state, and the platform's flat and raised looks
// beside it.
#include <string>

#include "cli/GalleryPictures.h"
#include "cli/GalleryStage.h"
#include "controls/GlyphResources.h"
#include "controls/QORButtons.h"

namespace cli {
namespace {

using namespace controls;
using namespace platform;

// Photographs one speed button for each entry of a table that combines look, latch, mouse and
// enabled state. Shoot turns an entry's flags into property settings, shows the stage, then moves
// and presses the mouse as asked. SpeedButtonPictures wraps the entries in lambdas, so nothing is
// drawn until a picture is rendered. The picture leaves an equal margin on opposite sides of the
// button: 90 = 74 + 2 * 8 and 34 = 24 + 2 * 5.
constexpr int kWidth = 90, kHeight = 34;
constexpr int kLeft = 8, kTop = 5, kButtonWidth = 74, kButtonHeight = 24;

struct TSpeedShot {
  const char* Row;
  const char* File;
  const char* Caption;
  bool Flat, Borderless, Latched, Hot, Pressed, Disabled;
};
constexpr const char* kBorderless = "Borderless look (FlatStyle bfsBorderless)";
constexpr const char* kPlatform = "The platform's speed-button looks (FlatStyle bfsStandard)";
// Entries with the same Row must stay together, as the page starts a new row and heading whenever
// Row changes. An entry with Pressed also sets Hot, because the press lands wherever the mouse is.
constexpr TSpeedShot kShots[] = {
    {kBorderless, "borderless-idle", "Borderless, idle", true, true, false, false, false, false},
    {kBorderless, "borderless-hot", "Borderless, under the mouse: the hot glyph", true, true, false, true, false,
     false},
    {kBorderless, "borderless-pressed", "Borderless, pressed (down in a group and under the mouse looks the same)",
     true, true, false, true, true, false},
    {kBorderless, "borderless-latched", "Borderless, down in its group, mouse away: the checker", true, true, true,
     false, false, false},
    {kBorderless, "borderless-disabled", "Borderless, disabled", true, true, false, false, false, true},
    {kPlatform, "flat-hot", "Platform flat look, under the mouse", true, false, false, true, false, false},
    {kPlatform, "raised-idle", "Platform raised look, idle", false, false, false, false, false, false},
    {kPlatform, "raised-pressed", "Platform raised look, pressed", false, false, false, true, true, false},
};

std::unique_ptr<TBitmap> Shoot(const TSpeedShot& s) {
  // Comes before the glyphs are loaded, which are looked up by resource name.
  RegisterGlyphResources();
  TGalleryStage stage(kWidth, kHeight);
  auto* b = stage.Add<TQORSpeedButton>(kLeft, kTop, kButtonWidth, kButtonHeight);
  b->SetCaption("Open");
  TBitmap glyph, hot;
  glyph.LoadFromResourceName("DAKBBOK");
  hot.LoadFromResourceName("DAKBBRETRY");
  b->SetGlyph(&glyph);
  b->SetHotGlyph(&hot);
  b->SetFlat(s.Flat);
  b->SetFlatStyle(s.Borderless ? bfsBorderless : bfsStandard);
  // The group index comes first: a speed button outside a group does not stay down.
  if (s.Latched) {
    b->SetGroupIndex(1);
    b->SetDown(true);
  }
  b->SetEnabled(!s.Disabled);
  stage.Show();
  // Input follows Show and the property settings, so the button reacts in its final look.
  if (s.Hot) stage.MoveTo(kLeft + 12, kTop + 5);
  if (s.Pressed) stage.Input().Press();
  return stage.Snapshot();
}

}  // namespace

TGalleryGroup SpeedButtonPictures() {
  TGalleryGroup g{"speed-buttons",
                  "Speed buttons (TQORSpeedButton)",
                  "Tool-bar buttons with the OK glyph; the Retry glyph is the hot glyph, shown while hot or down.",
                  2,
                  {}};
  // The entry is copied into the lambda, and its Row gives the picture its heading.
  for (const TSpeedShot& s : kShots)
    g.Pictures.push_back(
        {std::string("speed-") + s.File + ".png", s.Caption, kWidth, kHeight, [s] { return Shoot(s); }, s.Row});
  return g;
}

}  // namespace cli
