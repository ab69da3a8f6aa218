// The store's value lookup across the size where it switches to a hash index, and grafting subtrees.
#include "platform/registry/RegistryStore.h"

#include <gtest/gtest.h>

#include "platform/registry/RegData.h"

using namespace platform;

TEST(RegistryStore, ValuesKeepOrderAndCaselessLookupAtAnyCount) {
  TRegKeyNode key("k");
  for (int i = 0; i < 12; ++i) {
    key.SetValue("Value" + std::to_string(i), REG_DWORD, DwordRegData(static_cast<uint32_t>(i)));
    for (int j = 0; j <= i; ++j) ASSERT_NE(key.FindValue("VALUE" + std::to_string(j)), nullptr) << i << " " << j;
    EXPECT_EQ(key.FindValue("value" + std::to_string(i + 1)), nullptr);
  }
  key.SetValue("value3", REG_SZ, StringRegData("over"));
  EXPECT_EQ(key.Values()[3].Name, "Value3") << "overwriting keeps place and spelling";
  EXPECT_EQ(key.Values()[3].Type, REG_SZ);
  for (int i = 11; i >= 0; i -= 2) EXPECT_TRUE(key.DeleteValue("VALUE" + std::to_string(i)));
  ASSERT_EQ(key.Values().size(), 6u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(key.FindValue("Value" + std::to_string(i)) != nullptr, i % 2 == 0) << i;
  EXPECT_EQ(key.Values()[5].Name, "Value10");
  EXPECT_FALSE(key.DeleteValue("Value11"));
}

TEST(RegistryStore, GraftReplacesLinksAndRefusesBadPaths) {
  TRegistryStore store;
  store.CreateFullName("HKLM\\Target\\Inside");
  store.MakeLink("HKLM\\Link", "HKEY_LOCAL_MACHINE\\Target");
  TRegKeyNode subtree("");
  subtree.AddSubkey("Fresh");
  ASSERT_TRUE(store.Graft("HKLM\\Link", subtree));
  EXPECT_NE(store.FindFullName("HKLM\\Link\\Fresh"), nullptr);
  EXPECT_NE(store.FindFullName("HKLM\\Target\\Inside"), nullptr) << "the link's target is left alone";
  TRegKeyNode other("");
  EXPECT_FALSE(store.Graft("HKLM\\a\\\\b", other));
  EXPECT_EQ(store.FindFullName("HKLM\\a"), nullptr) << "nothing created for a bad path";
  EXPECT_FALSE(store.Graft("HKXX\\a", other));
}
