// Single-byte text helpers. Positions are 1-based and 0 means absent, as the text routines of the scanner and
// the controls count them; callers never mix these with 0-based std::string offsets. Case folding is ASCII
// letters only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

char UpCase(char c);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

// Comparison without regard to case (ASCII letters folded), as registry names and string lists use.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
bool StartsText(std::string_view prefix, std::string_view s);
bool EndsText(std::string_view suffix, std::string_view s);
bool ContainsText(std::string_view s, std::string_view sub);

// 1-based position of the first occurrence of sub in s at or after offset; 0 when absent or sub empty.
int Pos(std::string_view sub, std::string_view s, int offset = 1);
// 1-based substring: count characters from index (clamped to the text like the platform's Copy).
std::string Copy(std::string_view s, int index, int count);

std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

std::string IncludeTrailingBackslash(std::string_view s);
std::string ExcludeTrailingBackslash(std::string_view s);

// Replaces every occurrence of from (exact case unless ignoreCase).
std::string StringReplaceAll(std::string_view s, std::string_view from, std::string_view to, bool ignoreCase = false);

std::string IntToStr(int64_t v);
std::string IntToHex(uint64_t v, int digits);

// Calls fn(lineNumber, line) for each line of text, numbered from 1, split at LF with a CR before it dropped.
void ForEachLine(std::string_view text, const std::function<void(int, std::string_view)>& fn);

// Round to nearest with halves to the even neighbour (never std::round, which rounds halves away).
int64_t Round(double v);

// The system code page is UTF-8; wide text is UTF-16. Ill-formed input becomes U+FFFD.
std::u16string ToWide(std::string_view s);
std::string FromWide(std::u16string_view s);

}  // namespace platform
