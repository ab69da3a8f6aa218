// Editing a hive in place: keys and values removed and copied back from the original, checked by libregf and
// libhivex as independent readers, with class names, security descriptors and times kept; damaged input refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>

#include "HiveTestData.h"
#include "IndependentReaders.h"
#include "inputs/hives/HiveFile.h"
#include "inputs/hives/HiveImage.h"
#include "platform/Exception.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"

using namespace platform;
using namespace platform::hiveformat;
using hivetest::Get32;
using hivetest::ReadBytes;
using hivetest::WriteBytes;

namespace {

constexpr int64_t kFileTime = 133000000000000000;

// How many keys use each descriptor, from the keys themselves.
std::map<std::vector<uint8_t>, uint32_t> SecurityUses(const THiveImage& image) {
  std::map<std::vector<uint8_t>, uint32_t> uses;
  for (const auto& key : image.KeyRecords()) ++uses[key.Security];
  return uses;
}

// The ring holds each descriptor in use once, with as many references as keys use it.
void ExpectSecurityRingMatchesKeys(const THiveImage& image) {
  const auto uses = SecurityUses(image);
  std::map<std::vector<uint8_t>, uint32_t> ring;
  for (const auto& sk : image.SecurityRing()) {
    EXPECT_EQ(ring.count(sk.Descriptor), 0u) << "a descriptor twice in the ring";
    ring[sk.Descriptor] = sk.References;
  }
  EXPECT_EQ(ring, uses);
}

void ExpectSameRecords(const THiveImage& a, const THiveImage& b) {
  const auto x = a.KeyRecords(), y = b.KeyRecords();
  ASSERT_EQ(x.size(), y.size());
  for (size_t i = 0; i < x.size(); ++i) {
    ASSERT_EQ(x[i].Path, y[i].Path);
    EXPECT_EQ(x[i].ClassName, y[i].ClassName) << x[i].Path;
    EXPECT_EQ(x[i].Security, y[i].Security) << x[i].Path;
    EXPECT_EQ(x[i].LastWrite, y[i].LastWrite) << x[i].Path;
    EXPECT_EQ(x[i].ValueNames, y[i].ValueNames) << x[i].Path;
  }
}

class HiveImage : public ::testing::Test {
 protected:
  void SetUp() override {
    system = hivetest::SharedHive("SYSTEM");
    if (system.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
    dir = hivetest::ScratchDirectory("hive-image");
    original = ReadBytes(system);
  }

  // Writes the finished image, checks that it is still a hive to us, and returns its file.
  std::string Written(const THiveImage& image, const std::string& name) {
    const std::string file = dir + "/" + name;
    WriteBytes(file, image.Finish(kFileTime));
    EXPECT_NO_THROW(THiveImage(ReadBytes(file), file));
    return file;
  }

  // What the independent readers make of a file, each required to read it whole.
  struct TReadings {
    std::vector<std::string> Regf, Hivex;
  };
  TReadings Read(const std::string& file) {
    const hivetest::TReading exported = hivetest::RegfExport(file);
    EXPECT_TRUE(exported.Ok) << exported.Why;
    const hivetest::TReading regf = hivetest::RegfDump(file), hivex = hivetest::HivexExport(file);
    EXPECT_TRUE(regf.Ok) << regf.Why;
    EXPECT_TRUE(hivex.Ok) << hivex.Why;
    return {regf.Lines, hivex.Lines};
  }

  std::string system, dir;
  std::vector<uint8_t> original;
};

TEST_F(HiveImage, DeletedKeysLeaveExactlyTheRestAndCopyBackWhole) {
  if (const std::string missing = hivetest::MissingIndependentReaders(); !missing.empty()) GTEST_SKIP() << missing;
  const TReadings before = Read(system);
  const THiveImage source(original, system);
  // A key whose one value is 56,256 bytes (big data in this version 1.5 hive), a key with a class name that
  // Windows keeps its boot key in, and a subtree of keys with big data deep inside.
  for (const std::string path : {"ControlSet001\\Control\\Session Manager\\AppCompatCache",
                                 "ControlSet001\\Control\\Lsa\\JD", "ControlSet001\\services\\rdyboost"}) {
    SCOPED_TRACE(path);
    THiveImage removed(original, system);
    removed.DeleteKey(path);
    EXPECT_FALSE(removed.HasKey(path));
    const std::string removedFile = Written(removed, "removed");
    const TReadings afterRemoval = Read(removedFile);
    EXPECT_EQ(afterRemoval.Regf, hivetest::DumpWithout(before.Regf, path));
    EXPECT_EQ(afterRemoval.Hivex, hivetest::ExportWithout(before.Hivex, path));
    ExpectSecurityRingMatchesKeys(THiveImage(ReadBytes(removedFile), removedFile));

    THiveImage restored(ReadBytes(removedFile), removedFile);
    restored.CopyKeyFrom(source, path);
    const std::string restoredFile = Written(restored, "restored");
    const TReadings afterRestore = Read(restoredFile);
    EXPECT_EQ(afterRestore.Regf, before.Regf);  // class names and times too
    EXPECT_EQ(afterRestore.Hivex, before.Hivex);
    const THiveImage back(ReadBytes(restoredFile), restoredFile);
    ExpectSameRecords(back, source);
    ExpectSecurityRingMatchesKeys(back);
  }
  // The boot key's part, as libregf reads it and as the image gives its bytes.
  const std::vector<uint8_t> jd = hivetest::Utf16z("67cd88ed");
  EXPECT_EQ(source.ClassName("ControlSet001\\Control\\Lsa\\JD"), std::vector<uint8_t>(jd.begin(), jd.end() - 2));
  EXPECT_NE(std::find(before.Regf.begin(), before.Regf.end(),
                      "K\tControlSet001\\Control\\Lsa\\JD\t67cd88ed\t129338870085937500\t0\t1\t0"),
            before.Regf.end());
}

TEST_F(HiveImage, SmallValueBesideALongOneRemovedAndPutBackInItsPlace) {
  if (const std::string missing = hivetest::MissingIndependentReaders(); !missing.empty()) GTEST_SKIP() << missing;
  const TReadings before = Read(system);
  const THiveImage source(original, system);
  const std::string key = "ControlSet001\\Control\\ProductOptions";  // ProductPolicy is 21,428 bytes
  const std::vector<std::string> names = source.ValueNames(key);
  ASSERT_EQ(names, (std::vector<std::string>{"ProductSuite", "ProductType", "ProductPolicy"}));
  // The small value beside the long one, and the long one itself.
  for (const size_t place : {size_t{1}, size_t{2}}) {
    SCOPED_TRACE(names[place]);
    THiveImage removed(original, system);
    removed.DeleteValue(key, names[place]);
    std::vector<std::string> rest = names;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(place));
    EXPECT_EQ(removed.ValueNames(key), rest);
    const std::string removedFile = Written(removed, "removed");
    EXPECT_EQ(Read(removedFile).Regf, hivetest::DumpWithoutValue(before.Regf, key, names[place]));

    THiveImage restored(ReadBytes(removedFile), removedFile);
    restored.CopyValueFrom(source, key, names[place], place);
    EXPECT_EQ(restored.ValueNames(key), names);
    const TReadings afterRestore = Read(Written(restored, "restored"));
    EXPECT_EQ(afterRestore.Regf, before.Regf);
    EXPECT_EQ(afterRestore.Hivex, before.Hivex);
  }
}

TEST_F(HiveImage, ValuesRemovedToNoneAndPutBackPastTheEnd) {
  const THiveImage source(original, system);
  const std::string key = "ControlSet001\\Control\\ProductOptions";
  THiveImage image(original, system);
  for (const auto& name : source.ValueNames(key)) image.DeleteValue(key, name);
  EXPECT_TRUE(image.ValueNames(key).empty());
  THiveImage reopened(image.Finish(kFileTime), "reopened");
  // A place past the end is the end: the original order comes back by appending.
  for (const auto& name : source.ValueNames(key)) reopened.CopyValueFrom(source, key, name, 99);
  EXPECT_EQ(reopened.ValueNames(key), source.ValueNames(key));
  uint32_t type = 0, sourceType = 1;
  EXPECT_EQ(reopened.ValueData(key, "ProductPolicy", type), source.ValueData(key, "ProductPolicy", sourceType));
  EXPECT_EQ(type, sourceType);
  EXPECT_THROW(reopened.CopyValueFrom(source, key, "productpolicy", 0), EInputError);  // exists, in any case
  EXPECT_THROW(reopened.CopyValueFrom(source, key, "no such value", 0), EInputError);
}

TEST_F(HiveImage, KeyWithASecurityDescriptorOfItsOwnLeavesTheRing) {
  const THiveImage source(original, system);
  // A key whose descriptor only keys of its own subtree use.
  const auto records = source.KeyRecords();
  const auto uses = SecurityUses(source);
  std::string chosen;
  for (size_t i = 0; i < records.size() && chosen.empty(); ++i) {
    if (records[i].Path.empty()) continue;
    uint32_t inside = 0;
    for (size_t j = i; j < records.size() && (j == i || records[j].Path.rfind(records[i].Path + "\\", 0) == 0); ++j)
      inside += records[j].Security == records[i].Security;
    if (inside == uses.at(records[i].Security)) chosen = records[i].Path;
  }
  ASSERT_FALSE(chosen.empty()) << "no key in the shared SYSTEM hive has a descriptor of its own";
  SCOPED_TRACE(chosen);
  const std::vector<uint8_t> descriptor = source.SecurityDescriptor(chosen);
  const size_t ringBefore = source.SecurityRing().size();

  THiveImage image(original, system);
  image.DeleteKey(chosen);
  const THiveImage removed(image.Finish(kFileTime), "removed");
  const auto ring = removed.SecurityRing();
  EXPECT_EQ(ring.size(), ringBefore - 1);
  EXPECT_TRUE(std::none_of(ring.begin(), ring.end(), [&](const auto& sk) { return sk.Descriptor == descriptor; }));
  ExpectSecurityRingMatchesKeys(removed);

  THiveImage restored(removed.Finish(kFileTime), "restored");
  restored.CopyKeyFrom(source, chosen);
  EXPECT_EQ(restored.SecurityRing().size(), ringBefore);
  EXPECT_EQ(restored.SecurityDescriptor(chosen), descriptor);
  ExpectSecurityRingMatchesKeys(restored);
  ExpectSameRecords(restored, source);
}

// Many keys put one by one under one parent, in shuffled order: the parent's list grows, the cells fill the
// free space and then new bins; in a version 1.5 hive (lh lists) and a version 1.3 one (lf lists).
TEST_F(HiveImage, ManyInsertsUnderOneParentGrowTheListAndTheBins) {
  if (const std::string missing = hivetest::MissingIndependentReaders(); !missing.empty()) GTEST_SKIP() << missing;
  std::vector<hivetest::TTestKey> keys{{"Many", {}}};
  std::vector<std::string> names;
  for (int i = 0; i < 1500; ++i) {
    const std::string name = (i % 3 == 0 ? "key " : i % 3 == 1 ? "Key_" : "\xC3\xA9t\xC3\xA9 ") + std::to_string(i);
    names.push_back(name);
    std::vector<hivetest::TTestValue> values{{"n", REG_DWORD, DwordRegData(static_cast<uint32_t>(i))}};
    if (i % 250 == 0) values.push_back({"long", REG_BINARY, std::vector<uint8_t>(40000, static_cast<uint8_t>(i))});
    keys.push_back({"Many\\" + name, values});
  }
  const std::string full = dir + "/full", empty = dir + "/empty";
  ASSERT_TRUE(hivetest::WriteTestHive(full, keys));
  ASSERT_TRUE(hivetest::WriteTestHive(empty, {{"Many", {}}}));
  const THiveImage fullImage(ReadBytes(full), full), emptyImage(ReadBytes(empty), empty);
  std::shuffle(names.begin(), names.end(), std::mt19937(7));
  const auto expected = hivetest::RegfDump(full).Lines;

  for (const std::string& target : {system, hivetest::SharedHive("NTUSER.DAT")}) {
    SCOPED_TRACE(target);
    const std::vector<uint8_t> bytes = ReadBytes(target);
    THiveImage image(bytes, target);
    image.CopyKeyFrom(emptyImage, "Many");
    for (const auto& name : names) image.CopyKeyFrom(fullImage, "Many\\" + name);
    const std::string file = Written(image, "many");
    EXPECT_GT(Get32(ReadBytes(file), kBaseBinsSize), Get32(bytes, kBaseBinsSize)) << "no bin was added";
    // Every key found again through the lists' hashes and hints, and all of them there in Windows' order.
    const hivetest::TReading regf = hivetest::RegfDump(file, "Many");
    ASSERT_TRUE(regf.Ok) << regf.Why;
    std::vector<std::string> many;
    for (const auto& line : regf.Lines)
      if (line.rfind("K\tMany", 0) == 0 || line.rfind("V\tMany", 0) == 0) many.push_back(line);
    std::vector<std::string> want;
    for (const auto& line : expected)
      if (line.rfind("K\tMany", 0) == 0 || line.rfind("V\tMany", 0) == 0) want.push_back(line);
    // The key lines differ in their times only where the copies kept the source's: they are the same.
    EXPECT_EQ(many, want);
    EXPECT_TRUE(hivetest::RegfExport(file).Ok);
    const hivetest::TReading hivex = hivetest::HivexExport(file);
    EXPECT_TRUE(hivex.Ok) << hivex.Why;
    TRegistryStore store;
    EXPECT_NO_THROW(MountHive(store, "HKLM\\MANY", file));
  }
}

TEST_F(HiveImage, RootAndMissingKeysAndCopiesOverExistingOnesRaise) {
  const THiveImage source(original, system);
  THiveImage image(original, system);
  EXPECT_THROW(image.DeleteKey(""), EInputError);
  EXPECT_THROW(image.DeleteKey("ControlSet001\\No Such Key"), EInputError);
  EXPECT_THROW(image.DeleteValue("ControlSet001\\Control\\ProductOptions", "No Such Value"), EInputError);
  EXPECT_THROW(image.CopyKeyFrom(source, "ControlSet001\\Control"), EInputError);
  EXPECT_THROW(image.CopyKeyFrom(source, "No Such Key"), EInputError);
  // Names match exactly first, else without regard to case; the edit is the same either way.
  EXPECT_TRUE(image.HasKey("controlset001\\CONTROL\\lsa\\jd"));
  image.DeleteKey("controlset001\\CONTROL\\lsa\\jd");
  EXPECT_FALSE(image.HasKey("ControlSet001\\Control\\Lsa\\JD"));
  EXPECT_THROW(image.CopyKeyFrom(source, "ControlSet001\\Control\\Lsa\\Missing Parent\\JD"), EInputError);
  image.CopyKeyFrom(source, "ControlSet001\\Control\\Lsa\\JD");
  EXPECT_EQ(image.SubkeyNames("ControlSet001\\Control\\Lsa"), source.SubkeyNames("ControlSet001\\Control\\Lsa"));
}

// Damaged input is refused naming the file; an edit that meets damage raises and changes nothing.
TEST_F(HiveImage, DamagedInputIsRefusedNamingTheFile) {
  const auto put = [](std::vector<uint8_t> b, size_t at, uint32_t v) {
    hivetest::Put32(b, at, v);
    return b;
  };
  const auto resum = [](std::vector<uint8_t> b) {
    hivetest::FixChecksum(b);
    return b;
  };
  const uint32_t root = Get32(original, kBaseRootCell) + kBinsStart;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"short", std::vector<uint8_t>(original.begin(), original.begin() + 0x1800)},
      {"signature", put(original, kBaseSignature, 0x66676572 + 1)},
      {"checksum", put(original, kBaseChecksum, Get32(original, kBaseChecksum) ^ 1)},
      {"major version", resum(put(original, kBaseMajorVersion, 2))},
      {"bins past the file", resum(put(original, kBaseBinsSize, Get32(original, kBaseBinsSize) + 0x1000))},
      {"bin size", put(original, kBinsStart + kBinSize, 0x10)},
      {"cell size", put(original, kBinsStart + kBinHeaderSize, 0xFFFFFFFF)},
      {"root not a key", resum(put(original, kBaseRootCell, Get32(original, kBaseRootCell) + 8))},
      {"root name longer than its cell", put(original, root + kNkNameLength, 0xFFFF)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      THiveImage image(c.bytes, "damaged.hive");
      ADD_FAILURE() << "taken";
    } catch (const EInputError& e) {
      EXPECT_EQ(e.Source, "damaged.hive");
      EXPECT_EQ(e.Line, 0);
    }
  }
  if (const std::string corrupted = hivetest::SharedHive("corrupted_system_hive"); !corrupted.empty()) {
    EXPECT_THROW(THiveImage(ReadBytes(corrupted), corrupted), EInputError);
  }

  // A subkey list that points nowhere deep inside the subtree to delete: refused before any change.
  const std::string path = "ControlSet001\\Control\\Lsa";
  std::vector<uint8_t> broken = original;
  {
    // Every key named JD (one in each control set) gets a value list that points nowhere.
    const std::string name = "JD";
    for (size_t at = kBinsStart + kBinHeaderSize; at + kNkName + 2 < broken.size(); at += 8)
      if (broken[at + kCellSignature] == 'n' && broken[at + kCellSignature + 1] == 'k' &&
          Get32(broken, at + kNkNameLength) % 0x10000 == 2 && std::memcmp(&broken[at + kNkName], name.data(), 2) == 0) {
        broken = put(broken, at + kNkValueCount, 1);
        broken = put(broken, at + kNkValueList, 0x7FFFFFF0);
      }
  }
  THiveImage damaged(broken, "damaged.hive");
  const std::vector<uint8_t> unchanged = damaged.Finish(kFileTime);
  try {
    damaged.DeleteKey(path);
    ADD_FAILURE() << "deleted";
  } catch (const EInputError& e) {
    EXPECT_EQ(e.Source, "damaged.hive");
  }
  EXPECT_EQ(damaged.Finish(kFileTime), unchanged);
}

TEST_F(HiveImage, FinishSetsSequenceTimeSizeAndChecksum) {
  THiveImage image(original, system);
  image.DeleteKey("ControlSet001\\Control\\Session Manager\\AppCompatCache");
  const std::vector<uint8_t> out = image.Finish(kFileTime);
  EXPECT_EQ(Get32(out, kBasePrimarySequence), Get32(original, kBasePrimarySequence) + 1);
  EXPECT_EQ(Get32(out, kBaseSecondarySequence), Get32(original, kBasePrimarySequence) + 1);
  int64_t stamp;
  std::memcpy(&stamp, &out[kBaseTimeStamp], 8);
  EXPECT_EQ(stamp, kFileTime);
  EXPECT_EQ(Get32(out, kBaseChecksum), hivetest::BaseChecksum(out));
  EXPECT_EQ(Get32(out, kBaseBinsSize), Get32(original, kBaseBinsSize));  // freed cells are reused, not given back
  EXPECT_EQ(out.size(), original.size());
}

}  // namespace
