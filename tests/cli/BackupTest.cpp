// A repair's backup: lossless for every value type and any name, checked on disk, restored in place.
#include <gtest/gtest.h>

#include "HiveTestData.h"
#include "cli/Backup.h"
#include "cli/RepairPlan.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/KeyTrees.h"
#include "platform/registry/RegData.h"

using namespace cli;
using namespace platform;

namespace {

// The two keys cover the two kinds of removal: kKey goes as a whole tree, while kRun stays and
// loses single values.
constexpr const char* kKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Types";
constexpr const char* kRun = "HKEY_CURRENT_USER\\Software\\Run";

// Fills kKey with eleven values and two subkeys, and kRun with four values. The restore counts in
// the first test depend on these numbers, so a value added here changes them.
void Fill(TRegistryStore& s) {
  TRegKeyNode* k = s.CreateFullName(kKey);
  k->SetValue("", REG_SZ, StringRegData("default"));
  k->SetValue("Expand", REG_EXPAND_SZ, StringRegData("%SystemRoot%\\unexpanded.dll"));
  // The empty string in the middle is the hard part: in the stored form it looks like the end of
  // the list, and a careless reader would lose "three".
  k->SetValue("Multi", REG_MULTI_SZ, MultiStringRegData({"one", "", "three"}));
  k->SetValue("Binary", REG_BINARY, std::vector<uint8_t>(300, 0xA5));
  k->SetValue("DWord", REG_DWORD, DwordRegData(1));
  // The two halves differ, so cutting the number to 32 bits or swapping the halves would show.
  k->SetValue("QWord", REG_QWORD, QwordRegData(0xFFFFFFFF00000001ull));
  k->SetValue("None", REG_NONE, {});
  k->SetValue("Odd", 0xFFFF0010u, {1, 2, 3});
  // One UTF-16 unit with no terminator; the next value has three bytes, which is not a whole
  // number of units. Both survive only if the raw bytes are kept instead of being turned into text
  // and back.
  k->SetValue("Unterminated", REG_SZ, {'x', 0});
  k->SetValue("Odd length", REG_EXPAND_SZ, {'x', 0, 'y'});
  k->SetValue("Quote \" back \\ nul", REG_SZ, StringRegData("a"));
  // Creates Sub on the way to Empty. Neither holds a value, so only their key lines can bring them
  // back.
  s.CreateFullName(std::string(kKey) + "\\Sub\\Empty");
  TRegKeyNode* run = s.CreateFullName(kRun);
  // The order matters: the places in Removals count from 0 in this list, B at 1 and D at 3.
  for (const char* n : {"A", "B\nbreak \"q\"", "C", "D"}) run->SetValue(n, REG_SZ, StringRegData(n));
}

// The places are those before anything is removed. D is listed ahead of B on purpose, so the order
// of removal differs from the order in the registry.
std::vector<TRemoval> Removals() {
  return {TRemoval{true, kKey, {}, 0}, TRemoval{false, kRun, "D", 3}, TRemoval{false, kRun, "B\nbreak \"q\"", 1}};
}

class Backup : public ::testing::Test {
 protected:
  void SetUp() override {
    Fill(store);
    file = hivetest::ScratchDirectory("backup") + "/backup.reg";
  }
  // A hook left behind by a test would make the host writes of later tests in this process fail
  // too.
  void TearDown() override { SetHostWriteHook({}); }
  TRegistryStore store;
  std::string file;
};

}  // namespace

TEST_F(Backup, HoldsExactlyWhatIsRemovedAndPutsItBackInPlace) {
  WriteBackup(file, store, Removals());
  const TBackup b = ReadBackup(file);
  std::string where;
  EXPECT_TRUE(SameKeyTree(*b.Keys.FindFullName(kKey), *store.FindFullName(kKey), &where)) << where;
  const TRegKeyNode* run = b.Keys.FindFullName(kRun);
  ASSERT_NE(run, nullptr);
  ASSERT_EQ(run->Values().size(), 2u);  // only the two removed
  // B comes first although D was removed first: the values follow their registry order, while the
  // place lines checked below have B second.
  EXPECT_EQ(run->Values()[0].Name, "B\nbreak \"q\"");
  ASSERT_EQ(b.Places.size(), 2u);
  EXPECT_EQ(b.Places[1].ValueName, "B\nbreak \"q\"");
  EXPECT_EQ(b.Places[1].Place, 1u);
  // Any loader of registration text takes it (the place lines are comments).
  TRegistryStore plain;
  LoadRegistrationText(plain, ReadHostFile(file), file);
  EXPECT_EQ(SaveRegistrationText(plain), SaveRegistrationText(b.Keys));

  // Remove, then restore: the store is as it was, value order included.
  const std::string before = SaveRegistrationText(store);
  store.DeleteFullName(kKey);
  // Run is left with A and C. Putting B back at place 1 and D at place 3 gives A, B, C, D again,
  // which the text comparison below checks.
  store.FindFullName(kRun)->DeleteValue("D");
  store.FindFullName(kRun)->DeleteValue("B\nbreak \"q\"");
  EXPECT_EQ(BackupChanges(store, b).size(), 4u);  // Types, Sub, Empty, Run
  const TRestoreCount n = RestoreBackup(store, b, [](const std::string&) { return true; });
  EXPECT_EQ(n.Keys, 3u);
  // Eleven values under Types and two under Run. Run itself still existed, so it is not among the
  // three keys.
  EXPECT_EQ(n.Values, 13u);
  EXPECT_EQ(SaveRegistrationText(store), before);
  EXPECT_TRUE(BackupChanges(store, b).empty());
  // Restoring again changes nothing.
  EXPECT_EQ(RestoreBackup(store, b, [](const std::string&) { return true; }).Values, 0u);
}

TEST_F(Backup, FailedWriteLeavesTheOldFileAndSaysSo) {
  // Has to be written before the hook is set, as the hook refuses every write.
  WriteHostFile(file, "previous");
  SetHostWriteHook([](const std::string&, std::string_view) { return false; });
  EXPECT_THROW(WriteBackup(file, store, Removals()), EInputError);
  // Cleared before the last check, so that its error comes from the missing key and not from a
  // refused write.
  SetHostWriteHook({});
  EXPECT_EQ(ReadHostFile(file), "previous");
  // A removal that is no longer there cannot be backed up.
  EXPECT_THROW(WriteBackup(file, store, {TRemoval{true, "HKEY_CURRENT_USER\\Missing", {}, 0}}), EInputError);
}

// The four lines have, in turn, a place that is no number, no value name, an unclosed quote and an
// unknown escape.
TEST_F(Backup, BadPlaceLinesNameTheLine) {
  for (const char* line :
       {"; place x \"K\" \"V\"", "; place 1 \"K\"", "; place 1 \"K\" \"V", "; place 1 \"K\" \"\\q\""}) {
    const std::string text = std::string("Windows Registry Editor Version 5.00\r\n\r\n") + line + "\r\n";
    try {
      ParseBackup(text, "b.reg");
      // Without this, a line accepted in silence would pass, as nothing would be thrown to check.
      ADD_FAILURE() << "accepted " << line;
    } catch (const EInputError& e) {
      EXPECT_EQ(e.Line, 3) << line;
    }
  }
}
