// The memory stream.
#include "platform/io/MemoryStream.h"

#include <algorithm>
#include <cstring>

#include "platform/io/HostFiles.h"

namespace platform {

// With 10 bytes, offset -3 from End gives 7 and -20 gives 0.
int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t base = origin == TSeekOrigin::Beginning ? 0 : origin == TSeekOrigin::Current ? FPosition : Size();
  FPosition = std::max<int64_t>(0, base + offset);
  return FPosition;
}

// Growth adds zero bytes and leaves the position; shrinking to 5 with the position at 8 moves it
// to 5.
void TMemoryStream::SetSize(int64_t size) {
  FBytes.resize(static_cast<size_t>(std::max<int64_t>(0, size)));
  FPosition = std::min(FPosition, Size());
}

void TMemoryStream::Clear() {
  FBytes.clear();
  FPosition = 0;
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  // Also keeps the subtraction below from going negative and wrapping to a huge count.
  if (FPosition >= Size()) return 0;
  const size_t n = std::min(count, static_cast<size_t>(Size() - FPosition));
  std::memcpy(buffer, FBytes.data() + FPosition, n);
  FPosition += static_cast<int64_t>(n);
  return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
  // Returns before the resize, so an empty write past the end does not grow the stream.
  if (count == 0) return 0;
  const size_t at = static_cast<size_t>(FPosition);
  if (at + count > FBytes.size()) FBytes.resize(at + count);
  std::memcpy(FBytes.data() + at, buffer, count);
  FPosition += static_cast<int64_t>(count);
  return count;
}

void TMemoryStream::LoadFromFile(const std::string& path) {
  // If the read throws, the old content and position remain.
  FBytes = ReadHostFile(path);
  FPosition = 0;
}

}  // namespace platform
