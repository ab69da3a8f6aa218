// Mounting from the hive's cells gives what mounting through libhivex's calls gives, keys, values and
// refusals alike: on the real hives, on the fuzz seeds, and on seeds damaged at each check the reads make.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "HiveLibraryMount.h"
#include "HiveTestData.h"
#include "inputs/hives/HiveCells.h"
#include "inputs/hives/HiveFile.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/registry/RegistryStore.h"

using namespace platform;
using namespace platform::hiveformat;
using hivetest::Get32;
using hivetest::Put16;
using hivetest::Put32;
namespace fs = std::filesystem;

namespace {

// What a mount leaves: the figures and the text of the whole store, or the error.
std::string Outcome(const std::string& file, bool throughLibrary) {
  // Each call mounts into a fresh store at the same path, so two outcomes differ only where the
  // mounts do. Refusals are turned into text, which lets their words be compared as well; an
  // exception of another type is not caught and fails the test.
  TRegistryStore store;
  try {
    const THiveInfo info = throughLibrary ? hivetest::LibraryMountHive(store, "HKU\\Mounted", file)
                                          : MountHive(store, "HKU\\Mounted", file);
    return "mounted " + std::to_string(info.Keys) + " keys, " + std::to_string(info.Values) + " values, time " +
           std::to_string(info.LastModified) + "\n" + SaveRegistrationText(store);
  } catch (const EInputError& e) {
    return std::string("refused: ") + e.what();
  }
}

std::string Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on file
// before a mount opens it.
void Write(const std::string& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string SeedDir() { return std::string(REGSWEEP_SOURCE_DIR) + "/fuzz/corpus/HiveFuzz"; }

// A seed is the base block and one bin; its first cell follows the bin's header.
constexpr size_t kSeedSize = kBaseBlockSize + kBinAlign;
// Subkey, value and data offsets inside a hive count from kBinsStart, not from the start of the
// file. The helpers below return file offsets, so the tests subtract kBinsStart before storing one
// in a cell.
constexpr size_t kFirstCell = kBinsStart + kBinHeaderSize;

// The offset of the first bin's cell of that kind ("nk" or "vk") and name, in a seed of one bin.
size_t CellOf(const std::string& hive, const char* id, const std::string& name) {
  // Cells lie end to end, each starting with a signed 32-bit size that includes the size field
  // itself. A negative size marks a used cell and a positive one a free cell, so free cells are
  // stepped over without looking at their contents.
  for (size_t at = kFirstCell; at + 8 <= kSeedSize && at + 8 <= hive.size();) {
    int32_t size;
    std::memcpy(&size, &hive[at], 4);
    if (size >= 0) {
      at += static_cast<size_t>(size);
      continue;
    }
    const bool key = std::strcmp(id, "nk") == 0;
    // Key and value cells store the length and the bytes of their name at different places.
    const size_t lengthAt = at + (key ? kNkNameLength : kVkNameLength), nameAt = at + (key ? kNkName : kVkName);
    if (hive.compare(at + kCellSignature, 2, id) == 0 && lengthAt + 2 <= hive.size()) {
      uint16_t length;
      std::memcpy(&length, &hive[lengthAt], 2);
      // Compares raw bytes, so a wide name has to be passed as UTF-16 little-endian bytes, two for
      // each unit.
      if (hive.compare(nameAt, length, name) == 0) return at;
    }
    at += static_cast<size_t>(-size);
  }
  // ADD_FAILURE marks the test as failed without stopping it. The 0 cannot be mistaken for a
  // match, as cells begin at kFirstCell.
  ADD_FAILURE() << "no " << id << " cell named '" << name << "'";
  return 0;
}

// A new used cell of 16 bytes taken from the free cell that ends the seed's bin; its offset in the file.
size_t NewCell(std::string& hive) {
  size_t at = kFirstCell;
  int32_t size = 0;
  // Walks used and free cells alike by the absolute value of their size. The one way out is a free
  // cell that ends exactly at the seed's end, so the seed must have one.
  for (;; at += static_cast<size_t>(size < 0 ? -size : size)) {
    std::memcpy(&size, &hive[at], 4);
    if (size > 0 && at + static_cast<size_t>(size) == kSeedSize) break;
  }
  // 16 bytes go to the new cell and at least 8 must remain for the free cell behind it.
  if (size < 24) ADD_FAILURE() << "no room left in the seed";
  // The free cell is split in two: with 400 free bytes, the first 16 become a used cell and a free
  // cell of 384 follows. The sizes still add up to the end of the bin, which keeps the walk over
  // the cells intact.
  Put32(hive, at, static_cast<uint32_t>(-16));
  Put32(hive, at + 16, static_cast<uint32_t>(size - 16));
  return at;
}

// The root's subkeys through a chain of `depth` indexes, one list each, ending at the root's "lh" list.
void IndexChain(std::string& hive, size_t depth) {
  // Expects the layout of list-kinds.hive, where the root's list is an "ri" index whose second
  // entry leads to the "lh" list.
  const size_t root = CellOf(hive, "nk", "ROOT");
  const size_t ri = kBinsStart + Get32(hive, root + kNkSubkeyList);
  const uint32_t lh = Get32(hive, ri + kListEntries + 4);
  uint32_t next = lh;
  // Built from the bottom up: the first new index points at the "lh" list, each later one at the
  // index made before it, and the root at the last. With a depth of 32 a reader passes 32 indexes
  // before it meets the list.
  for (size_t k = 0; k < depth; ++k) {
    const size_t cell = NewCell(hive);
    // The signature "ri" followed by a 16-bit count of one entry. The explicit length is needed
    // because the text contains a NUL.
    hive.replace(cell + kCellSignature, 4, "ri\x01\0", 4);
    Put32(hive, cell + kListEntries, next);
    next = static_cast<uint32_t>(cell - kBinsStart);
  }
  // Two keys can be reached through the "lh" list alone. The count has to agree, since a root that
  // counts more or fewer subkeys than are listed is refused for that and the depth would go
  // untested.
  Put32(hive, root + kNkSubkeyCount, 2);
  Put32(hive, root + kNkSubkeyList, next);
}

}  // namespace

// Compares undamaged input: four shared hives, each seed of the fuzz corpus, and a hive of odd
// names written on the spot. If one of the shared hives is absent the whole test is skipped.
TEST(HiveCells, RealHivesAndSeedsMountAsThroughLibhivex) {
  std::vector<std::string> files;
  for (const char* name : {"SYSTEM", "NTUSER.DAT", "UsrClass.dat", "corrupted_system_hive"}) {
    const std::string file = hivetest::SharedHive(name);
    if (file.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
    files.push_back(file);
  }
  for (const auto& entry : fs::directory_iterator(SeedDir())) files.push_back(entry.path().string());
  files.push_back(hivetest::ScratchDirectory("hive-cells-odd-names") + "/odd.hive");
  ASSERT_TRUE(hivetest::WriteOddNamesHive(files.back()));
  // Four shared hives and the odd one make five, so at least five seeds must have been found; an
  // empty seed folder cannot pass unnoticed.
  ASSERT_GE(files.size(), 10u);
  size_t mounted = 0;
  for (const auto& file : files) {
    // The library's outcome is the reference, refusals included.
    const std::string want = Outcome(file, true);
    EXPECT_EQ(Outcome(file, false), want) << file;
    // Adds one when the outcome begins with "mounted". Without this count, two mounts that both
    // refuse everything would agree and pass.
    mounted += want.rfind("mounted", 0) == 0;
  }
  EXPECT_GE(mounted, files.size() - 1) << "only the corrupted hive is refused";
}

// Each case breaks one thing a read checks; both ways must refuse it with the same words, or keep it the
// same way. says: a piece of the outcome that shows the case reached the check it is about.
TEST(HiveCells, DamagedCellsAreTreatedAsLibhivexTreatsThem) {
  // Damage is done to cells inside the bins, never to the base block, so no checksum has to be
  // renewed. Seeds are chosen for what they contain: plain keys and values, lists of several
  // kinds, wide names, or data in segments.
  const std::string dir = hivetest::ScratchDirectory("hive-cells");
  const struct {
    const char* Seed;
    const char* Case;
    std::function<void(std::string&)> Damage;
    const char* Says;
  } cases[] = {
      {"keys-and-values.hive", "a subkey list entry that is not a key",
       [](std::string& h) {
         // Makes the first entry of the root's list point at the value cell "Path", an existing
         // cell of the wrong kind.
         const uint32_t list = Get32(h, CellOf(h, "nk", "ROOT") + kNkSubkeyList);
         Put32(h, kBinsStart + list + kListEntries, static_cast<uint32_t>(CellOf(h, "vk", "Path") - kBinsStart));
       },
       "unreadable subkey list"},
      {"keys-and-values.hive", "more subkeys counted than listed",
       [](std::string& h) { Put32(h, CellOf(h, "nk", "ROOT") + kNkSubkeyCount, 3); }, "(Operation not supported)"},
      {"keys-and-values.hive", "fewer subkeys counted than listed",
       [](std::string& h) { Put32(h, CellOf(h, "nk", "ROOT") + kNkSubkeyCount, 1); },
       "(Numerical result out of range)"},
      {"keys-and-values.hive", "subkeys past the library's limit",
       [](std::string& h) { Put32(h, CellOf(h, "nk", "ROOT") + kNkSubkeyCount, 70001); },
       "(Numerical result out of range)"},
      {"keys-and-values.hive", "as many subkeys as the limit allows",
       [](std::string& h) { Put32(h, CellOf(h, "nk", "ROOT") + kNkSubkeyCount, 70000); }, "(Operation not supported)"},
      {"keys-and-values.hive", "a subkey list that is no list",
       [](std::string& h) { Put32(h, CellOf(h, "nk", "ROOT") + kNkSubkeyList, 0x7FFF0000); }, "unreadable subkey list"},
      {"keys-and-values.hive", "values past the library's limit",
       [](std::string& h) { Put32(h, CellOf(h, "nk", "Acme") + kNkValueCount, 110001); }, "unreadable value list"},
      {"keys-and-values.hive", "a value list too short for its count",
       [](std::string& h) { Put32(h, CellOf(h, "nk", "Acme") + kNkValueCount, 40); }, "unreadable value list"},
      {"keys-and-values.hive", "a value name longer than its cell",
       [](std::string& h) { Put16(h, CellOf(h, "vk", "Path") + kVkNameLength, 200); }, "unreadable value name"},
      {"keys-and-values.hive", "a key name longer than its cell",
       [](std::string& h) { Put16(h, CellOf(h, "nk", "Acme") + kNkNameLength, 200); }, "unreadable subkey name"},
      {"keys-and-values.hive", "inline data longer than four bytes",
       [](std::string& h) { Put32(h, CellOf(h, "vk", "Count") + kVkDataLength, 0x80000005); },
       "(Operation not supported)"},
      {"keys-and-values.hive", "data past the library's limit",
       [](std::string& h) { Put32(h, CellOf(h, "vk", "Path") + kVkDataLength, 8000001); },
       "(Numerical result out of range)"},
      {"keys-and-values.hive", "data longer than its cell",
       [](std::string& h) { Put32(h, CellOf(h, "vk", "Path") + kVkDataLength, 0x200); }, "(Invalid argument)"},
      {"keys-and-values.hive", "data that cannot be found",
       [](std::string& h) { Put32(h, CellOf(h, "vk", "Path") + kVkData, 0x7FFF0000); },
       "unreadable data of value 'Path'"},
      {"keys-and-values.hive", "no data that cannot be found",
       [](std::string& h) {
         // With a length of zero the data offset is not followed, so an offset far outside the
         // file does no harm and the value is saved with empty data. The case before this one has
         // the same offset with a length and is refused.
         Put32(h, CellOf(h, "vk", "Path") + kVkDataLength, 0);
         Put32(h, CellOf(h, "vk", "Path") + kVkData, 0x7FFF0000);
       },
       "\"Path\"=hex(1):\r\n"},
      {"keys-and-values.hive", "a value name with a NUL inside",
       [](std::string& h) { h[CellOf(h, "vk", "Path") + kVkName + 1] = '\0'; }, "\"P\\0th\"="},
      {"keys-and-values.hive", "a key name with a NUL inside",
       [](std::string& h) { h[CellOf(h, "nk", "Acme") + kNkName + 1] = '\0'; },
       "[HKEY_USERS\\Mounted\\Software\\\"A\\0me\"]"},
      {"keys-and-values.hive", "two values of one name",
       [](std::string& h) {
         // Shortens the name from four bytes to three and overwrites it, which gives the key a
         // second value called "Odd".
         const size_t path = CellOf(h, "vk", "Path");
         Put16(h, path + kVkNameLength, 3);
         h.replace(path + kVkName, 3, "Odd");
       },
       "two values named 'Odd' at key"},
      {"list-kinds.hive", "two subkeys of one name", [](std::string& h) { h[CellOf(h, "nk", "B") + kNkName] = 'A'; },
       "two subkeys named 'A' at key"},
      {"list-kinds.hive", "two subkeys whose names differ in case only",
       [](std::string& h) { h[CellOf(h, "nk", "B") + kNkName] = 'a'; }, "two subkeys named 'A' and 'a' at key"},
      {"wide-names.hive", "a lone low surrogate in a name",
       [](std::string& h) {
         // The name is spelled out as UTF-16 bytes with explicit lengths because it is full of
         // NULs. Its first unit becomes 0xDC00, a low surrogate with no high one before it.
         Put16(h, CellOf(h, "nk", std::string("C\0a\0f\0", 6) + "\xE9" + std::string("\0 \0\x11\x62", 5)) + kNkName,
               0xDC00);
       },
       "unreadable subkey name"},
      {"wide-names.hive", "a high surrogate without its low one",
       [](std::string& h) {
         // The name starts with the pair 0xD83D 0xDE00, stored low byte first. Writing 'x' two
         // bytes in replaces the second half and leaves the first alone.
         const size_t at = CellOf(h, "nk", std::string("=\xD8\0\xDE", 4) + std::string(" \0p\0a\0i\0r\0", 10));
         Put16(h, at + kNkName + 2, 'x');
       },
       "unreadable subkey name"},
      {"wide-names.hive", "a high surrogate at the end of a name",
       [](std::string& h) {
         const size_t at = CellOf(h, "nk", std::string("=\xD8\0\xDE", 4) + std::string(" \0p\0a\0i\0r\0", 10));
         // The length is in bytes, so 2 keeps just the high surrogate and the name ends in the
         // middle of the pair.
         Put16(h, at + kNkNameLength, 2);
       },
       "unreadable subkey name"},
      {"wide-names.hive", "a wide name of an odd number of bytes",
       [](std::string& h) {
         // Three bytes are one and a half UTF-16 units.
         Put16(h, CellOf(h, "nk", std::string("c\0u\0t\0\0\0h\0e\0r\0e\0", 16)) + kNkNameLength, 3);
       },
       "unreadable subkey name"},
      {"list-kinds.hive", "an index of lists that holds an index",
       [](std::string& h) {
         const size_t root = CellOf(h, "nk", "ROOT");
         const uint32_t ri = Get32(h, root + kNkSubkeyList);
         // The first entry of the index now points at the index itself, so following it never
         // arrives at a list of keys.
         Put32(h, kBinsStart + ri + kListEntries, ri);
       },
       "unreadable subkey list"},
      {"list-kinds.hive", "indexes nested as deep as libhivex follows them", [](std::string& h) { IndexChain(h, 32); },
       "mounted 3 keys"},
      {"list-kinds.hive", "indexes nested one deeper", [](std::string& h) { IndexChain(h, 33); }, "(Invalid argument)"},
      {"list-kinds.hive", "an index entry that is a key",
       [](std::string& h) {
         const size_t root = CellOf(h, "nk", "ROOT");
         // An index entry should lead to another list; here it leads straight to the key cell of
         // B.
         Put32(h, kBinsStart + Get32(h, root + kNkSubkeyList) + kListEntries,
               static_cast<uint32_t>(CellOf(h, "nk", "B") - kBinsStart));
       },
       "(Operation not supported)"},
      {"list-kinds.hive", "a list of an unknown kind",
       [](std::string& h) {
         const size_t root = CellOf(h, "nk", "ROOT");
         const uint32_t ri = Get32(h, root + kNkSubkeyList);
         // Changing the first letter of the signature leaves a cell of the right shape whose kind
         // no reader knows.
         h[kBinsStart + ri + kCellSignature] = 'x';
       },
       "(Operation not supported)"},
      {"data-kinds.hive", "segments that hold less than the data's length",
       [](std::string& h) { Put32(h, CellOf(h, "vk", "segments") + kVkDataLength, 100); }, "\"segments\"=hex:"},
      {"data-kinds.hive", "a segment list that is no list",
       [](std::string& h) {
         // The data offset of a segmented value leads to a cell that in turn holds the offset of
         // the segment list. The damage is done at that second step, so the value cell and its
         // first offset stay valid.
         const uint32_t db = Get32(h, CellOf(h, "vk", "segments") + kVkData);
         Put32(h, kBinsStart + db + kDbSegmentList, 0x7FFF0000);
       },
       "unreadable data of value 'segments'"},
  };
  for (const auto& c : cases) {
    std::string hive = Read(SeedDir() + "/" + c.Seed);
    // CellOf and NewCell take the seed to be one base block and one bin; with another size they
    // would search the wrong range.
    ASSERT_EQ(hive.size(), kSeedSize) << c.Seed;
    c.Damage(hive);
    const std::string file = dir + "/damaged.hive";
    Write(file, hive);
    const std::string want = Outcome(file, true);
    // Checked against the library's outcome first, so a case that misses its target fails here
    // even when both mounts agree. The text is cut to 300 characters because a successful outcome
    // contains the whole store.
    EXPECT_NE(want.find(c.Says), std::string::npos) << c.Case << ": " << want.substr(0, 300);
    EXPECT_EQ(Outcome(file, false), want) << c.Case;
  }
}

// Cells count only inside the bins the header declares; what follows them, or a header that declares more
// than there is, is judged as libhivex judges it.
TEST(HiveCells, OnlyTheDeclaredBinsHoldCells) {
  // Uses a real hive because the seeds have a single bin, too few to declare some and leave others
  // out.
  const std::string ntuser = hivetest::SharedHive("NTUSER.DAT");
  if (ntuser.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  const std::string dir = hivetest::ScratchDirectory("hive-bins");
  const std::string original = Read(ntuser);
  // The declared size lies in the base block, which the checksum covers. Without a new checksum
  // each case would test that check and not the size.
  const auto declare = [](std::string& h, uint32_t binBytes) {
    Put32(h, kBaseBinsSize, binBytes);
    hivetest::FixChecksum(h);
  };
  // No expected words are listed; the library decides whether a case mounts. The appended header
  // is "hbin" plus 0xFFC zeros, exactly one page of 0x1000 bytes beyond the declared size. The
  // last case removes a page and leaves the declared size as it was.
  const struct {
    const char* Case;
    std::function<void(std::string&)> Change;
  } cases[] = {
      {"one bin declared", [&](std::string& h) { declare(h, 0x1000); }},
      {"half the bins declared", [&](std::string& h) { declare(h, 0x40000); }},
      {"a size that is no bin boundary", [&](std::string& h) { declare(h, 0x1234); }},
      {"more bins declared than the file holds", [&](std::string& h) { declare(h, 0x200000); }},
      {"no bins declared", [&](std::string& h) { declare(h, 0); }},
      {"a bin header after the declared bins", [](std::string& h) { h += "hbin" + std::string(0xFFC, '\0'); }},
      {"the last bin cut off", [](std::string& h) { h.resize(h.size() - 0x1000); }},
  };
  for (const auto& c : cases) {
    std::string hive = original;
    c.Change(hive);
    const std::string file = dir + "/changed.hive";
    Write(file, hive);
    EXPECT_EQ(Outcome(file, false), Outcome(file, true)) << c.Case;
  }
}

// What is refused on opening, and with which words: the header, the bins, the root key, and files that are
// no hive at all.
TEST(HiveCells, HeadersAndBinsAreJudgedAsLibhivexJudgesThem) {
  const std::string dir = hivetest::ScratchDirectory("hive-headers");
  const std::string seed = Read(SeedDir() + "/keys-and-values.hive");
  ASSERT_EQ(seed.size(), kSeedSize);
  // Renews the checksum after a change to the base block, so that the changed field is the one
  // defect left.
  const auto sign = [](std::string& h) { hivetest::FixChecksum(h); };
  // Makes a change that sets one 32-bit header field and signs the result. The returned lambda
  // copies at, v and sign, because it runs later in the loop, when the call that made it is long
  // over.
  const auto header = [sign](size_t at, uint32_t v) {
    return [=](std::string& h) {
      Put32(h, at, v);
      sign(h);
    };
  };
  // Cases paired with a wrong checksum carry two defects at once, so the words of the refusal tell
  // which check comes first. The two huge bin sizes sit on either side of a 32-bit limit: with the
  // base block of 0x1000 added, 0xFFFFF000 wraps to 0 while 0xFFFFEFFF reaches 0xFFFFFFFF. For the
  // free root cell, the size 88 is written as a positive number.
  const struct {
    const char* Case;
    std::function<void(std::string&)> Change;
  } cases[] = {
      {"the hive as it is", [](std::string&) {}},
      {"another signature",
       [sign](std::string& h) {
         // Turns the signature "regf" into "regF", so the comparison has to be exact about case.
         h[3] = 'F';
         sign(h);
       }},
      {"another signature and a wrong checksum", [](std::string& h) { h[3] = 'F'; }},
      {"major version 2", header(kBaseMajorVersion, 2)},
      {"major version 2 and a wrong checksum", [](std::string& h) { Put32(h, kBaseMajorVersion, 2); }},
      {"minor version 6", header(kBaseMinorVersion, 6)},
      {"a wrong checksum", [](std::string& h) { h[kBaseChecksum] ^= 1; }},
      {"a negative time stamp",
       [sign](std::string& h) {
         // The time stamp has 64 bits, low byte first, so byte 7 carries the sign bit.
         h[kBaseTimeStamp + 7] = '\x80';
         sign(h);
       }},
      {"a time stamp",
       [sign](std::string& h) {
         // Sets a bit pattern in the upper half of the time stamp. The hive still mounts if the
         // library accepts it, and the time in the outcome must then agree to the last digit.
         h[kBaseTimeStamp + 4] = '\x12';
         sign(h);
       }},
      {"the root offset at the bin header", header(kBaseRootCell, 0)},
      {"the root offset inside a cell", header(kBaseRootCell, 0x28)},
      {"the root offset past the file", header(kBaseRootCell, 0x7FFFFFF0)},
      {"the root offset on another key",
       header(kBaseRootCell, static_cast<uint32_t>(CellOf(seed, "nk", "System") - kBinsStart))},
      {"the root offset on a value",
       header(kBaseRootCell, static_cast<uint32_t>(CellOf(seed, "vk", "Path") - kBinsStart))},
      {"the root cell free", [](std::string& h) { Put32(h, kFirstCell, 88); }},
      {"bins of a size that wraps round", header(kBaseBinsSize, 0xFFFFF000)},
      {"bins of a size just short of wrapping", header(kBaseBinsSize, 0xFFFFEFFF)},
      {"a bin with another signature", [](std::string& h) { h[kBinsStart + kBinSignature + 3] = 'x'; }},
      {"a bin that names another offset", [](std::string& h) { Put32(h, kBinsStart + kBinOffset, 0x1000); }},
      {"a bin of half a page", [](std::string& h) { Put32(h, kBinsStart + kBinSize, 0x800); }},
      {"a bin past the end of the file", [](std::string& h) { Put32(h, kBinsStart + kBinSize, 0x2000); }},
      {"a cell of four bytes", [](std::string& h) { Put32(h, kFirstCell, static_cast<uint32_t>(-4)); }},
      {"a cell of a size that is no multiple of four",
       [](std::string& h) { Put32(h, kFirstCell, static_cast<uint32_t>(-90)); }},
      {"a cell past the end of its bin", [](std::string& h) { Put32(h, kFirstCell, static_cast<uint32_t>(-0x2000)); }},
      {"a file one byte short of two pages", [](std::string& h) { h.resize(0x1FFF); }},
      {"an empty file", [](std::string& h) { h.clear(); }},
      {"text",
       [](std::string& h) { h = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n" + std::string(0x2000, ' '); }},
  };
  for (const auto& c : cases) {
    // Every case starts from a fresh copy of the seed, so changes do not add up.
    std::string hive = seed;
    c.Change(hive);
    const std::string file = dir + "/changed.hive";
    Write(file, hive);
    EXPECT_EQ(Outcome(file, false), Outcome(file, true)) << c.Case;
  }
  // A folder is too small to be a hive, or, once it is as large as one, cannot be mapped as libhivex maps it.
  const std::string folder = dir + "/folder";
  fs::create_directories(folder);
  struct stat st {};
  // Adds empty files until the folder's own size reaches 0x2000 bytes, the size of a seed. The
  // limit of 4000 ends the loop on file systems where a folder's size does not grow with its
  // entries.
  for (int i = 0; i < 4000 && ::stat(folder.c_str(), &st) == 0 && st.st_size < 0x2000; ++i)
    Write(folder + "/a-file-with-a-name-long-enough-to-grow-the-folder-" + std::to_string(i), "");
  // Covers a path with nothing there, the scratch folder itself, and the folder that was filled
  // above.
  for (const std::string& file : {dir + "/missing.hive", dir, folder})
    EXPECT_EQ(Outcome(file, false), Outcome(file, true)) << file;
}
