// Which display a program starts with, from the setting, its wish for a window and the window system.
#include <gtest/gtest.h>

#include "ui/display/DisplayChoice.h"

namespace platform {
namespace {

// Checks ChooseDisplay as a table: a setting, the wish for a window and the presence of a screen
// go in, a kind and an error text come out. A setting of "sdl" or "headless" wins whatever the two
// flags say, so "sdl" gives dkSdl even without a screen. With an empty setting, one false flag is
// enough for dkHeadless.
TEST(DisplayChoice, TheSettingForcesEitherAndOtherwiseAWindowNeedsBothWishAndScreen) {
  const struct {
    const char* Setting;
    bool Want, Present;
    TDisplayKind Kind;
  } cases[] = {
      {"", true, true, dkSdl},        {"", true, false, dkHeadless},          {"", false, true, dkHeadless},
      {"", false, false, dkHeadless}, {"headless", true, true, dkHeadless},   {"sdl", false, false, dkSdl},
      {"sdl", true, false, dkSdl},    {"headless", false, false, dkHeadless},
  };
  for (const auto& c : cases) {
    const TDisplayChoice choice = ChooseDisplay(c.Setting, c.Want, c.Present);
    EXPECT_EQ(choice.Kind, c.Kind) << c.Setting << " " << c.Want << " " << c.Present;
    EXPECT_TRUE(choice.Error.empty()) << c.Setting;
  }
}

TEST(DisplayChoice, AnUnknownSettingIsAnErrorNamingIt) {
  // Names are matched exactly: other case or a leading blank makes them unknown. The quotes in the
  // message make such a blank visible.
  for (const char* setting : {"SDL", "x11", " headless"}) {
    const TDisplayChoice choice = ChooseDisplay(setting, true, true);
    EXPECT_NE(choice.Error.find(std::string("\"") + setting + "\""), std::string::npos) << choice.Error;
    EXPECT_NE(choice.Error.find("REGSWEEP_DISPLAY"), std::string::npos);
  }
}

}  // namespace
}  // namespace platform
