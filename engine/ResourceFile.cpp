// Inflating and packing the scan resource files with the system's zlib.
#include "engine/ResourceFile.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/Exception.h"
#include "platform/io/HostFiles.h"

namespace engine {

namespace {
// Inflated output is taken in pieces of this size; the piece size is not observable.
constexpr size_t kInflateChunk = 64 * 1024;
// Copying the stream behind the header goes in pieces of this size.
constexpr size_t kCopyChunk = 1000;

struct TInflater {
  z_stream Z{};
  bool Open = false;
  ~TInflater() {
    if (Open) inflateEnd(&Z);
  }
};

std::string ZlibMessage(const z_stream& z, int code) {
  if (z.msg) return z.msg;
  return zError(code);
}
}  // namespace

void InflateStream(platform::TMemoryStream& input, platform::TMemoryStream& output, int64_t maxSize,
                   const std::string& source) {
  maxSize = std::max<int64_t>(maxSize, 0);
  const std::string& in = input.Bytes();
  input.Seek(0, platform::TSeekOrigin::End);
  output.Seek(0, platform::TSeekOrigin::End);
  TInflater inflater;
  if (inflateInit(&inflater.Z) != Z_OK) throw platform::EInputError(source, 0, "cannot start inflating");
  inflater.Open = true;
  z_stream& z = inflater.Z;
  // zlib counts in 32-bit units; feed very large inputs in slices.
  size_t fed = 0;
  std::vector<unsigned char> chunk(kInflateChunk);
  int64_t produced = 0;
  for (;;) {
    if (z.avail_in == 0 && fed < in.size()) {
      const size_t slice = std::min<size_t>(in.size() - fed, std::numeric_limits<uInt>::max());
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data() + fed));
      z.avail_in = static_cast<uInt>(slice);
      fed += slice;
    }
    z.next_out = chunk.data();
    z.avail_out = static_cast<uInt>(chunk.size());
    const int rc = inflate(&z, Z_NO_FLUSH);
    const size_t got = chunk.size() - z.avail_out;
    if (got > 0) {
      if (produced + static_cast<int64_t>(got) > maxSize) {
        const size_t room = static_cast<size_t>(maxSize - produced);
        output.Write(chunk.data(), room);
        throw platform::EInputError(source, 0,
                                    "inflated content exceeds the limit of " + std::to_string(maxSize) + " bytes");
      }
      output.Write(chunk.data(), got);
      produced += static_cast<int64_t>(got);
    }
    if (rc == Z_STREAM_END) return;
    if (rc == Z_OK) continue;
    // No progress possible: with every byte of input used, the stream was cut short and what was inflated
    // is the result.
    if (rc == Z_BUF_ERROR && z.avail_in == 0 && fed == in.size()) return;
    throw platform::EInputError(source, 0, "corrupt zlib data: " + ZlibMessage(z, rc));
  }
}

void UnpackResourceFile(const std::string& path, TDecodeHook hook, int64_t maxSize, platform::TMemoryStream& output) {
  platform::TMemoryStream raw;
  raw.LoadFromFile(path);
  auto packed = std::make_unique<platform::TMemoryStream>();
  if (hook) {
    hook(raw, packed);
    if (!packed) throw platform::EInputError(path, 0, "the decode routine gave no stream");
  } else {
    char piece[kCopyChunk];
    for (int64_t at = kResourceHeaderSize; at <= raw.Size(); at += kCopyChunk) {
      raw.Seek(at, platform::TSeekOrigin::Beginning);
      packed->Write(piece, raw.Read(piece, sizeof piece));
    }
  }
  InflateStream(*packed, output, maxSize, path);
  output.Seek(0, platform::TSeekOrigin::Beginning);
}

std::string PackResource(std::string_view content) {
  uLongf size = compressBound(static_cast<uLong>(content.size()));
  std::string out(kResourceHeaderSize + size, '\0');
  const int rc =
      compress2(reinterpret_cast<Bytef*>(out.data() + kResourceHeaderSize), &size,
                reinterpret_cast<const Bytef*>(content.data()), static_cast<uLong>(content.size()), Z_BEST_COMPRESSION);
  if (rc != Z_OK) throw platform::Exception(std::string("cannot compress: ") + zError(rc));
  out.resize(kResourceHeaderSize + size);
  return out;
}

void PackResourceFile(const std::string& inPath, const std::string& outPath) {
  platform::WriteHostFile(outPath, PackResource(platform::ReadHostFile(inPath)));
}

void UnpackResourceFile(const std::string& inPath, const std::string& outPath, int64_t maxSize) {
  platform::TMemoryStream content;
  UnpackResourceFile(inPath, nullptr, maxSize, content);
  platform::WriteHostFile(outPath, content.Bytes());
}

}  // namespace engine
