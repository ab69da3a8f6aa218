// The hive image itself: checking the bytes on taking them, reading cells within bounds, finding keys and
// values by path, allocating and freeing cells, and finishing the header.
#include "inputs/hives/HiveImage.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "inputs/hives/HiveFormat.h"
#include "inputs/hives/HiveNames.h"
#include "inputs/hives/LittleEndian.h"
#include "platform/Exception.h"
#include "platform/text/Text.h"

namespace platform {

using namespace hiveformat;

namespace {

// Rounds up to the next multiple and leaves exact multiples alone: RoundUp(86, 8) is 93 / 8 * 8 =
// 88, and RoundUp(88, 8) stays 88.
size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

// An empty path gives no parts, which is how FindKey stays at the root. Empty components are kept:
// "A\B\" gives "A", "B" and "", and the last can then match only a key whose name, or its part
// before a NUL, is empty.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  if (path.empty()) return parts;
  size_t start = 0;
  for (;;) {
    const size_t end = path.find('\\', start);
    parts.push_back(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// A name as the reader gives it is cut at its first NUL; the full name is matched too.
bool NameIs(const std::string& name, std::string_view wanted, bool exact) {
  // Without a NUL, find gives npos and min falls back to the whole name. The stored name "ab\0c"
  // is thus matched by "ab" as well as by its full four characters.
  const std::string_view cut(name.data(), std::min(name.size(), name.find('\0')));
  if (exact) return name == wanted || cut == wanted;
  return SameText(name, wanted) || SameText(cut, wanted);
}

}  // namespace

// Validation runs inside the constructor, so no object exists whose header, bins or cell chain is
// unsound. Subkey indexes, value lists and data are not followed here; each is checked when a
// method reaches it, so later lookups can still raise for damage.
THiveImage::THiveImage(std::vector<uint8_t> bytes, std::string source)
    : FSource(std::move(source)), FBytes(std::move(bytes)) {
  Validate();
}

void THiveImage::Damaged(const std::string& what) const {
  throw EInputError(FSource, 0, "damaged registry hive: " + what);
}

uint16_t THiveImage::U16(size_t at) const {
  // The room left is compared by subtraction because at + 2 could wrap for a huge offset. In a
  // file of 8192 bytes, offset 8191 leaves 1 byte and is refused, while 8190 leaves 2 and is read.
  if (at > FBytes.size() || FBytes.size() - at < 2) Damaged("a read past the end of the file at " + IntToStr(at));
  return LoadLittle<uint16_t>(&FBytes[at]);
}

uint32_t THiveImage::U32(size_t at) const {
  if (at > FBytes.size() || FBytes.size() - at < 4) Damaged("a read past the end of the file at " + IntToStr(at));
  return LoadLittle<uint32_t>(&FBytes[at]);
}

uint64_t THiveImage::U64(size_t at) const {
  if (at > FBytes.size() || FBytes.size() - at < 8) Damaged("a read past the end of the file at " + IntToStr(at));
  return LoadLittle<uint64_t>(&FBytes[at]);
}

void THiveImage::Put16(size_t at, uint16_t v) {
  if (at > FBytes.size() || FBytes.size() - at < 2) Damaged("a write past the end of the file");
  StoreLittle(&FBytes[at], v);
}

void THiveImage::Put32(size_t at, uint32_t v) {
  if (at > FBytes.size() || FBytes.size() - at < 4) Damaged("a write past the end of the file");
  StoreLittle(&FBytes[at], v);
}

void THiveImage::Put64(size_t at, uint64_t v) {
  if (at > FBytes.size() || FBytes.size() - at < 8) Damaged("a write past the end of the file");
  StoreLittle(&FBytes[at], v);
}

// Builds the cell tables the rest of the class relies on: FUsed marks where each used cell starts
// and FFree maps each free cell to its length. The size check has to come first, since the
// signature and checksum reads below go straight to the buffer.
void THiveImage::Validate() {
  // As the reader opens a hive: the header's signature, version and checksum, then every bin and cell.
  if (FBytes.size() < 2 * kBaseBlockSize) Damaged("the file is too short for a registry hive");
  if (std::memcmp(FBytes.data(), "regf", 4) != 0) Damaged("no \"regf\" signature");
  if (U32(kBaseMajorVersion) != kMajorVersion)
    Damaged("major version " + IntToStr(U32(kBaseMajorVersion)) + " is not 1");
  if (BaseBlockChecksum(FBytes.data()) != U32(kBaseChecksum)) Damaged("the header's checksum is wrong");
  FMinor = U32(kBaseMinorVersion);
  const size_t binsSize = U32(kBaseBinsSize);
  // The subtraction cannot wrap because the file is already known to hold at least two blocks.
  // Bytes after the bins are allowed and stay outside FBinsEnd.
  if (binsSize == 0 || binsSize % kBinAlign != 0 || binsSize > FBytes.size() - kBinsStart)
    Damaged("the header's bins size " + IntToStr(binsSize) + " does not fit the file");
  FBinsEnd = kBinsStart + binsSize;
  // One flag for every 4 bytes, not 8, because the cell walk below accepts any length that is a
  // multiple of 4.
  FUsed.assign(FBytes.size() / 4 + 1, false);
  FFree.clear();
  FRoot = kBinsStart + U32(kBaseRootCell);
  bool rootSeen = false;
  // Bins must follow each other without a gap up to FBinsEnd, each naming its own offset. The size
  // check also guarantees progress, as a bin of size 0 would keep the loop in place.
  for (size_t bin = kBinsStart, binSize = 0; bin < FBinsEnd; bin += binSize) {
    if (FBinsEnd - bin < kBinHeaderSize || std::memcmp(&FBytes[bin], "hbin", 4) != 0 ||
        U32(bin + kBinOffset) != bin - kBinsStart)
      Damaged("no bin header at " + IntToStr(bin));
    binSize = U32(bin + kBinSize);
    if (binSize <= kBinHeaderSize || binSize % kBinAlign != 0 || binSize > FBinsEnd - bin)
      Damaged("the bin at " + IntToStr(bin) + " has a bad size");
    for (size_t cell = bin + kBinHeaderSize, length = 0; cell < bin + binSize; cell += length) {
      if (bin + binSize - cell < 4) Damaged("a cell header past its bin at " + IntToStr(cell));
      const auto raw = static_cast<int32_t>(LoadLittle<uint32_t>(&FBytes[cell]));
      const bool used = raw < 0;
      // Widening to 64 bits before negating keeps the most negative 32-bit size from overflowing.
      // A stored -88 is a used cell of 88 bytes; a stored 88 is a free one.
      length = used ? static_cast<size_t>(-static_cast<int64_t>(raw)) : static_cast<size_t>(raw);
      // Refusing lengths up to 4 stops a zero length from looping forever, and leaves at least 8
      // bytes in a cell, so the two signature bytes read for the root below are inside it.
      if (length <= 4 || length % 4 != 0 || length > bin + binSize - cell)
        Damaged("the cell at " + IntToStr(cell) + " has a bad size");
      if (used) {
        FUsed[cell / 4] = true;
      } else {
        FFree.emplace(cell, length);
      }
      // The root offset counts only if the walk lands on it as the start of a used nk cell; an
      // offset into the middle of a cell leaves rootSeen false.
      if (cell == FRoot) rootSeen = used && FBytes[cell + 4] == 'n' && FBytes[cell + 5] == 'k';
    }
  }
  if (!rootSeen) Damaged("no root key");
  Key(FRoot);
}

bool THiveImage::IsUsedCell(size_t at) const {
  // The alignment test matters because at / 4 would map an offset such as 0x1021 to the flag of
  // 0x1020. The range tests must precede the FUsed lookup, which has no bounds check of its own.
  return at % 4 == 0 && at >= kBinsStart + kBinHeaderSize && at < FBinsEnd && FUsed[at / 4];
}

// Valid for used cells only: a free cell's positive size would be negated into a huge length. Cell
// and Free test IsUsedCell before calling it.
size_t THiveImage::CellLength(size_t at) const {
  return static_cast<size_t>(-static_cast<int64_t>(static_cast<int32_t>(U32(at))));
}

// Every reference stored in the file should pass through here before its target is read. It turns
// an offset relative to the bins into a file offset, and a cell with a signature needs at least 6
// bytes so that both letters can be compared.
size_t THiveImage::Cell(uint32_t ref, const char* sig, size_t minLength, const char* what) const {
  const size_t at = kBinsStart + static_cast<size_t>(ref);
  if (ref == kNoCell || !IsUsedCell(at)) Damaged(std::string("no ") + what + " cell at " + IntToStr(at));
  if (CellLength(at) < std::max<size_t>(minLength, sig ? 6 : 4))
    Damaged(std::string("the ") + what + " cell at " + IntToStr(at) + " is too short");
  if (sig && (FBytes[at + 4] != static_cast<uint8_t>(sig[0]) || FBytes[at + 5] != static_cast<uint8_t>(sig[1])))
    Damaged(std::string("the ") + what + " cell at " + IntToStr(at) + " has no \"" + sig + "\" signature");
  return at;
}

uint32_t THiveImage::Ref(size_t at) { return static_cast<uint32_t>(at - kBinsStart); }

size_t THiveImage::Key(size_t nk) const {
  const size_t at = Cell(Ref(nk), "nk", kNkName, "key");
  // Cell has only proved that the fixed 0x50 bytes are there. A name of 6 bytes needs a cell of at
  // least 0x56, and once this holds the name can be read through a plain pointer.
  if (kNkName + U16(at + kNkNameLength) > CellLength(at)) Damaged("the key name at " + IntToStr(at) + " is too long");
  return at;
}

std::string THiveImage::KeyName(size_t nk, bool* ok) const {
  Key(nk);
  std::string out;
  const bool good = HiveNameText(&FBytes[nk + kNkName], U16(nk + kNkNameLength),
                                 (U16(nk + kNkFlags) & kNkFlagCompressedName) != 0, out);
  if (ok) *ok = good;
  return out;
}

std::u16string THiveImage::KeyNameUnits(size_t nk) const {
  Key(nk);
  return HiveNameUnits(&FBytes[nk + kNkName], U16(nk + kNkNameLength),
                       (U16(nk + kNkFlags) & kNkFlagCompressedName) != 0);
}

// Walks the index depth first with an explicit stack, so the result keeps index order. A subkey
// count of 0 returns at once without looking at the list field, and lists then receives nothing.
std::vector<size_t> THiveImage::Children(size_t nk, std::vector<size_t>* lists) const {
  Key(nk);
  std::vector<size_t> out;
  const size_t count = U32(nk + kNkSubkeyCount);
  if (count == 0) return out;
  if (count > kMaxSubkeys) Damaged("the key at " + IntToStr(nk) + " has too many subkeys");
  // The index's lists in order, ri lists opening theirs in place: a stack of (list, next entry).
  std::vector<std::pair<size_t, size_t>> stack{
      {Cell(U32(nk + kNkSubkeyList), nullptr, kListHeaderSize, "subkey list"), 0}};
  if (lists) lists->push_back(stack.back().first);
  while (!stack.empty()) {
    auto& [list, next] = stack.back();
    const bool ri = FBytes[list + 4] == 'r' && FBytes[list + 5] == 'i';
    const bool li = FBytes[list + 4] == 'l' && FBytes[list + 5] == 'i';
    const bool leaf = li || (FBytes[list + 4] == 'l' && (FBytes[list + 5] == 'f' || FBytes[list + 5] == 'h'));
    if (!ri && !leaf) Damaged("the subkey list at " + IntToStr(list) + " is of no known kind");
    const size_t entries = U16(list + kListCount);
    const size_t entry = ri || li ? 4 : 8;
    // An lf or lh list of 3 entries needs 8 + 3 * 8 = 32 bytes, an li or ri list 8 + 3 * 4 = 20.
    // Only the first 4 bytes of an entry, the offset, are used here.
    if (kListEntries + entries * entry > CellLength(list))
      Damaged("the subkey list at " + IntToStr(list) + " is longer than its cell");
    if (next == entries) {
      stack.pop_back();
      continue;
    }
    const uint32_t ref = U32(list + kListEntries + next * entry);
    // Must advance before the emplace_back below, which may move the stack's storage and leave
    // list and next dangling. The parent list then resumes at its following entry once the nested
    // one is popped.
    ++next;
    if (ri) {
      // The depth limit also ends an ri list that refers to itself. The first list plus 32 nested
      // ones can be open at once; one more raises.
      if (stack.size() > kMaxIndexDepth) Damaged("subkey lists nested too deep");
      stack.emplace_back(Cell(ref, nullptr, kListHeaderSize, "subkey list"), 0);
      if (lists) lists->push_back(stack.back().first);
      continue;
    }
    // Tested before the push, so a list that repeats its entries cannot grow the result beyond the
    // count, itself capped at kMaxSubkeys.
    if (out.size() == count) Damaged("the key at " + IntToStr(nk) + " lists more subkeys than it counts");
    out.push_back(Key(kBinsStart + ref));
  }
  if (out.size() != count) Damaged("the key at " + IntToStr(nk) + " lists fewer subkeys than it counts");
  return out;
}

std::vector<size_t> THiveImage::ValueCells(size_t nk) const {
  Key(nk);
  std::vector<size_t> out;
  const size_t count = U32(nk + kNkValueCount);
  if (count == 0) return out;
  if (count > kMaxValues) Damaged("the key at " + IntToStr(nk) + " has too many values");
  const size_t list = Cell(U32(nk + kNkValueList), nullptr, 4, "value list");
  // The count was capped above, so the product stays small. Five values need 4 + 5 * 4 = 24 bytes
  // of cell.
  if (kValueListEntries + count * 4 > CellLength(list))
    Damaged("the value list at " + IntToStr(list) + " is longer than its cell");
  for (size_t i = 0; i < count; ++i) {
    const size_t vk = Cell(U32(list + kValueListEntries + i * 4), "vk", kVkName, "value");
    if (kVkName + U16(vk + kVkNameLength) > CellLength(vk))
      Damaged("the value name at " + IntToStr(vk) + " is too long");
    out.push_back(vk);
  }
  return out;
}

// Unlike KeyName this does not check the cell itself: vk must come from ValueCells, which has
// verified the signature and that the name fits.
std::string THiveImage::ValueName(size_t vk, bool* ok) const {
  std::string out;
  const bool good = HiveNameText(&FBytes[vk + kVkName], U16(vk + kVkNameLength),
                                 (U16(vk + kVkFlags) & kVkFlagCompressedName) != 0, out);
  if (ok) *ok = good;
  return out;
}

// Data is found in one of three places: in the vk itself when the top length bit is set, in one
// data cell, or in the segments of a db record. The choice between the last two rests on whether
// the length fits the cell, not on the hive's minor version.
std::vector<uint8_t> THiveImage::ValueBytes(size_t vk) const {
  const uint32_t raw = U32(vk + kVkDataLength);
  const size_t length = raw & ~kVkDataInline;
  if (raw & kVkDataInline) {
    if (length > 4) Damaged("the value at " + IntToStr(vk) + " holds more than four bytes in itself");
    return {&FBytes[vk + kVkData], &FBytes[vk + kVkData] + length};
  }
  if (length > kMaxValueLength) Damaged("the value at " + IntToStr(vk) + " is too long");
  // Empty data may have no cell at all; without this test the Cell call below would raise for
  // kNoCell.
  if (length == 0 && U32(vk + kVkData) == kNoCell) return {};
  const size_t data = Cell(U32(vk + kVkData), nullptr, 4, "value data");
  if (length <= CellLength(data) - 4) return {&FBytes[data + 4], &FBytes[data + 4] + length};
  // Longer than its cell: a big data record and its segments, the last four bytes of each not data.
  const size_t db = Cell(U32(vk + kVkData), "db", kDbSegmentList + 4, "big data");
  const size_t segments = U16(db + kDbSegmentCount);
  const size_t list = Cell(U32(db + kDbSegmentList), nullptr, 4 + segments * 4, "segment list");
  std::vector<uint8_t> out;
  out.reserve(length);
  for (size_t i = 0; i < segments && out.size() < length; ++i) {
    const size_t segment = Cell(U32(list + 4 + i * 4), nullptr, 8, "data segment");
    // Eight bytes of each segment cell are not data: the size field in front and the 4-byte tail.
    // For 20000 bytes in cells of 16352, the first segment gives 16344 and the second the
    // remaining 3656. The minimum length of 8 asked of Cell keeps the subtraction from wrapping.
    const size_t take = std::min(CellLength(segment) - 8, length - out.size());
    out.insert(out.end(), &FBytes[segment + 4], &FBytes[segment + 4] + take);
  }
  return out;
}

// Goes down one component at a time, and 0 can mean missing because no cell lies inside the base
// block. Damage in an index on the way raises instead of counting as missing.
size_t THiveImage::FindKey(std::string_view path) const {
  size_t nk = FRoot;
  for (const std::string_view part : SplitPath(path)) {
    const std::vector<size_t> children = Children(nk);
    std::vector<std::string> names;
    std::vector<bool> readable;
    for (const size_t child : children) {
      bool ok = false;
      names.push_back(KeyName(child, &ok));
      readable.push_back(ok);
    }
    size_t found = 0;
    // All siblings are tried for an exact match before any is compared without regard to case, so
    // an exact name wins even when a looser match stands earlier in the index. Names that could
    // not be decoded are skipped.
    for (int exact = 1; exact >= 0 && !found; --exact)
      for (size_t i = 0; i < children.size() && !found; ++i)
        if (readable[i] && NameIs(names[i], part, exact == 1)) found = children[i];
    if (!found) return 0;
    nk = found;
  }
  return nk;
}

// Uses the same two passes as FindKey, over the value list, and returns the first match in list
// order or 0. An empty name finds the key's default value, which is stored with an empty name.
size_t THiveImage::FindValue(size_t nk, std::string_view name) const {
  const std::vector<size_t> values = ValueCells(nk);
  for (int exact = 1; exact >= 0; --exact)
    for (const size_t vk : values) {
      bool ok = false;
      const std::string have = ValueName(vk, &ok);
      if (ok && NameIs(have, name, exact == 1)) return vk;
    }
  return 0;
}

size_t THiveImage::RequireKey(std::string_view path) const {
  const size_t nk = FindKey(path);
  if (!nk) throw EInputError(FSource, 0, "no key '" + std::string(path) + "' in the registry hive");
  return nk;
}

// Reads nk without checking it, so the caller passes a key already verified by Key or FindKey. A
// key with no descriptor gives 0, while a bad reference raises.
size_t THiveImage::Security(size_t nk) const {
  const uint32_t ref = U32(nk + kNkSecurity);
  if (ref == kNoCell) return 0;
  const size_t sk = Cell(ref, "sk", kSkHeaderSize, "security");
  if (kSkHeaderSize + static_cast<size_t>(U32(sk + kSkDescriptorLength)) > CellLength(sk))
    Damaged("the security descriptor at " + IntToStr(sk) + " is longer than its cell");
  return sk;
}

bool THiveImage::HasKey(std::string_view path) const { return FindKey(path) != 0; }

bool THiveImage::HasValue(std::string_view keyPath, std::string_view valueName) const {
  const size_t nk = FindKey(keyPath);
  return nk && FindValue(nk, valueName);
}

// The length includes the 4-byte size field. The returned cell is zeroed after that field and may
// be longer than asked. Adding a bin can move FBytes, so pointers into it must not be kept across
// this call; file offsets stay valid.
size_t THiveImage::Allocate(size_t length) {
  const size_t need = RoundUp(length, kCellAlign);
  if (need > 0x7FFFFFF0u) Damaged("a cell of " + IntToStr(length) + " bytes cannot be made");
  // First fit among the free cells, in file order; a new bin when none is big enough.
  auto it = std::find_if(FFree.begin(), FFree.end(), [&](const auto& f) { return f.second >= need; });
  if (it == FFree.end()) {
    AddBin(need);
    // The new bin lies behind all others, so its single free cell has the highest offset and is
    // the map's last entry.
    it = std::prev(FFree.end());
  }
  const size_t at = it->first;
  size_t size = it->second;
  FFree.erase(it);
  // A rest too small to be a cell stays with the allocation. For 86 bytes need is 88: a free cell
  // of 96 is split into 88 and 8, while one of 92 is used whole.
  if (size - need >= kCellAlign) {
    FFree.emplace(at + need, size - need);
    Put32(at + need, static_cast<uint32_t>(size - need));
    size = need;
  }
  std::fill(FBytes.begin() + static_cast<std::ptrdiff_t>(at), FBytes.begin() + static_cast<std::ptrdiff_t>(at + size),
            0);
  Put32(at, static_cast<uint32_t>(-static_cast<int32_t>(size)));
  FUsed[at / 4] = true;
  return at;
}

void THiveImage::AddBin(size_t length) {
  // Room for the bin header is added before rounding: a request of 5000 becomes 5032, giving a bin
  // of 8192 with one free cell of 8160.
  const size_t size = RoundUp(length + kBinHeaderSize, kBinAlign);
  if (FBinsEnd - kBinsStart + size > 0xFFFFF000u) Damaged("the hive cannot grow past 4 GB");
  const size_t bin = FBinsEnd;
  if (FBytes.size() < bin + size) FBytes.resize(bin + size, 0);
  // Bytes past the bins that the file kept (Windows grows its files ahead) are overwritten, never read.
  std::fill(FBytes.begin() + static_cast<std::ptrdiff_t>(bin), FBytes.begin() + static_cast<std::ptrdiff_t>(bin + size),
            0);
  std::memcpy(&FBytes[bin], "hbin", 4);
  Put32(bin + kBinOffset, Ref(bin));
  Put32(bin + kBinSize, static_cast<uint32_t>(size));
  FUsed.resize(FBytes.size() / 4 + 1, false);
  // Only the member moves here; the size in the base block stays as it was until Finish writes it
  // from FBinsEnd.
  FBinsEnd = bin + size;
  Put32(bin + kBinHeaderSize, static_cast<uint32_t>(size - kBinHeaderSize));
  FFree.emplace(bin + kBinHeaderSize, size - kBinHeaderSize);
}

// Frees only this cell: references to it elsewhere in the hive are the caller's to remove. With
// free cells at 0x1020 (0x40 long) and 0x1080 (0x80 long), freeing 0x1060 (0x20 long) leaves one
// free cell at 0x1020 of length 0xE0.
void THiveImage::Free(size_t at) {
  if (!IsUsedCell(at)) Damaged("a cell freed twice at " + IntToStr(at));
  size_t start = at, size = CellLength(at);
  FUsed[at / 4] = false;
  // What was there is not left readable, and free neighbours become one cell (a bin's header parts bins).
  std::fill(FBytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
            FBytes.begin() + static_cast<std::ptrdiff_t>(at + size), 0);
  if (const auto next = FFree.find(at + size); next != FFree.end()) {
    size += next->second;
    FFree.erase(next);
  }
  // The freed cell is not in the map, so the entry before lower_bound is the nearest free cell
  // below it. It is merged only if it ends exactly where this one starts.
  if (auto prev = FFree.lower_bound(at); prev != FFree.begin()) {
    --prev;
    if (prev->first + prev->second == at) {
      start = prev->first;
      size += prev->second;
      FFree.erase(prev);
    }
  }
  FFree.emplace(start, size);
  Put32(start, static_cast<uint32_t>(size));
}

// Works on a copy, so the image can be edited further, and a second call starts from the same old
// sequence number. Bytes the file holds past the bins are kept in the output.
std::vector<uint8_t> THiveImage::Finish(int64_t fileTime) const {
  std::vector<uint8_t> out = FBytes;
  const auto put = [&](size_t at, uint32_t v) { StoreLittle(&out[at], v); };
  const uint32_t sequence = U32(kBasePrimarySequence) + 1;
  put(kBasePrimarySequence, sequence);
  put(kBaseSecondarySequence, sequence);
  StoreLittle(&out[kBaseTimeStamp], static_cast<uint64_t>(fileTime));
  put(kBaseBinsSize, static_cast<uint32_t>(FBinsEnd - kBinsStart));
  // Has to be the last write, as the checksum covers the sequence numbers, time stamp and bins
  // size set above.
  put(kBaseChecksum, BaseBlockChecksum(out.data()));
  return out;
}

}  // namespace platform
