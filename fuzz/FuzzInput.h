// What every fuzz target shares: the bytes as text, the rule that bad input may only ever raise a well-formed
// EInputError naming its source, and a split of one input into several texts for targets that read more than one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exception.h"

namespace fuzz {

// Stops the run as a finding; libFuzzer saves the input that got here.
[[noreturn]] inline void Finding(const std::string& what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
  std::abort();
}

inline void Check(bool ok, const std::string& what) {
  if (!ok) Finding(what);
}

// Runs body(text, source). An EInputError is the expected answer to bad input, but it must name the source
// and say what was wrong; anything else that escapes (another exception, a sanitizer report) is a finding.
template <class TBody>
int FuzzInput(const uint8_t* data, size_t size, const std::string& source, TBody&& body) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    body(text, source);
  } catch (const platform::EInputError& e) {
    Check(e.Source == source, "EInputError names '" + e.Source + "' instead of '" + source + "'");
    Check(!e.What.empty(), "EInputError without a message");
    Check(e.Line >= 0, "EInputError with a negative line");
    Check(std::string_view(e.what()).substr(0, source.size()) == source, "message does not start with the source");
  }
  return 0;
}

// Cuts the input at each occurrence of the separator line, for targets that read several texts at once.
inline std::vector<std::string_view> SplitInputs(std::string_view text, std::string_view separator = "\n----\n") {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size())
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace fuzz
