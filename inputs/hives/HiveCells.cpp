// Reading a hive's keys, values, names and data from its cells, every read bounded by the file.
#include "inputs/hives/HiveCells.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "inputs/hives/HiveFormat.h"
#include "inputs/hives/LittleEndian.h"
#include "platform/text/Utf16.h"

namespace platform {

using namespace hiveformat;

int THiveCells::Load(const std::string& file) {
  // Read whole, without a pass that clears the buffer first: the file is megabytes.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int code = errno;
    ::close(fd);
    return code;
  }
  FSize = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  if (FSize < kBaseBlockSize + kBinAlign || S_ISDIR(st.st_mode)) {
    ::close(fd);
    // libhivex maps the file into memory, which a folder refuses.
    return FSize < kBaseBlockSize + kBinAlign ? EINVAL : ENODEV;
  }
  FBytes.reset(new uint8_t[FSize]);
  size_t got = 0;
  while (got < FSize) {
    const ssize_t n = ::read(fd, FBytes.get() + got, FSize - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  const int readError = errno;
  ::close(fd);
  if (got != FSize) return got == 0 && readError ? readError : EIO;
  FRead = THiveFileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), FSize,
                         static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  return Parse();
}

int THiveCells::LoadBytes(std::string_view bytes) {
  FSize = bytes.size();
  if (FSize < kBaseBlockSize + kBinAlign) return EINVAL;
  FBytes.reset(new uint8_t[FSize]);
  std::memcpy(FBytes.get(), bytes.data(), FSize);
  FRead = THiveFileStamp{};
  return Parse();
}

int THiveCells::Parse() {
  // The header: its signature, its major version and its checksum (the XOR of its first 127 words).
  if (std::memcmp(FBytes.get() + kBaseSignature, "regf", 4) != 0 || U32(kBaseMajorVersion) != kMajorVersion)
    return ENOTSUP;
  if (BaseBlockChecksum(FBytes.get()) != U32(kBaseChecksum)) return EINVAL;
  FUsed.assign(FSize / 4 + 1, false);
  const size_t size = FSize;
  // The end of the bins as the header gives it, counted in 32 bits as libhivex counts it.
  const size_t endBins = static_cast<uint32_t>(U32(kBaseBinsSize) + kBinsStart);
  const size_t root = kBinsStart + U32(kBaseRootCell);
  bool rootSeen = false, rootGood = false;
  size_t pageSize = 0;
  for (size_t page = kBinsStart; page < size && page < endBins; page += pageSize) {
    // A bin starts with its signature and its own offset.
    if (!Has(page, kBinHeaderSize) || std::memcmp(&FBytes[page + kBinSignature], "hbin", 4) != 0 ||
        U32(page + kBinOffset) != page - kBinsStart)
      return ENOTSUP;
    pageSize = U32(page + kBinSize);
    if (pageSize <= kBinHeaderSize || pageSize % kBinAlign != 0 || !Has(page, pageSize)) return ENOTSUP;
    size_t length = 0;
    for (size_t cell = page + kBinHeaderSize; cell < page + pageSize; cell += length) {
      const auto raw = static_cast<int32_t>(U32(cell + kCellSize));
      const bool used = raw < 0;
      length = used ? static_cast<size_t>(-static_cast<int64_t>(raw)) : static_cast<size_t>(raw);
      if (length <= 4 || (length & 3) != 0 || cell + length > page + pageSize) return ENOTSUP;
      if (used) FUsed[cell / 4] = true;
      if (cell == root) {
        rootSeen = true;
        rootGood = used && Is(cell, "nk");
      }
    }
  }
  if (!rootSeen || !rootGood) return ENOTSUP;
  FRoot = root;
  const auto stamp = static_cast<int64_t>(LoadLittle<uint64_t>(&FBytes[kBaseTimeStamp]));
  FLastModified = stamp < 0 ? -1 : stamp;
  return 0;
}

uint32_t THiveCells::U32(size_t offset) const { return LoadLittle<uint32_t>(&FBytes[offset]); }

uint16_t THiveCells::U16(size_t offset) const { return LoadLittle<uint16_t>(&FBytes[offset]); }

bool THiveCells::Valid(size_t offset) const {
  return (offset & 3) == 0 && offset >= kBinsStart && offset < FSize && FUsed[offset / 4];
}

// A used cell's length, its size field included. Cells were checked on loading to lie inside their bin.
size_t THiveCells::CellLength(size_t offset) const {
  const auto raw = static_cast<int32_t>(U32(offset + kCellSize));
  return static_cast<size_t>(-static_cast<int64_t>(raw));
}

bool THiveCells::Is(size_t offset, const char id[2]) const {
  return FBytes[offset + kCellSignature] == static_cast<uint8_t>(id[0]) &&
         FBytes[offset + kCellSignature + 1] == static_cast<uint8_t>(id[1]);
}

int THiveCells::ChildrenOf(size_t list, size_t limit, size_t depth, std::vector<size_t>& out) const {
  // An index may list indexes, but only so deep: libhivex's bound on a hostile chain.
  if (depth > kMaxIndexDepth) return EINVAL;
  const size_t length = CellLength(list);
  const size_t count = U16(list + kListCount);
  if (Is(list, "lf") || Is(list, "lh") || Is(list, "li")) {
    const size_t entry = Is(list, "li") ? 4 : 8;
    if (kListEntries + count * entry > length) return EFAULT;
    for (size_t i = 0; i < count; ++i) {
      const size_t child = U32(list + kListEntries + i * entry) + kBinsStart;
      if (!Valid(child) || !Is(child, "nk")) return EFAULT;
      // The key's own count bounds the list: one more is out of range.
      if (out.size() == limit) return ERANGE;
      out.push_back(child);
    }
    return 0;
  }
  if (Is(list, "ri")) {
    if (kListEntries + count * 4 > length) return EFAULT;
    for (size_t i = 0; i < count; ++i) {
      const size_t sub = U32(list + kListEntries + i * 4) + kBinsStart;
      if (!Valid(sub)) return EFAULT;
      if (const int code = ChildrenOf(sub, limit, depth + 1, out)) return code;
    }
    return 0;
  }
  return ENOTSUP;
}

int THiveCells::Children(size_t node, std::vector<size_t>& out) const {
  out.clear();
  if (!Valid(node) || !Is(node, "nk") || !Has(node, kNkName)) return EINVAL;
  const size_t count = U32(node + kNkSubkeyCount);
  if (count == 0) return 0;
  if (count > kMaxSubkeys) return ERANGE;
  const size_t list = U32(node + kNkSubkeyList) + kBinsStart;
  if (!Valid(list)) return EFAULT;
  if (const int code = ChildrenOf(list, count, 0, out)) return code;
  if (out.size() != count) return ENOTSUP;
  return 0;
}

int THiveCells::Values(size_t node, std::vector<size_t>& out) const {
  out.clear();
  if (!Valid(node) || !Is(node, "nk") || !Has(node, kNkName)) return EINVAL;
  const size_t count = U32(node + kNkValueCount);
  if (count > kMaxValues) return ERANGE;
  if (count == 0) return 0;
  const size_t list = U32(node + kNkValueList) + kBinsStart;
  if (!Valid(list)) return EFAULT;
  if (kValueListEntries + count * 4 > CellLength(list)) return EFAULT;
  for (size_t i = 0; i < count; ++i) {
    const size_t value = U32(list + kValueListEntries + i * 4) + kBinsStart;
    if (!Valid(value)) return EFAULT;
    out.push_back(value);
  }
  return 0;
}

// A name as libhivex converts it: Latin-1 or UTF-16LE made UTF-8, whole. A NUL inside is part of the name
// (Windows counts a name's length, it does not end it at a NUL), so two keys that differ after one stay two.
// UTF-16 that is not well formed is refused as the character-set conversion refuses it.
int THiveCells::Name(size_t at, size_t length, bool latin1, std::string& out) const {
  if (!Has(at, length)) return EFAULT;
  const uint8_t* p = FBytes.get() + at;
  out.resize(latin1 ? 2 * length : length / 2 * 3);
  char* o = out.data();
  if (latin1) {
    o = PutLatin1AsUtf8(p, length, o);
  } else {
    const auto unit = [p](size_t i) { return static_cast<uint32_t>(p[2 * i] | (p[2 * i + 1] << 8)); };
    switch (PutUtf16AsUtf8(unit, length / 2, o, false)) {
      case TUtf16Fault::kNone:
        break;
      case TUtf16Fault::kLoneSurrogate:
        return EILSEQ;
      case TUtf16Fault::kCutPair:
        return EINVAL;
    }
    if (length % 2 != 0) return EINVAL;
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return 0;
}

int THiveCells::NodeName(size_t node, std::string& out) const {
  if (!Valid(node) || !Is(node, "nk") || !Has(node, kNkName)) return EINVAL;
  const size_t length = U16(node + kNkNameLength);
  if (kNkName + length > CellLength(node)) return EFAULT;
  return Name(node + kNkName, length, (U16(node + kNkFlags) & kNkFlagCompressedName) != 0, out);
}

int THiveCells::ValueName(size_t value, std::string& out) const {
  if (!Valid(value) || !Is(value, "vk") || !Has(value, kVkName)) return EINVAL;
  const size_t length = U16(value + kVkNameLength);
  if (kVkName + length > CellLength(value)) return EFAULT;
  return Name(value + kVkName, length, (U16(value + kVkFlags) & kVkFlagCompressedName) != 0, out);
}

int THiveCells::ValueData(size_t value, uint32_t& type, size_t& length, std::vector<uint8_t>& out) const {
  out.clear();
  if (!Valid(value) || !Is(value, "vk") || !Has(value, kVkName)) return EINVAL;
  type = U32(value + kVkType);
  const uint32_t raw = U32(value + kVkDataLength);
  length = raw & ~kVkDataInline;
  if (raw & kVkDataInline) {
    if (length > 4) return ENOTSUP;
    out.assign(&FBytes[value + kVkData], &FBytes[value + kVkData] + length);
    return 0;
  }
  if (length > kMaxValueLength) return ERANGE;
  const size_t data = U32(value + kVkData) + kBinsStart;
  if (!Valid(data)) return EFAULT;
  const size_t cellLength = CellLength(data);
  if (length <= cellLength - kCellData) {
    out.assign(&FBytes[data + kCellData], &FBytes[data + kCellData] + length);
    return 0;
  }
  if (!Is(data, "db") || !Has(data, kDbSegmentList + 4)) return EINVAL;
  // Data past one cell: a list of segments, each cell's last four bytes not part of the data.
  const size_t segments = U16(data + kDbSegmentCount);
  const size_t list = U32(data + kDbSegmentList) + kBinsStart;
  if (!Valid(list)) return EINVAL;
  out.reserve(length);
  for (size_t i = 0; i < segments; ++i) {
    if (!Has(list + kCellData + i * 4, 4)) return EINVAL;
    const size_t segment = U32(list + kCellData + i * 4) + kBinsStart;
    if (!Valid(segment)) return EINVAL;
    size_t take = CellLength(segment) - kCellData - kDbSegmentTail;
    if (out.size() + take > length) take = length - out.size();
    out.insert(out.end(), &FBytes[segment + kCellData], &FBytes[segment + kCellData] + take);
  }
  length = out.size();
  return 0;
}

}  // namespace platform
