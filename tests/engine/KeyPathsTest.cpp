// Root key names, separator cuts, character counts and the redirection switch.
#include <gtest/gtest.h>

#include <thread>

#include "engine/KeyPaths.h"
#include "fixtures/TestMachine.h"
#include "platform/files/FileSystem.h"
#include "platform/system/Libraries.h"
#include "platform/system/SystemApi.h"

using namespace engine;

// Checks the helpers that turn root keys into names and back, cut text at a separator, count
// characters, and switch file system redirection for the calling thread. The text helpers are
// tested from tables. The redirection tests run on a TTestMachine and watch Wow64P, which holds
// the state that Wow64(false) saves and Wow64(true) puts back, so the two calls go in pairs, off
// first.
TEST(KeyPaths, RootKeyNamesBothWays) {
  const struct {
    uint32_t Root;
    const char* Name;
  } roots[] = {
      {0x80000000u, "HKEY_CLASSES_ROOT"}, {0x80000001u, "HKEY_CURRENT_USER"},   {0x80000002u, "HKEY_LOCAL_MACHINE"},
      {0x80000003u, "HKEY_USERS"},        {0x80000005u, "HKEY_CURRENT_CONFIG"}, {0x80000006u, "HKEY_DYN_DATA"},
  };
  for (const auto& r : roots) {
    EXPECT_EQ(RootKeyToString(r.Root), r.Name);
    EXPECT_EQ(StringToRootKey(r.Name), r.Root) << r.Name;
  }
}

// Zero stands for no root and an empty text for no name. Names match whole and by case, so a short
// form, a trailing backslash or a leading space is refused.
TEST(KeyPaths, UnknownRootsAndNamesGiveNothing) {
  for (const uint32_t root : {0x80000004u, 0u, 0x80000007u, 0xFFFFFFFFu, 1u}) EXPECT_EQ(RootKeyToString(root), "");
  for (const char* name : {"hkey_local_machine", "HKLM", "HKCU", "", "HKEY_LOCAL_MACHINE\\", " HKEY_USERS",
                           "HKEY_PERFORMANCE_DATA", "HKEY_USER"})
    EXPECT_EQ(StringToRootKey(name), 0u) << name;
}

// Positions count from 1, and 0 means not found, which an empty search text also gives. The
// rightmost match wins even where it overlaps an earlier one: aa in aaa is at 2.
TEST(KeyPaths, RightPosEx) {
  const struct {
    const char* Sub;
    const char* S;
    int32_t Pos;
  } cases[] = {
      {"\\", "a\\b\\c", 4}, {"\\", "\\abc", 1}, {"\\", "abc\\", 4}, {"ab", "abab", 3},  {"aa", "aaa", 2},
      {"", "abc", 0},       {"a", "", 0},       {"x", "abc", 0},    {"abcd", "abc", 0}, {"abc", "abc", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(RightPosEx(c.Sub, c.S), c.Pos) << c.Sub << " in " << c.S;
}

// GetLeft and GetRight cut at the first occurrence, GetLeftR and GetRightR at the last, and the
// whole separator is dropped. Where it does not occur, all four return the text unchanged rather
// than empty.
TEST(KeyPaths, CutsAtFirstAndLastOccurrence) {
  const struct {
    const char* Sub;
    const char* S;
    const char* Left;
    const char* Right;
    const char* LeftR;
    const char* RightR;
  } cases[] = {
      {"\\", "HKEY_USERS\\S-1\\Software", "HKEY_USERS", "S-1\\Software", "HKEY_USERS\\S-1", "Software"},
      {"\\", "abc", "abc", "abc", "abc", "abc"},
      {"\\", "abc\\", "abc", "", "abc", ""},
      {"\\", "\\abc", "", "abc", "", "abc"},
      {"", "abc", "abc", "abc", "abc", "abc"},
      {"\\", "", "", "", "", ""},
      {"//", "a//b//c", "a", "b//c", "a//b", "c"},
      {"abc", "abc", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Sub) + " in " + c.S);
    EXPECT_EQ(GetLeft(c.Sub, c.S), c.Left);
    EXPECT_EQ(GetRight(c.Sub, c.S), c.Right);
    EXPECT_EQ(GetLeftR(c.Sub, c.S), c.LeftR);
    EXPECT_EQ(GetRightR(c.Sub, c.S), c.RightR);
  }
}

TEST(KeyPaths, CharCount) {
  EXPECT_EQ(CharCount('\\', "\\\\a\\"), 3);
  EXPECT_EQ(CharCount('\\', ""), 0);
  EXPECT_EQ(CharCount('a', "AaA"), 1);
  // The length is given because a view made from the bare literal would end at the first null
  // character and count none.
  EXPECT_EQ(CharCount('\0', std::string_view("a\0b\0", 4)), 2);
}

TEST(KeyPaths, Wow64SwitchesRedirectionOffAndBack) {
  testing_support::TTestMachine machine;
  // Cleared first, so that a non-null value further down shows that Wow64(false) saved a state.
  Wow64P = nullptr;
  ASSERT_TRUE(platform::TFileSystem::ThreadRedirectionEnabled());
  Wow64(false);
  EXPECT_FALSE(platform::TFileSystem::ThreadRedirectionEnabled());
  EXPECT_NE(Wow64P, nullptr);
  Wow64(true);
  EXPECT_TRUE(platform::TFileSystem::ThreadRedirectionEnabled());
  EXPECT_EQ(machine->Libraries.LoadCount(), 0);
}

TEST(KeyPaths, Wow64DoesNothingWithoutTheEntries) {
  testing_support::TTestMachine machine(
      {}, {}, R"({"missingFunctions":["Wow64DisableWow64FsRedirection","Wow64RevertWow64FsRedirection"]})");
  Wow64P = nullptr;
  Wow64(false);
  EXPECT_TRUE(platform::TFileSystem::ThreadRedirectionEnabled());
  EXPECT_EQ(Wow64P, nullptr);
  Wow64(true);
  EXPECT_TRUE(platform::TFileSystem::ThreadRedirectionEnabled());
  EXPECT_EQ(machine->Libraries.LoadCount(), 0);
}

// The switch keeps the entries it found; it must see the table change under it, on the same machine and on a
// machine made where another was.
TEST(KeyPaths, Wow64FollowsChangesOfTheLibraryTable) {
  // Tells whether an off and on pair really switched redirection off. Redirection is expected to
  // be on afterwards either way, so calls can follow one another.
  const auto switchesOff = [] {
    Wow64P = nullptr;
    Wow64(false);
    const bool off = !platform::TFileSystem::ThreadRedirectionEnabled();
    Wow64(true);
    EXPECT_TRUE(platform::TFileSystem::ThreadRedirectionEnabled());
    return off;
  };
  {
    testing_support::TTestMachine machine;
    EXPECT_TRUE(switchesOff());
    machine->Libraries.Remove("Wow64DisableWow64FsRedirection");
    EXPECT_FALSE(switchesOff());
    machine->Libraries.Register("kernel32.dll", "Wow64DisableWow64FsRedirection",
                                reinterpret_cast<platform::FARPROC>(&platform::Wow64DisableWow64FsRedirection_Entry));
    EXPECT_TRUE(switchesOff());
    // The table is replaced in place, so its address stays the same while its contents change.
    machine->Libraries = platform::TLibraries();
    machine->Libraries.Remove("Wow64DisableWow64FsRedirection");
    EXPECT_FALSE(switchesOff());
    EXPECT_EQ(machine->Libraries.LoadCount(), 0);
  }
  // Neighbouring passes differ, so an entry kept from the machine before would give the wrong
  // answer on the second or third pass.
  for (const bool missing : {true, false, true}) {
    testing_support::TTestMachine machine({}, {},
                                          missing ? R"({"missingFunctions":["Wow64DisableWow64FsRedirection"]})" : "");
    EXPECT_EQ(switchesOff(), !missing);
  }
}

// Another thread's off/on pair inside this thread's pair leaves this thread's saved state alone: a thread whose
// redirection was off before its pair has it off after, whatever the other thread switched meanwhile.
TEST(KeyPaths, Wow64KeepsEachThreadsSavedState) {
  testing_support::TTestMachine machine;
  // Starting from off makes off the saved state, so putting it back can be told apart from simply
  // switching redirection on.
  platform::TFileSystem::SetThreadRedirectionEnabled(false);
  Wow64(false);
  void* const saved = Wow64P;
  // Starts non-null, so the null expected later must have been written by the other thread.
  void* seenByOther = &machine;
  bool otherRestored = false;
  std::thread other([&] {
    testing_support::TTestMachine own;
    seenByOther = Wow64P;
    Wow64(false);
    Wow64(true);
    otherRestored = platform::TFileSystem::ThreadRedirectionEnabled();
  });
  other.join();
  EXPECT_EQ(seenByOther, nullptr);
  EXPECT_TRUE(otherRestored);
  EXPECT_EQ(Wow64P, saved);
  Wow64(true);
  EXPECT_FALSE(platform::TFileSystem::ThreadRedirectionEnabled());
  // Wow64(true) has just put back the off state, so redirection is switched on by hand before the
  // test leaves this thread.
  platform::TFileSystem::SetThreadRedirectionEnabled(true);
}
