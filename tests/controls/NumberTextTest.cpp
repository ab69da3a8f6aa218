// Number text under different locale separators.
#include <gtest/gtest.h>

#include "controls/NumberText.h"
#include "platform/text/FormatSettings.h"

namespace controls {
namespace {

using platform::FormatSettings;
using platform::TFormatSettings;

// Checks how number text is cleaned up under the separators of the current locale. The functions
// under test read the separators from the shared format settings, so each case first sets a
// decimal and a thousand separator and then converts. The fixture puts the settings back
// afterwards, so no other test sees the change.
struct NumberCase {
  char Decimal;
  char Thousand;
  const char* Text;
  const char* Expected;
};

class NumberTextTest : public ::testing::Test {
 protected:
  void TearDown() override { FormatSettings() = saved; }
  void Use(char decimal, char thousand) {
    FormatSettings().DecimalSeparator = decimal;
    FormatSettings().ThousandSeparator = thousand;
  }
  // Copied when the fixture is constructed, before a test body can call Use, so it holds the
  // settings from before the test.
  TFormatSettings saved = FormatSettings();
};

TEST_F(NumberTextTest, StrToFloatStrFollowsTheLocale) {
  // The same text changes meaning with the locale: in "12.5" the point is dropped as a thousand
  // separator, giving 125, or turned into the decimal comma, giving 12,5.
  const NumberCase cases[] = {
      {',', '.', "  1.234,5 \t", "1234,5"},
      {',', '.', "12.5", "125"},
      {',', ' ', "12.5", "12,5"},
      {'.', ',', "1,234.5", "1234.5"},
      {'.', ',', "abc", "0"},
      {',', '.', "abc", "0"},
      {'.', ',', "", "0"},
      {'.', ',', "-", "-0"},
      {'.', ',', " -x ", "-0"},
      {'.', ',', "+-", "+-"},
      {'.', ',', "$-1,0e3.25", "-103.25"},
      {',', ' ', "1 234,5", "1234,5"},
      {'.', '.', "1.2", "1.2"},  // equal separators: nothing removed
  };
  for (const NumberCase& c : cases) {
    Use(c.Decimal, c.Thousand);
    EXPECT_EQ(DAKStrToFloatStr(c.Text), c.Expected) << "'" << c.Text << "' with " << c.Decimal << c.Thousand;
  }
}

TEST_F(NumberTextTest, ThousandSeparatorsRemovedUnlessBothSeparatorsAreTheSame) {
  Use(',', '.');
  EXPECT_EQ(BuangPemisahRibuan("1.234.567,8"), "1234567,8");
  Use('.', '.');
  EXPECT_EQ(BuangPemisahRibuan("1.234"), "1.234");
  Use('.', 'x');  // replacing ignores case
  EXPECT_EQ(BuangPemisahRibuan("1X2x3"), "123");
}

TEST_F(NumberTextTest, CountCharInStrIgnoresAsciiCase) {
  EXPECT_EQ(CountCharInStr('a', "AbA"), 2);
  EXPECT_EQ(CountCharInStr('A', "aaa"), 3);
  EXPECT_EQ(CountCharInStr(',', "1,2,3"), 2);
  EXPECT_EQ(CountCharInStr('z', ""), 0);
}

}  // namespace
}  // namespace controls
