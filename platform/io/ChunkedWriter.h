// Large text handed to a stream a megabyte at a time: the writer gathers its text in a buffer of its own and
// offers it here after each piece; the stream gets it once a chunk is full, so no text is ever built whole
// and no write is smaller than a chunk but the last.
#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>

namespace platform {

class TChunkedWriter {
 public:
  static constexpr size_t kChunkSize = size_t{1} << 20;

  explicit TChunkedWriter(std::ostream& out) : FOut(out) {}

  // Writes the gathered text when it is a chunk or more, or when it is the last; true when it was written (the
  // caller then starts its buffer again).
  bool Offer(std::string_view gathered, bool last = false) {
    if (gathered.size() < kChunkSize && !last) return false;
    FOut.write(gathered.data(), static_cast<std::streamsize>(gathered.size()));
    return true;
  }

 private:
  std::ostream& FOut;
};

}  // namespace platform
