// The terminal progress line.
#include "cli/ProgressBar.h"

#include <unistd.h>

namespace cli {

// Redraws one status line in place, and stays silent unless enabled on a terminal, which is
// settled once at construction. Update marks the line as drawn; Clear, also run on destruction,
// erases it only then. The stream is not closed here and must outlive the object.
TProgressBar::TProgressBar(std::FILE* stream, bool enabled)
    : FStream(stream), FActive(enabled && ::isatty(::fileno(stream))) {}

TProgressBar::~TProgressBar() { Clear(); }

void TProgressBar::Update(const std::string& category, int32_t current, int32_t total, const std::string& text) {
  if (!FActive) return;
  constexpr int kWidth = 20;
  // Clamped to the bar: 37 gives 37 * 20 / 100 = 7 marks, 150 gives 20, a negative total none. The
  // printed percentage is not clamped.
  const int filled = total < 0 ? 0 : total > 100 ? kWidth : total * kWidth / 100;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kWidth, '.');
  // Keeps the end of a long text: three dots and the last 37 bytes make 40.
  std::string shown = text.size() > 40 ? "..." + text.substr(text.size() - 37) : text;
  std::fprintf(FStream, "\r\033[K[%s] %3d%% %s %3d%% %s", bar.c_str(), total, category.c_str(), current, shown.c_str());
  std::fflush(FStream);
  FDrawn = true;
}

void TProgressBar::Clear() {
  if (!FDrawn) return;
  std::fprintf(FStream, "\r\033[K");
  std::fflush(FStream);
  FDrawn = false;
}

}  // namespace cli
