// The line index folds letters a word at a time: every byte near the letter ranges, in every position of a
// word and past it, must match exactly as the list's own search matches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/StringList.h"
#include "regfiles/LineIndex.h"

using platform::TStringList;

TEST(LineIndexFold, EveryByteAtEveryPositionMatchesAsTheListSearch) {
  // Neighbours of the letter ranges, letters, and high bytes that differ from each other by the case bit.
  const std::string bytes = std::string("@AZ[`az{09 ") + "\xC1\xE1\xDA\xFA\x80\xFF";
  for (const bool caseSensitive : {false, true}) {
    TStringList list;
    list.CaseSensitive = caseSensitive;
    for (size_t length = 1; length <= 19; ++length)
      for (size_t at = 0; at < length; ++at)
        for (const char c : bytes) {
          std::string line(length, 'k');
          line[at] = c;
          list.Add(line);
        }
    const std::vector<std::string_view> views(list.Items().begin(), list.Items().end());
    const regfiles::TLineIndex index(views, caseSensitive);
    for (const std::string& line : list.Items()) {
      ASSERT_EQ(index.IndexOf(line), list.IndexOf(line)) << line << " case " << caseSensitive;
      std::string upper = line, lower = line;
      for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
      for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
      ASSERT_EQ(index.IndexOf(upper), list.IndexOf(upper)) << upper << " case " << caseSensitive;
      ASSERT_EQ(index.IndexOf(lower), list.IndexOf(lower)) << lower << " case " << caseSensitive;
    }
  }
}
