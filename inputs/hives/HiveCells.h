// The cells of a hive file read straight from its bytes, with the checks libhivex makes on the same reads and
// the same error codes, so that mounting gives the same keys, values and refusals without a library call,
// an allocation and a character-set conversion for every name and every value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What identified a hive file when it was read: a later read of the same file is of the same bytes only if
// these still hold (a writer that changes the file changes its modification time).
struct THiveFileStamp {
  uint64_t Device = 0, Inode = 0, Size = 0;
  int64_t ModifiedNs = 0;
  friend bool operator==(const THiveFileStamp&, const THiveFileStamp&) = default;
};

class THiveCells {
 public:
  // Reads the file, checks its header and marks the cells in use, walking the bins as libhivex does on
  // opening. 0, or the errno code libhivex's opening gives when it cannot be read or is not a sound hive.
  int Load(const std::string& file);
  // The same over bytes already read (a snapshot of a file, a hive just written in memory).
  int LoadBytes(std::string_view bytes);
  // The file as Load read it; all zero after LoadBytes.
  const THiveFileStamp& Read() const { return FRead; }
  // The root key, and the header's time stamp (-1 when negative), once loaded.
  size_t Root() const { return FRoot; }
  // The file's length: every cell lies below it.
  size_t Size() const { return FSize; }
  int64_t LastModified() const { return FLastModified; }

  // Each read below gives 0, or the errno code libhivex sets when the same call fails. Offsets are libhivex's
  // node and value handles (offsets from the start of the file).
  int Children(size_t node, std::vector<size_t>& out) const;
  int NodeName(size_t node, std::string& out) const;
  int Values(size_t node, std::vector<size_t>& out) const;
  int ValueName(size_t value, std::string& out) const;
  // length is set as libhivex sets it, also when the data cannot be read (then nonzero).
  int ValueData(size_t value, uint32_t& type, size_t& length, std::vector<uint8_t>& out) const;

 private:
  int Parse();
  bool Valid(size_t offset) const;
  bool Is(size_t offset, const char id[2]) const;
  size_t CellLength(size_t offset) const;
  bool Has(size_t offset, size_t length) const { return offset <= FSize && length <= FSize - offset; }
  uint32_t U32(size_t offset) const;
  uint16_t U16(size_t offset) const;
  int ChildrenOf(size_t list, size_t limit, size_t depth, std::vector<size_t>& out) const;
  int Name(size_t at, size_t length, bool latin1, std::string& out) const;

  std::unique_ptr<uint8_t[]> FBytes;
  size_t FSize = 0;
  size_t FRoot = 0;
  int64_t FLastModified = 0;
  THiveFileStamp FRead;
  std::vector<bool> FUsed;  // one mark per four bytes: a used cell starts there
};

}  // namespace platform
