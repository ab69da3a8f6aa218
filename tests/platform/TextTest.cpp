// Text helpers: 1-based positions, case folding, rounding and the code-page conversion.
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "platform/registry/RegData.h"
#include "platform/text/StringList.h"
#include "platform/text/Text.h"

using namespace platform;

TEST(Text, RoundGoesHalvesToEven) {
  const struct {
    double in;
    int64_t out;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {66.666, 67}, {-0.5, 0}, {-1.5, -2}, {33.3, 33}, {99.5, 100}};
  for (const auto& c : cases) EXPECT_EQ(Round(c.in), c.out) << c.in;
}

TEST(Text, PositionsAreOneBased) {
  EXPECT_EQ(Pos("\\", "a\\b"), 2);
  EXPECT_EQ(Pos("x", "abc"), 0);
  EXPECT_EQ(Pos("", "abc"), 0);
  EXPECT_EQ(Pos("b", "abcb", 3), 4);
  EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Copy("abc", 3, 10), "c");
  EXPECT_EQ(Copy("abc", 4, 1), "");
}

TEST(Text, CaseFoldingIsAsciiOnly) {
  EXPECT_TRUE(SameText("Software", "SOFTWARE"));
  EXPECT_FALSE(SameText("\xC3\xA4", "\xC3\x84"));  // a-umlaut vs A-umlaut: not folded
  EXPECT_LT(CompareText("abc", "ABD"), 0);
  EXPECT_LT(CompareText("ab", "ABC"), 0);
  EXPECT_EQ(UpperCase("a_z{"), "A_Z{");
}

TEST(Text, WideConversionRoundTripsAndReplacesBadBytes) {
  const std::string s = "C:\\Programme\\\xE6\x88\x91\xEF\xBC\x9A\xF0\x9F\x98\x80";
  EXPECT_EQ(FromWide(ToWide(s)), s);
  EXPECT_EQ(ToWide("a\xFF"
                   "b"),
            u"a\uFFFDb");
  EXPECT_EQ(ToWide("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong slash
  // The all-ASCII fast path must hand over to the decoder at the first other byte, wherever it is.
  for (const std::string t : {"", "plain", "\xC3\xA9", "ab\xC3\xA9", "ab\xC3\xA9z", "abcdefgh\xF0\x9F\x98\x80"})
    EXPECT_EQ(FromWide(ToWide(t)), t) << t;
  EXPECT_EQ(ToWide("abc\xFF"), u"abc\uFFFD");
  EXPECT_EQ(FromWide(u"abc\xE9"), "abc\xC3\xA9");
  EXPECT_EQ(FromWide(u"abc\xD800"), "abc\xEF\xBF\xBD");
}

TEST(RegData, StoredUtf16ReadsBackAsTheSameText) {
  for (const std::string t : {"", "C:\\Windows", "caf\xC3\xA9", "\xE6\x88\x91x"})
    EXPECT_EQ(RegDataToCodePage(CodePageToRegData(t)), t);
  // A trailing odd byte is no character; a non-zero high byte is not ASCII.
  EXPECT_EQ(RegDataToCodePage({'a', 0, 'b', 0, 'c'}), "ab");
  EXPECT_EQ(RegDataToCodePage({'a', 0, 0x41, 0x01}), "a\xC5\x81");
}

TEST(RegData, IntoABufferOnlyWhenItHasRoom) {
  // The first unit that is not ASCII at every place of texts up to ten units, across the four-unit steps of
  // the ASCII scan and its tail, both ways a unit can fail to be ASCII; with and without an odd last byte.
  const struct {
    uint8_t Low, High;
    char16_t Unit;
  } others[] = {{0xE9, 0x00, u'\u00E9'}, {0x41, 0x01, u'\u0141'}, {0x00, 0xD8, u'\xD800'}};
  for (size_t units = 0; units <= 10; ++units)
    for (size_t at = 0; at <= units; ++at)
      for (const auto& other : others)
        for (const bool odd : {false, true}) {
          std::vector<uint8_t> data;
          std::u16string wide;
          for (size_t k = 0; k < units; ++k) {
            const bool plain = k != at;
            data.push_back(plain ? static_cast<uint8_t>('a' + k) : other.Low);
            data.push_back(plain ? 0 : other.High);
            wide += plain ? static_cast<char16_t>('a' + k) : other.Unit;
          }
          if (odd) data.push_back('z');
          const std::string expected = FromWide(wide);
          SCOPED_TRACE(expected + (odd ? " odd" : ""));
          EXPECT_EQ(RegDataToCodePage(data), expected);
          std::string out(expected.size() + 2, '#');
          EXPECT_EQ(RegDataToCodePage(data, out.data(), expected.size()), expected.size());
          EXPECT_EQ(out, expected + "##");
          if (expected.empty()) continue;
          std::string small(expected.size() - 1, '#');
          EXPECT_EQ(RegDataToCodePage(data, small.data(), small.size()), expected.size());
          EXPECT_EQ(small, std::string(expected.size() - 1, '#'));
        }
}

TEST(StringList, TextSplitsAtAnyLineBreakAndJoinsWithCrLf) {
  TStringList l;
  l.SetText("a\r\nb\rc\n\nd");
  ASSERT_EQ(l.Count(), 5);
  EXPECT_EQ(l[3], "");
  EXPECT_EQ(l[4], "d");
  EXPECT_EQ(l.Text(), "a\r\nb\r\nc\r\n\r\nd\r\n");
  l.SetText("x\r\n");
  EXPECT_EQ(l.Count(), 1);
}

TEST(StringList, SearchIgnoresCaseUnlessAskedAndBadIndexRaises) {
  TStringList l;
  l.Add("Alpha");
  l.Add("beta=2");
  EXPECT_EQ(l.IndexOf("ALPHA"), 0);
  EXPECT_EQ(l.Values("BETA"), "2");
  l.CaseSensitive = true;
  EXPECT_EQ(l.IndexOf("ALPHA"), -1);
  EXPECT_THROW(l.Strings(2), EListError);
  EXPECT_THROW(l.Delete(-1), EListError);
}
