// The platform's memory stream: a growable byte buffer with a position, read and written in pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class TSeekOrigin : uint8_t { Beginning, Current, End };

class TMemoryStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string bytes) : FBytes(std::move(bytes)) {}
  virtual ~TMemoryStream() = default;
  TMemoryStream(const TMemoryStream&) = delete;
  TMemoryStream& operator=(const TMemoryStream&) = delete;

  int64_t Size() const { return static_cast<int64_t>(FBytes.size()); }
  int64_t Position() const { return FPosition; }
  // Clamps to 0; a position past the end is allowed and a later write fills the gap with zeros.
  int64_t Seek(int64_t offset, TSeekOrigin origin);
  void SetPosition(int64_t position) { Seek(position, TSeekOrigin::Beginning); }
  void SetSize(int64_t size);
  void Clear();

  // Up to count bytes from the position; returns how many were read (0 at the end).
  size_t Read(void* buffer, size_t count);
  // Writes at the position, growing the stream as needed; returns count.
  size_t Write(const void* buffer, size_t count);
  size_t Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }

  // The whole content, whatever the position.
  const std::string& Bytes() const { return FBytes; }
  // Replaces the content with the host file's bytes, position 0; raises EInputError naming the file.
  void LoadFromFile(const std::string& path);

 private:
  std::string FBytes;
  int64_t FPosition = 0;
};

}  // namespace platform
