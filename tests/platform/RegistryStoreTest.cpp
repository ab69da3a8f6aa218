// The store's value and subkey lookups across the sizes where they switch to a hash index, and grafting subtrees.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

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

// Subkeys added in any order enumerate as a sorted insert would, whether the key holds a few or many, and
// lookups, re-adds and removals give the same answers between reads of the list.
TEST(RegistryStore, SubkeysStaySortedAndFoundAtAnyCount) {
  for (const int count : {5, 64, 65, 300}) {
    TRegKeyNode key("k");
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back((i % 3 ? "Key" : "key_") + std::to_string(i * 7919 % 1000));
    std::vector<std::string> shuffled = names;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(count));
    for (size_t i = 0; i < shuffled.size(); ++i) {
      bool created = false;
      key.AddSubkey(shuffled[i], &created);
      EXPECT_TRUE(created) << shuffled[i];
      if (i % 50 == 0) {
        ASSERT_EQ(key.Subkeys().size(), i + 1) << "a read between adds";
      }
    }
    std::vector<std::string> expected;
    for (const auto& n : names) expected.push_back(n);
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
    std::vector<std::string> listed;
    for (const auto& s : key.Subkeys()) listed.push_back(s->Name());
    EXPECT_EQ(listed, expected) << count;
    bool created = true;
    EXPECT_EQ(key.AddSubkey(UpperCase(names[1]), &created), key.FindSubkey(names[1])) << count;
    EXPECT_FALSE(created);
    EXPECT_EQ(key.FindSubkey(UpperCase(names[2]))->Name(), names[2]) << "spelling kept";
    EXPECT_EQ(key.FindSubkey("missing"), nullptr);
    for (int i = 0; i < count; i += 2)
      EXPECT_TRUE(key.RemoveSubkey(names[static_cast<size_t>(i)])) << count << " " << i;
    EXPECT_EQ(key.Subkeys().size(), static_cast<size_t>(count / 2)) << count;
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(key.FindSubkey(names[static_cast<size_t>(i)]) != nullptr, i % 2 == 1) << count << " " << i;
    EXPECT_TRUE(std::is_sorted(key.Subkeys().begin(), key.Subkeys().end(),
                               [](const auto& a, const auto& b) { return a->UpperName() < b->UpperName(); }));
  }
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

// Long lists go through their indexes: a random run of adds, re-adds and removals against a plain model,
// checked after every step that crosses the switch sizes, for subkeys and for values.
TEST(RegistryStore, LongListsAgreeWithAModelThroughAddsAndRemovals) {
  std::mt19937 rng(7);
  TRegKeyNode key("k");
  std::map<std::string, std::string> subkeys, values;  // upper-cased name -> spelling
  for (int step = 0; step < 4000; ++step) {
    const std::string name = (rng() % 2 ? "Name" : "nAME") + std::to_string(rng() % 200);
    const std::string upper = UpperCase(name);
    const bool add = rng() % 3 != 0;
    if (step % 2) {
      bool created = false;
      if (add) key.AddSubkey(name, &created);
      const bool removed = !add && key.RemoveSubkey(name);
      ASSERT_EQ(created, add && !subkeys.count(upper)) << step;
      ASSERT_EQ(removed, !add && subkeys.count(upper) > 0) << step;
      if (created) subkeys[upper] = name;
      if (removed) subkeys.erase(upper);
    } else {
      if (add && !values.count(upper)) values[upper] = name;
      const bool deleted = add ? (key.SetValue(name, REG_DWORD, DwordRegData(1)), false) : key.DeleteValue(name);
      ASSERT_EQ(deleted, !add && values.count(upper) > 0) << step;
      if (deleted) values.erase(upper);
    }
    ASSERT_EQ(key.Subkeys().size(), subkeys.size()) << step;
    ASSERT_EQ(key.Values().size(), values.size()) << step;
    if (step % 97 == 0 || subkeys.size() == 65 || values.size() == 17) {
      size_t i = 0;
      for (const auto& [u, spelling] : subkeys) {
        ASSERT_EQ(key.Subkeys()[i++]->Name(), spelling) << step;
        ASSERT_NE(key.FindSubkey(LowerCase(spelling)), nullptr) << step << " " << spelling;
        ASSERT_EQ(key.SubkeyPtr(u).get(), key.FindSubkey(spelling)) << step;
      }
      for (const auto& [u, spelling] : values) ASSERT_EQ(key.FindValue(LowerCase(u))->Name, spelling) << step;
      ASSERT_EQ(key.FindSubkey("absent"), nullptr);
      ASSERT_EQ(key.FindValue("absent"), nullptr);
    }
  }
  EXPECT_GT(subkeys.size(), 64u) << "the run must reach the indexed sizes";
  EXPECT_GT(values.size(), 16u);
}

TEST(RegistryStore, HandlesResolveToTheirKeyThroughClosesClearsAndMoves) {
  TRegistryStore store;
  TRegKeyNode* a = store.CreateFullName("HKEY_CURRENT_USER\\A");
  TRegKeyNode* b = store.CreateFullName("HKEY_CURRENT_USER\\B");
  const HKEY ha = store.OpenHandle(a, KEY_READ);
  const HKEY hb = store.OpenHandle(b, KEY_ALL_ACCESS);
  // Asked in turn, each handle keeps its own key and access.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(store.Resolve(ha), a);
    EXPECT_EQ(store.Resolve(hb), b);
    EXPECT_EQ(store.HandleAccess(ha), static_cast<uint32_t>(KEY_READ));
  }
  EXPECT_TRUE(store.CloseHandle(ha));
  EXPECT_EQ(store.Resolve(ha), nullptr);
  EXPECT_FALSE(store.CloseHandle(ha));
  EXPECT_EQ(store.Resolve(hb), b);

  TRegistryStore moved(std::move(store));
  EXPECT_EQ(moved.Resolve(hb), b);
  TRegistryStore other;
  other = std::move(moved);
  EXPECT_EQ(other.Resolve(hb), b);
  other.Clear();
  EXPECT_EQ(other.Resolve(hb), nullptr);
  EXPECT_EQ(other.OpenHandleCount(), 0u);
}
