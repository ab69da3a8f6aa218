// The one UTF-16 conversion, replacing and refusing, on the edges of the surrogate ranges and with NULs.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/Text.h"
#include "platform/text/Utf16.h"

namespace {

using platform::TUtf16Fault;

struct TResult {
  std::string Text;
  TUtf16Fault Fault;
};

TResult Convert(std::u16string_view units, bool replace) {
  // Three bytes a unit is the most the output can need: a lone unit or its U+FFFD takes at most
  // three, and a surrogate pair takes four for two units.
  std::string out(3 * units.size(), '\0');
  char* o = out.data();
  // The call moves o past the last byte it writes, so the distance from the start of the buffer is
  // the length to keep, also when it stops early.
  const TUtf16Fault fault =
      platform::PutUtf16AsUtf8([units](size_t i) { return static_cast<uint32_t>(units[i]); }, units.size(), o, replace);
  out.resize(static_cast<size_t>(o - out.data()));
  return {out, fault};
}

TEST(Utf16, SurrogatesArePairedReplacedOrRefused) {
  struct TCase {
    std::u16string Units;
    std::string Replaced;  // what FromWide gives
    TUtf16Fault Fault;     // refusing
    std::string Before;    // what was written before it stopped
  };
  // A high surrogate as the last unit is kCutPair; one followed by anything but a low surrogate is
  // kLoneSurrogate. In DBFF D800 DFFF only the first unit is replaced, and the other two still
  // pair up as U+103FF.
  const TCase cases[] = {
      {u"abc", "abc", TUtf16Fault::kNone, "abc"},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3), TUtf16Fault::kNone, std::string("a\0b", 3)},
      {u"\u00E9\u6211", "\xC3\xA9\xE6\x88\x91", TUtf16Fault::kNone, "\xC3\xA9\xE6\x88\x91"},
      {u"\U0001F600", "\xF0\x9F\x98\x80", TUtf16Fault::kNone, "\xF0\x9F\x98\x80"},
      {u"\uFFFF\uE000\uD7FF", "\xEF\xBF\xBF\xEE\x80\x80\xED\x9F\xBF", TUtf16Fault::kNone,
       "\xEF\xBF\xBF\xEE\x80\x80\xED\x9F\xBF"},
      {std::u16string{u'x', char16_t{0xDC00}, u'y'}, "x\xEF\xBF\xBDy", TUtf16Fault::kLoneSurrogate, "x"},
      {std::u16string{u'x', char16_t{0xD800}, u'y'}, "x\xEF\xBF\xBDy", TUtf16Fault::kLoneSurrogate, "x"},
      {std::u16string{char16_t{0xDBFF}, char16_t{0xD800}, char16_t{0xDFFF}}, "\xEF\xBF\xBD\xF0\x90\x8F\xBF",
       TUtf16Fault::kLoneSurrogate, ""},
      {std::u16string{u'x', char16_t{0xD800}}, "x\xEF\xBF\xBD", TUtf16Fault::kCutPair, "x"},
  };
  for (const TCase& t : cases) {
    EXPECT_EQ(Convert(t.Units, true).Text, t.Replaced);
    EXPECT_EQ(Convert(t.Units, true).Fault, TUtf16Fault::kNone);
    EXPECT_EQ(platform::FromWide(t.Units), t.Replaced);
    const TResult refused = Convert(t.Units, false);
    EXPECT_EQ(refused.Fault, t.Fault) << t.Replaced;
    // Text before the bad unit stays written, so x D800 y refused leaves "x".
    EXPECT_EQ(refused.Text, t.Before) << t.Replaced;
  }
}

}  // namespace
