// Conversions between stored UTF-16LE string data and the system code page, done where the single-byte
// registry calls meet the store, as Windows does for its "A" calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Code-page bytes (any embedded or trailing NULs kept) to UTF-16LE bytes.
std::vector<uint8_t> CodePageToRegData(std::string_view text);
// UTF-16LE bytes to code-page bytes; an odd trailing byte is dropped, unpaired surrogates become U+FFFD.
std::string RegDataToCodePage(std::span<const uint8_t> data);
std::string RegDataToCodePage(std::initializer_list<uint8_t> data);
// The length of RegDataToCodePage's result, which is written to out when room holds it; all-ASCII data (the
// common case) is neither widened nor built as a text of its own.
size_t RegDataToCodePage(std::span<const uint8_t> data, char* out, size_t room);

// A NUL-terminated string value as it is stored.
std::vector<uint8_t> StringRegData(std::string_view text);
// A multi-string value as it is stored: each item NUL-terminated, then one more NUL.
std::vector<uint8_t> MultiStringRegData(const std::vector<std::string>& items);
std::vector<uint8_t> DwordRegData(uint32_t v);
std::vector<uint8_t> QwordRegData(uint64_t v);

}  // namespace platform
