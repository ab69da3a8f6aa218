// A one-line progress display on a terminal: category, current and total progress, and what is examined.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace cli {

class TProgressBar {
 public:
  // Draws only when enabled and the stream is a terminal.
  TProgressBar(std::FILE* stream, bool enabled);
  ~TProgressBar();
  void Update(const std::string& category, int32_t current, int32_t total, const std::string& text);
  void Clear();

 private:
  std::FILE* FStream;
  bool FActive;
  bool FDrawn = false;
};

}  // namespace cli
