// The locale separators: classic defaults, and a change seen by every reader.
#include <gtest/gtest.h>

#include "platform/text/FormatSettings.h"

namespace platform {
namespace {

TEST(FormatSettingsTest, DefaultsArePointAndCommaAndChangesAreShared) {
  const TFormatSettings saved = FormatSettings();
  EXPECT_EQ(TFormatSettings{}.DecimalSeparator, '.');
  EXPECT_EQ(TFormatSettings{}.ThousandSeparator, ',');
  FormatSettings().DecimalSeparator = ',';
  EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
  FormatSettings() = saved;
}

}  // namespace
}  // namespace platform
