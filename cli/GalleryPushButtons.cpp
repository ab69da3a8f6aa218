// The gallery's push buttons: every style in every state, and the standard kinds with their glyphs.
#include <string>

#include "cli/GalleryPictures.h"
#include "cli/GalleryStage.h"
#include "controls/QORButtons.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Menus.h"

namespace cli {
namespace {

using namespace controls;
using namespace platform;

// Photographs a push button in each pairing of a style with a state, then the further standard
// kinds in one style. The two tables drive the loops in PushButtonPictures, which store a lambda
// for each picture; Shoot runs later, when the picture is rendered. It configures the button
// before the stage is shown and acts on it afterwards, so that mouse and focus meet a visible
// control.
constexpr int kWidth = 120, kHeight = 40;
// The button's place in the picture.
constexpr int kLeft = 12, kTop = 8, kButtonWidth = 96, kButtonHeight = 25;
constexpr TColor kGradientFace = RGB(0x6C, 0x9C, 0xD0);

struct TStyleShot {
  TQORStyle Style;
  const char* File;
  const char* Name;
};
constexpr TStyleShot kStyles[] = {
    {hls3D, "3d", "3D"},
    {hlsFlat, "flat", "Flat"},
    {hlsUltraFlat, "ultraflat", "Ultra flat"},
};

enum TAct : uint8_t { acNone, acHover, acPress, acFocus, acOpenArrow };

struct TStateShot {
  const char* File;
  const char* Caption;
  TQORBtnKind Kind;
  bool Gradient, Disabled;
  TAct Act;
};
// The first entry must stay the plain idle state, since the standard kinds are shot with it.
constexpr TStateShot kStates[] = {
    {"idle", "idle", bkOK, false, false, acNone},
    {"hot", "under the mouse", bkOK, false, false, acHover},
    {"pressed", "pressed", bkOK, false, false, acPress},
    {"focused", "focused", bkOK, false, false, acFocus},
    {"disabled", "disabled", bkOK, false, true, acNone},
    {"gradient", "blue gradient face, idle", bkOK, true, false, acNone},
    {"gradient-hot", "blue gradient face, under the mouse", bkOK, true, false, acHover},
    {"gradient-pressed", "blue gradient face, pressed", bkOK, true, false, acPress},
    {"dropdown", "drop-down (whole button), idle", bkDropDown, false, false, acNone},
    {"split", "split drop-down, idle", bkDropDownButton, false, false, acNone},
    {"split-open", "split drop-down, its menu open", bkDropDownButton, false, false, acOpenArrow},
};

// The kind is a parameter of its own because the standard kinds borrow the idle state, whose own
// Kind is bkOK; state.Kind is not read here.
std::unique_ptr<TBitmap> Shoot(TQORStyle style, TQORBtnKind kind, const TStateShot& state) {
  TGalleryStage stage(kWidth, kHeight);
  auto* b = stage.Add<TQORButton>(kLeft, kTop, kButtonWidth, kButtonHeight);
  b->QOROptions().SetStyle(style);
  b->SetKind(kind);
  TPopupMenu menu(nullptr);
  menu.Items().Add(new TMenuItem(&menu));
  // Only the two drop-down kinds get the menu and a caption of their own.
  if (kind == bkDropDown || kind == bkDropDownButton) {
    b->SetCaption("Menu");
    b->SetDropDownMenu(&menu);
  }
  if (state.Gradient) {
    // On the default face the hot gradient runs from white to white; a coloured face shows it.
    b->QOROptions().SetButtonColor(kGradientFace);
    b->QOROptions().SetGradient(true);
  }
  b->SetEnabled(!state.Disabled);
  stage.Show();
  switch (state.Act) {
    case acNone:
      break;
    case acHover:
      stage.MoveTo(kLeft + 18, kTop + 4);
      break;
    case acPress:
      stage.MoveTo(kLeft + 18, kTop + 4);
      stage.Input().Press();
      break;
    case acFocus:
      b->SetFocus();
      break;
    case acOpenArrow: {
      // The menu loop runs while the menu shows: the picture is taken from inside it.
      std::unique_ptr<TBitmap> shot;
      // The handler must be in place before the press that opens the menu.
      Application().PopupMenuLoop = [&](TPopupMenu&, TPoint) { shot = stage.Snapshot(); };
      // Five pixels in from the right edge, to hit the arrow part and not the main part of the
      // split button.
      stage.MoveTo(kLeft + kButtonWidth - 5, kTop + 4);
      stage.Input().Press();
      // If the menu loop never ran, shot is empty and the ordinary snapshot below is used.
      if (shot) return shot;
      break;
    }
  }
  return stage.Snapshot();
}

}  // namespace

TGalleryGroup PushButtonPictures() {
  TGalleryGroup g{"push-buttons",
                  "Push buttons (TQORButton)",
                  "Owner-drawn push buttons in the three styles, with the OK kind's glyph; themes off.",
                  2,
                  {}};
  // Styles form the outer loop so that the pictures of one style are neighbours, which the page
  // needs to put them under a single heading. File names join both tables, as in
  // push-flat-hot.png, so each File must be unique within its table.
  for (const TStyleShot& style : kStyles)
    for (const TStateShot& state : kStates)
      g.Pictures.push_back({std::string("push-") + style.File + "-" + state.File + ".png",
                            std::string(style.Name) + ", " + state.Caption, kWidth, kHeight,
                            [style = style.Style, state] { return Shoot(style, state.Kind, state); },
                            std::string(style.Name) + " style"});
  // The standard kinds bring their own caption and glyph; OK is in every picture above.
  for (int kind = bkCancel; kind <= bkAll; ++kind) {
    // The loop counts through the enumeration, so every value from bkCancel to bkAll must be a
    // kind that KindInfo knows.
    const auto k = static_cast<TQORBtnKind>(kind);
    const TQORKindInfo& info = KindInfo(k);
    // info.Name becomes part of the file name; two kinds with the same name would overwrite each
    // other's picture.
    g.Pictures.push_back({std::string("push-kind-") + info.Name + ".png",
                          std::string("Kind ") + info.Name + ": caption \"" + info.Caption + "\"", kWidth, kHeight,
                          [k] { return Shoot(hlsUltraFlat, k, kStates[0]); }, "Standard kinds, ultra flat"});
  }
  return g;
}

}  // namespace cli
