// Single values: reads give the default on any error, writes give false, and the key is closed afterwards.
#include <gtest/gtest.h>

#include "fixtures/TestMachine.h"
#include "regfiles/IORegistryEx.h"
#include "tests/regfiles/RegFilesTestSupport.h"

using namespace regfiles;
using regfiles_test::TTestIORegistry;
using regfiles_test::ValuesOf;
using testing_support::TTestMachine;

namespace {

// Reads and writes single values through the component and checks what comes back when the key,
// the value or its type does not fit. The type of the default or of the new value picks the
// overload, and the RootKey property picks the root. The key is opened and closed within each
// call, so no handle may be left at the end, even after failed writes.
constexpr const char* kTree = R"(
[HKEY_CURRENT_USER\App]
"count"=dword:0000002a
"zero"=dword:00000000
"name"="value"
"bytes"=hex:01
[HKEY_LOCAL_MACHINE\App]
"count"=dword:00000007
)";

// "count" is 42 below one root and 7 below the other, so a read from the wrong root shows in the
// number.
class SingleValues : public ::testing::Test {
 protected:
  TTestMachine Machine{kTree};
  TTestIORegistry IO;
};

TEST_F(SingleValues, Reads) {
  EXPECT_EQ(IO.GetRegistryValue("App", "count", -1), 42);
  EXPECT_EQ(IO.GetRegistryValue("\\App", "count", -1), 42);
  EXPECT_EQ(IO.GetRegistryValue("App", "missing", -1), -1);
  EXPECT_EQ(IO.GetRegistryValue("App", "name", -1), -1);
  EXPECT_EQ(IO.GetRegistryValue("Nowhere", "count", -1), -1);

  EXPECT_TRUE(IO.GetRegistryValue("App", "count", false));
  // The default is the opposite of the stored value, so this cannot pass by falling back. "name"
  // below is text and does fall back.
  EXPECT_FALSE(IO.GetRegistryValue("App", "zero", true));
  EXPECT_TRUE(IO.GetRegistryValue("App", "name", true));
  EXPECT_TRUE(IO.GetRegistryValue("App", "missing", true));

  EXPECT_EQ(IO.GetRegistryValue("App", "name", "fallback"), "value");
  EXPECT_EQ(IO.GetRegistryValue("App", "count", "fallback"), "fallback");
  EXPECT_EQ(IO.GetRegistryValue("App", "bytes", "fallback"), "fallback");
  // A missing text value reads as empty text without an error, so the default does not come back.
  EXPECT_EQ(IO.GetRegistryValue("App", "missing", "fallback"), "");
  // A missing key is treated like a missing value for text, while the integer read above gives its
  // default.
  EXPECT_EQ(IO.GetRegistryValue("Nowhere", "name", "fallback"), "");
  EXPECT_EQ(IO.Registry().CurrentKey(), 0u);
}

TEST_F(SingleValues, RootKeyChoosesTheRoot) {
  IO.SetRootKey(rkHKEY_LOCAL_MACHINE);
  EXPECT_EQ(IO.GetRegistryValue("App", "count", -1), 7);
  // With rkNONE the read goes back to the current user, not to the root used last.
  IO.SetRootKey(rkNONE);
  EXPECT_EQ(IO.GetRegistryValue("App", "count", -1), 42);
}

TEST_F(SingleValues, Writes) {
  // The first write creates both levels of the path. -2 is stored as FE FF FF FF, low byte first.
  EXPECT_TRUE(IO.SetRegistryValue("New\\Key", "i", -2));
  EXPECT_TRUE(IO.SetRegistryValue("New\\Key", "t", true));
  EXPECT_TRUE(IO.SetRegistryValue("New\\Key", "f", false));
  EXPECT_TRUE(IO.SetRegistryValue("New\\Key", "s", "text"));
  // Passes a std::string, where the line above passes a literal. Both must reach the text
  // overload, though a literal also converts to bool.
  EXPECT_TRUE(IO.SetRegistryValue("New\\Key", "", std::string("default")));
  EXPECT_EQ(ValuesOf("HKEY_CURRENT_USER\\New\\Key"),
            "i=4:FEFFFFFF\nt=4:01000000\nf=4:00000000\ns=1:\"text\"\n=1:\"default\"\n");
  // A key that cannot be made fails the write.
  EXPECT_FALSE(IO.SetRegistryValue("Bad\\\\Path", "i", 1));
  EXPECT_FALSE(IO.SetRegistryValue("Bad\\\\Path", "s", "x"));
  EXPECT_FALSE(IO.SetRegistryValue("Bad\\\\Path", "b", true));
  EXPECT_EQ(IO.Registry().CurrentKey(), 0u);
  // Counts the handles of the whole registry, which would show one left open even if the component
  // had forgotten it.
  EXPECT_EQ(platform::CurrentMachine().Registry.OpenHandleCount(), 0u);
}

}  // namespace
