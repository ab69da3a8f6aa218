// The component itself: initial property values, the two constructions, root key conversions and progress.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fixtures/TestMachine.h"
#include "regfiles/IORegistryEx.h"
#include "tests/regfiles/RegFilesTestSupport.h"

using namespace regfiles;
using regfiles_test::TTestIORegistry;
using testing_support::TTestMachine;

namespace {

TEST(Component, InitialValues) {
  TTestMachine machine;
  TIORegistryEx io;
  EXPECT_EQ(io.RegHeader(), "REGEDIT4");
  EXPECT_EQ(io.DataNameValueDelim(), '=');
  EXPECT_EQ(io.StringStartEndChar(), '"');
  EXPECT_EQ(io.RootStart(), '[');
  EXPECT_EQ(io.RootEnd(), ']');
  EXPECT_EQ(io.KeyLevelDelim(), '\\');
  EXPECT_EQ(io.FileName(), "RegistryDump.reg");
  EXPECT_EQ(io.RootKey(), rkHKEY_CURRENT_USER);
  EXPECT_EQ(io.HexIntPrefix(), "dword:");
  EXPECT_EQ(io.BinaryPrefix(), "hex:");
  EXPECT_TRUE(io.IncludeSubKeys());
  EXPECT_EQ(io.KeyToGet(), "");
  EXPECT_EQ(io.ExportDestination(), eiFile);
  EXPECT_EQ(io.ImportSource(), eiFile);
  EXPECT_TRUE(io.RegistryData().Empty());
  EXPECT_TRUE(io.NewKeyList().Empty());
  EXPECT_TRUE(io.DeletedKeyList().Empty());
  EXPECT_TRUE(io.ExistingKeyList().Empty());
  EXPECT_EQ(io.AddedPrefix(), "Added   : ");
  EXPECT_EQ(io.RemovedPrefix(), "Removed : ");
  EXPECT_FALSE(io.OnProgressChange);
}

TEST(Component, RegistryObjectFollowsTheSystemInformation) {
  TTestMachine win64;  // the default profile is 64-bit Windows 7
  TIORegistryEx own;
  EXPECT_EQ(own.Registry().Access(), 0xF013Fu);
  EXPECT_TRUE(own.Registry().IsWin64());

  sysinfo::TSystemInfoEx info;
  EXPECT_TRUE(info.IsWin64());
  {
    TIORegistryEx given(nullptr, &info);
    EXPECT_EQ(&given.SystemInfo(), &info);
    EXPECT_EQ(given.Registry().Access(), info.RegAccess());
  }
  // The caller's system information outlives the component.
  EXPECT_EQ(info.RegAccess(), 0xF013Fu);

  TIORegistryEx none(nullptr, nullptr);
  EXPECT_NE(&none.SystemInfo(), &info);
  EXPECT_EQ(none.Registry().Access(), 0xF013Fu);
  EXPECT_EQ(none.FileName(), "RegistryDump.reg");
}

TEST(Component, RootKeyConversions) {
  TTestMachine machine;
  TTestIORegistry io;
  const struct {
    TRootKeys Root;
    const char* Name;
    platform::HKEY Key;
  } table[] = {
      {rkHKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", 0x80000000u},
      {rkHKEY_CURRENT_USER, "HKEY_CURRENT_USER", 0x80000001u},
      {rkHKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", 0x80000002u},
      {rkHKEY_USERS, "HKEY_USERS", 0x80000003u},
      {rkHKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG", 0x80000005u},
      {rkHKEY_DYN_DATA, "HKEY_DYN_DATA", 0x80000006u},
  };
  for (const auto& r : table) {
    EXPECT_EQ(io._ExtractRootKey(r.Root), r.Name);
    EXPECT_EQ(io._GetHKEYKey(r.Name), r.Key);
    EXPECT_EQ(io._GetHKEYKeyAsString(r.Key), r.Name);
  }
  EXPECT_EQ(io._ExtractRootKey(rkNONE), "");
  for (const char* other : {"", "hkey_local_machine", "HKLM", "HKEY_PERFORMANCE_DATA"})
    EXPECT_EQ(io._GetHKEYKey(other), 0x80000001u) << other;
  for (const platform::HKEY other : {0x80000004u, 0u, 0x80000007u})
    EXPECT_EQ(io._GetHKEYKeyAsString(other), "HKEY_CURRENT_USER");
}

TEST(Component, ProgressArgumentsAreReordered) {
  TTestMachine machine;
  TTestIORegistry io;
  io._UpdateProgress(1, 2, 3, 4);  // unset: nothing happens
  std::vector<std::vector<uint32_t>> seen;
  platform::TObject* sender = nullptr;
  io.OnProgressChange = [&](platform::TObject* s, uint32_t progress, uint32_t level, uint32_t maxProgress,
                            uint32_t maxLevel) {
    sender = s;
    seen.push_back({progress, level, maxProgress, maxLevel});
  };
  io._UpdateProgress(1, 2, 3, 4);  // level, progress, max level, max progress
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (std::vector<uint32_t>{2, 1, 4, 3}));
  EXPECT_EQ(sender, &io);
}

TEST(Component, AssignedListsReplaceTheOwnedOnes) {
  TTestMachine machine;
  TIORegistryEx io;
  auto list = std::make_unique<platform::TStringList>();
  list->Add("given");
  platform::TStringList* raw = list.get();
  io.SetRegistryData(std::move(list));
  EXPECT_EQ(&io.RegistryData(), raw);
  io.SetNewKeyList(nullptr);
  EXPECT_TRUE(io.NewKeyList().Empty());
}

}  // namespace
