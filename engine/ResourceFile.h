// The packed form of the scan resource files (two header bytes, then a zlib stream), the host's decode
// routine, and packing and unpacking whole files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/io/MemoryStream.h"

namespace engine {

// Turns a file's raw bytes (positioned at the start) into the zlib stream, without the two header bytes.
// It may write into packed or replace it with a stream of its own, which the caller then owns.
using TDecodeHook = void (*)(platform::TMemoryStream& raw, std::unique_ptr<platform::TMemoryStream>& packed);

inline constexpr size_t kResourceHeaderSize = 2;
// A damaged or hostile file could inflate without bound; past this many bytes inflating fails.
inline constexpr int64_t kDefaultMaxInflatedSize = int64_t{256} * 1024 * 1024;

// Appends the inflation of input, read from its start, to the end of output. A stream cut short yields
// what could be inflated; an empty input yields nothing. Corrupt data, or more than maxSize bytes of output,
// raise EInputError naming source, leaving in output what was inflated before.
void InflateStream(platform::TMemoryStream& input, platform::TMemoryStream& output, int64_t maxSize,
                   const std::string& source);

// Reads the file at path, turns it into the zlib stream (with the decode routine when one is given, else by
// dropping the header) and inflates it into output, which is then positioned at its start. Raises
// EInputError naming the file when it cannot be read or does not unpack; a routine's own errors pass through.
void UnpackResourceFile(const std::string& path, TDecodeHook hook, int64_t maxSize, platform::TMemoryStream& output);

// The resource-file form of content: two zero header bytes, then its zlib stream.
std::string PackResource(std::string_view content);

// The files behind `regsweep pack` and `regsweep unpack`. Each reads in, writes out whole (a failed write
// leaves the previous out intact) and raises EInputError naming the file at fault.
void PackResourceFile(const std::string& inPath, const std::string& outPath);
void UnpackResourceFile(const std::string& inPath, const std::string& outPath,
                        int64_t maxSize = kDefaultMaxInflatedSize);

}  // namespace engine
