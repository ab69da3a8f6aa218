// Unpacking the shared hives and writing small hives for tests.
#include "HiveTestData.h"

#include <hivex.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>

#include "inputs/hives/HiveFormat.h"
#include "inputs/hives/HiveNames.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryTypes.h"
#include "platform/text/Text.h"

namespace hivetest {

namespace fs = std::filesystem;

std::string SharedHive(const std::string& name) {
  const fs::path packed = fs::path(REGSWEEP_SHARED_DATA) / "hives" / (name + ".xz");
  if (!fs::exists(packed)) return {};
  const fs::path dir = fs::path(REGSWEEP_BINARY_DIR) / "test-data" / "hives";
  const fs::path out = dir / name;
  // A copy left by an earlier run is taken as it is, without a look at the packed file, so a
  // changed .xz shows only once the unpacked copy is deleted.
  if (fs::exists(out)) return out.string();
  fs::create_directories(dir);
  // The process id keeps two tests that unpack the same hive at once out of each other's file. The
  // temporary lies in the target's own directory, so the rename below stays within one file
  // system.
  const fs::path temp = dir / (name + ".part" + std::to_string(::getpid()));
  const std::string cmd = "xz -dc '" + packed.string() + "' > '" + temp.string() + "'";
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("could not unpack " + packed.string());
  fs::rename(temp, out);
  return out.string();
}

std::string ScratchDirectory(const std::string& name) {
  // One per process too: ctest runs each test in its own process, side by side.
  const fs::path dir =
      fs::path(REGSWEEP_BINARY_DIR) / "test-data" / "scratch" / (name + "." + std::to_string(::getpid()));
  // Process ids come round again, so a directory of this name may be left from an older run.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

std::vector<uint8_t> Utf16z(const std::string& text) { return platform::StringRegData(text); }

bool WriteTestHive(const std::string& out, const std::vector<TTestKey>& keys) {
  const std::string base = SharedHive("NTUSER.DAT");
  if (base.empty()) return false;
  WriteEmptiedHive(base, out, keys);
  return true;
}

namespace {

namespace hf = platform::hiveformat;

// Calls fn(cell offset, cell length) for each used cell of every bin.
template <typename Fn>
void ForEachUsedCell(const std::string& h, Fn fn) {
  // Bins lie end to end, so adding a bin's size to its offset gives the next. The walk ends at the
  // end of the file or at the first block without the "hbin" mark.
  for (size_t bin = hf::kBinsStart; bin + hf::kBinHeaderSize <= h.size() && h.compare(bin, 4, "hbin") == 0;) {
    const size_t binSize = Get32(h, bin + hf::kBinSize);
    // A size of zero would keep the walk at this bin for good; the same holds for a cell length of
    // zero below.
    if (binSize == 0) break;
    for (size_t cell = bin + hf::kBinHeaderSize; cell + 4 <= bin + binSize;) {
      const auto size = static_cast<int32_t>(Get32(h, cell));
      // The sign tells used from free: a stored 0xFFFFFFE0 reads as -32, a used cell of 32 bytes,
      // while +32 is a free one that is only stepped over. Widening before the negation keeps the
      // lowest int32_t from overflowing.
      const size_t length = static_cast<size_t>(size < 0 ? -static_cast<int64_t>(size) : size);
      if (length == 0) break;
      if (size < 0) fn(cell, length);
      cell += length;
    }
    bin += binSize;
  }
}

// A stored name's characters, and the bytes of a name in a cell's form; false when it has no such form.
std::u16string Units(const std::string& h, size_t at, size_t length, bool latin1) {
  return platform::HiveNameUnits(reinterpret_cast<const uint8_t*>(h.data()) + at, length, latin1);
}
// UTF-16 units go out low byte first: U+20AC becomes AC 20, and has no Latin-1 form as it lies
// above FF. On false, bytes may hold the part converted so far.
bool Stored(const std::u16string& units, bool latin1, std::string& bytes) {
  bytes.clear();
  for (const char16_t c : units) {
    if (latin1 && c > 0xFF) return false;
    bytes += static_cast<char>(c & 0xFF);
    if (!latin1) bytes += static_cast<char>(c >> 8);
  }
  return true;
}

}  // namespace

bool WriteRenamedTestHive(const std::string& out, const std::vector<TTestKey>& keys,
                          const std::vector<TRename>& renames) {
  if (!WriteTestHive(out, keys)) return false;
  std::string h = platform::ReadHostFile(out);
  std::set<size_t> renamedKeys;
  // Renames run in order on the copy in memory, so a later one sees the names given by earlier
  // ones. The file is written back only at the end; a throw leaves it as WriteTestHive wrote it.
  for (const TRename& r : renames) {
    const std::u16string from = platform::ToWide(r.From), to = platform::ToWide(r.To);
    // Counted in UTF-16 units, not UTF-8 bytes: "wide#" and U+540D make 6 units from 8 bytes.
    // Equal counts mean equal stored sizes in either form, so no cell has to grow.
    if (from.size() != to.size()) throw std::runtime_error("renaming '" + r.From + "': not as many characters");
    size_t found = 0;
    ForEachUsedCell(h, [&](size_t cell, size_t length) {
      const bool key = h.compare(cell + hf::kCellSignature, 2, "nk") == 0;
      if (!key && h.compare(cell + hf::kCellSignature, 2, "vk") != 0) return;
      const size_t nameAt = cell + (key ? hf::kNkName : hf::kVkName);
      const size_t nameLength = Get16(h, cell + (key ? hf::kNkNameLength : hf::kVkNameLength));
      const uint16_t flags = Get16(h, cell + (key ? hf::kNkFlags : hf::kVkFlags));
      const bool latin1 = (flags & (key ? hf::kNkFlagCompressedName : hf::kVkFlagCompressedName)) != 0;
      // The bounds test comes first, so that a name length running past the cell is never read.
      // Names are compared whole: "#" does not match "end#".
      if (nameAt + nameLength > cell + length || Units(h, nameAt, nameLength, latin1) != from) return;
      std::string bytes;
      if (!Stored(to, latin1, bytes)) throw std::runtime_error("renaming '" + r.From + "': no Latin-1 form");
      // As many bytes go in as come out, so cell offsets, the name length and the form flag all
      // stay right.
      h.replace(nameAt, bytes.size(), bytes);
      if (key) renamedKeys.insert(cell);
      ++found;
    });
    if (found == 0) throw std::runtime_error("no key or value named '" + r.From + "' to rename");
  }
  // A second pass, after all renames, so each hint is worked out from the key's final name.
  ForEachUsedCell(h, [&](size_t cell, size_t length) {
    const bool lh = h.compare(cell + hf::kCellSignature, 2, "lh") == 0;
    if (!lh && h.compare(cell + hf::kCellSignature, 2, "lf") != 0) return;
    const size_t count = Get16(h, cell + hf::kListCount);
    // An entry is 8 bytes, the key's offset and then its hint. The bound on length stops a count
    // larger than the cell has room for.
    for (size_t i = 0; i < count && hf::kListEntries + 8 * (i + 1) <= length; ++i) {
      const size_t entry = cell + hf::kListEntries + 8 * i;
      // Lists store offsets from the first bin, while renamedKeys holds offsets from the start of
      // the file.
      const size_t key = hf::kBinsStart + Get32(h, entry);
      if (!renamedKeys.count(key)) continue;
      const bool latin1 = (Get16(h, key + hf::kNkFlags) & hf::kNkFlagCompressedName) != 0;
      const std::u16string name = Units(h, key + hf::kNkName, Get16(h, key + hf::kNkNameLength), latin1);
      const uint32_t hint = lh ? platform::HiveNameHash(name) : platform::HiveNameHint(name);
      Put32(h, entry + 4, hint);
    }
  });
  platform::WriteHostFile(out, h);
  return true;
}

// Each new name is given with its byte length, as a plain literal would end at the NUL:
// "testnu\0l" is 6 + 1 + 1 = 8. Cut at the NUL it would equal its sibling "testnu", so a reader
// that loses the rest sees two keys of one name.
bool WriteOddNamesHive(const std::string& out) {
  using platform::REG_DWORD;
  using platform::REG_SZ;
  // '#' stands for the NUL that libhivex cannot write; the renames put it in.
  return WriteRenamedTestHive(
      out,
      {{"Names\\testnu", {{"plain", REG_SZ, Utf16z("without the NUL")}}},
       {"Names\\testnu#l", {{"whole", REG_DWORD, platform::DwordRegData(1)}, {"va#lue", REG_SZ, Utf16z("latin")}}},
       {"Names\\testnu#l\\below", {}},
       {"Names\\wide#\xE5\x90\x8D", {{"wert#\xE2\x82\xAC", REG_SZ, Utf16z("wide")}}},
       {"Names\\x]\r\ny", {{"line", REG_SZ, Utf16z("breaks")}}},
       {"Names\\\"quoted\"", {}},
       {"Names\\a]b", {}},
       {"Names\\end#", {}},
       {"Names\\#", {}},
       {"Names\\trailing space ", {}}},
      {{"testnu#l", std::string("testnu\0l", 8)},
       {"va#lue", std::string("va\0lue", 6)},
       {"wide#\xE5\x90\x8D", std::string("wide\0\xE5\x90\x8D", 8)},
       {"wert#\xE2\x82\xAC", std::string("wert\0\xE2\x82\xAC", 8)},
       {"end#", std::string("end\0", 4)},
       {"#", std::string(1, '\0')}});
}

// A file that cannot be opened gives an empty vector, just as an empty file does, since the stream
// does not throw by default.
std::vector<uint8_t> ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the function returns.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace hivetest
