// The flat index, with and without tags: growth, keys that share a place or a tag, erasing with the later keys
// moved back, a policy that reads keys from a context and folds case, and random work checked against
// std::unordered_map.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/containers/FlatIndex.h"
#include "platform/containers/Hash.h"
#include "platform/text/Ascii.h"

namespace platform {
namespace {

// Integer keys with a value; the slot keeps the hash the caller gave, so that a test picks where keys go.
template <bool Tagged>
struct TNumberSlots {
  struct TSlot {
    uint64_t Hash = 0;
    int Key = 0;
    int Value = 0;
    bool Used = false;
  };
  using TKey = int;
  struct TContext {};
  static constexpr bool kTagged = Tagged;
  static constexpr size_t kMinSlots = 16;
  static constexpr size_t kMaxLoadNumerator = 2, kMaxLoadDenominator = 3;
  static bool IsFree(const TSlot& slot) requires(!Tagged) { return !slot.Used; }
  static bool Matches(const TSlot& slot, int key, uint64_t, TContext) { return slot.Key == key; }
  static uint64_t HashOf(const TSlot& slot, TContext) { return slot.Hash; }
};

// Hashes that spread keys, put them on a few places, or give them all one tag and one place.
struct THashCase {
  const char* Name;
  uint64_t (*Of)(int key);
};
constexpr THashCase kHashes[] = {
    {"spread", [](int key) { return THash::Of(std::to_string(key)); }},
    {"five places", [](int key) { return static_cast<uint64_t>(key % 5); }},
    {"one tag, one place", [](int) { return uint64_t{0xAB00000000000003}; }},
    // Places near the end of the table, so that runs wrap around to the start.
    {"places at the end", [](int key) { return static_cast<uint64_t>(-1 - key % 3); }},
};

template <typename TIndex>
void ExpectEveryKeyFindable(const TIndex& index, const char* hashName) {
  // Every used slot is reached from its own place through used slots only: nothing a probe needs is missing.
  const size_t mask = index.Capacity() - 1;
  size_t used = 0;
  for (size_t i = 0; i < index.Capacity(); ++i) {
    if (!index.Used(i)) continue;
    ++used;
    for (size_t j = index[i].Hash & mask; j != i; j = (j + 1) & mask)
      ASSERT_TRUE(index.Used(j)) << hashName << ": free slot " << j << " before the key at " << i;
  }
  EXPECT_EQ(used, index.Size()) << hashName;
}

// An untagged index carries no tag array at all.
static_assert(sizeof(TFlatIndex<TNumberSlots<false>>) + sizeof(std::vector<uint8_t>) ==
              sizeof(TFlatIndex<TNumberSlots<true>>));

template <typename P>
class FlatIndexTest : public ::testing::Test {};
using TLayouts = ::testing::Types<TNumberSlots<true>, TNumberSlots<false>>;
TYPED_TEST_SUITE(FlatIndexTest, TLayouts);

TYPED_TEST(FlatIndexTest, SlotsForKeepTheLoadAndAPowerOfTwo) {
  using TIndex = TFlatIndex<TypeParam>;
  const std::pair<size_t, size_t> cases[] = {{0, 16}, {1, 16}, {10, 16}, {11, 32}, {21, 32}, {22, 64}, {1000, 2048}};
  for (const auto& [count, slots] : cases) EXPECT_EQ(TIndex::SlotsFor(count), slots) << count;
}

TYPED_TEST(FlatIndexTest, AnIndexWithoutSlotsHoldsNothing) {
  TFlatIndex<TypeParam> index;
  EXPECT_EQ(index.Capacity(), 0u);
  EXPECT_EQ(index.Lookup(7, 7), nullptr);
  index.Reset(3);
  EXPECT_EQ(index.Capacity(), 16u);
  index.PutNew(7, {7, 7, 70, true});
  ASSERT_NE(index.Lookup(7, 7), nullptr);
  index.Reset();
  EXPECT_EQ(index.Capacity(), 0u);
  EXPECT_EQ(index.Size(), 0u);
  EXPECT_EQ(index.Lookup(7, 7), nullptr);
}

TYPED_TEST(FlatIndexTest, GrowingKeepsEveryKeyUnderEachHash) {
  for (const THashCase& hash : kHashes) {
    TFlatIndex<TypeParam> index;
    for (int key = 1; key <= 300; ++key) {
      index.Reserve(index.Size() + 1);
      const uint64_t h = hash.Of(key);
      const size_t at = index.Find(key, h);
      ASSERT_FALSE(index.Used(at)) << hash.Name << " " << key;
      index.Put(at, h, {h, key, key * 10, true});
      ASSERT_LE(index.Size() * 3, index.Capacity() * 2) << hash.Name;
    }
    EXPECT_EQ(index.Capacity(), 512u) << hash.Name;
    ExpectEveryKeyFindable(index, hash.Name);
    for (int key = 1; key <= 300; ++key) {
      const auto* slot = index.Lookup(key, hash.Of(key));
      ASSERT_NE(slot, nullptr) << hash.Name << " " << key;
      EXPECT_EQ(slot->Value, key * 10) << hash.Name;
    }
    for (int key = 301; key <= 320; ++key) EXPECT_EQ(index.Lookup(key, hash.Of(key)), nullptr) << hash.Name;
  }
}

TYPED_TEST(FlatIndexTest, ErasingMovesLaterKeysOfTheRunBack) {
  // Keys on places 14, 15, 0, 14 and 0 of 16 slots fill 14, 15, 0, 1, 2: the run wraps past the end, the key
  // on place 0 in slot 0 must stay when a hole opens before the wrap, and the keys after it belong before it.
  const std::pair<int, uint64_t> keys[] = {{1, 14}, {2, 15}, {3, 0}, {4, 14}, {5, 0}};
  for (size_t erased = 0; erased < std::size(keys); ++erased) {
    TFlatIndex<TypeParam> index;
    index.Reset(5);
    for (const auto& [key, h] : keys) index.PutNew(h, {h, key, key, true});
    const auto& [gone, goneHash] = keys[erased];
    index.Erase(index.Find(gone, goneHash));
    EXPECT_EQ(index.Size(), 4u);
    EXPECT_EQ(index.Lookup(gone, goneHash), nullptr) << gone;
    for (const auto& [key, h] : keys)
      if (key != gone) {
        EXPECT_NE(index.Lookup(key, h), nullptr) << "erased " << gone << ", lost " << key;
      }
    ExpectEveryKeyFindable(index, "wrapped run");
    // Wherever the hole opens, the keys after it close it up, so the run's last slot (2) is left free.
    EXPECT_FALSE(index.Used(2)) << "erased " << gone;
  }
}

TYPED_TEST(FlatIndexTest, RandomWorkAnswersAsAnUnorderedMap) {
  for (const THashCase& hash : kHashes) {
    std::mt19937 random(20240601);
    // Few keys for the hashes that put them all on a few places, where each probe walks the whole run.
    const bool crowded = std::string(hash.Name) != "spread";
    std::uniform_int_distribution<int> keyOf(1, crowded ? 60 : 3000);
    std::uniform_int_distribution<int> what(0, 9);
    TFlatIndex<TypeParam> index;
    std::unordered_map<int, int> reference;
    for (int step = 0; step < 20000; ++step) {
      const int key = keyOf(random);
      const uint64_t h = hash.Of(key);
      const int op = what(random);
      if (op < 5) {
        index.Reserve(index.Size() + 1);
        const size_t at = index.Find(key, h);
        if (index.Used(at)) {
          index[at].Value = step;
        } else {
          index.Put(at, h, {h, key, step, true});
        }
        reference[key] = step;
      } else if (op < 8) {
        if (index.Capacity() != 0) {
          const size_t at = index.Find(key, h);
          if (index.Used(at)) index.Erase(at);
        }
        reference.erase(key);
      } else {
        const auto* slot = index.Lookup(key, h);
        const auto it = reference.find(key);
        ASSERT_EQ(slot != nullptr, it != reference.end()) << hash.Name << " step " << step << " key " << key;
        if (slot) {
          ASSERT_EQ(slot->Value, it->second) << hash.Name << " step " << step;
        }
      }
      ASSERT_EQ(index.Size(), reference.size()) << hash.Name << " step " << step;
    }
    ExpectEveryKeyFindable(index, hash.Name);
    for (const auto& [key, value] : reference) {
      const auto* slot = index.Lookup(key, hash.Of(key));
      ASSERT_NE(slot, nullptr) << hash.Name << " " << key;
      EXPECT_EQ(slot->Value, value) << hash.Name;
    }
  }
}

// Names kept in a list outside the index, matched without regard to case: a slot is a place in the list.
struct TFoldedNameSlots {
  using TSlot = uint32_t;  // place + 1; 0 when free
  using TKey = std::string_view;
  using TContext = const std::vector<std::string>*;
  static constexpr bool kTagged = true;
  static constexpr size_t kMinSlots = 16;
  static constexpr size_t kMaxLoadNumerator = 1, kMaxLoadDenominator = 2;
  static bool Matches(uint32_t slot, std::string_view name, uint64_t, TContext names) {
    return EqualIgnoringCase((*names)[slot - 1], name);
  }
  static uint64_t HashOf(uint32_t slot, TContext names) { return THash::OfFolded((*names)[slot - 1]); }
};

TEST(FlatIndexFolding, NamesMeetWhateverTheirCaseAndOnlyAsciiLettersFold) {
  std::vector<std::string> names;
  TFlatIndex<TFoldedNameSlots> index;
  const auto add = [&](std::string name) {
    names.push_back(std::move(name));
    index.Reserve(index.Size() + 1, &names);
    const uint64_t h = THash::OfFolded(names.back());
    const size_t at = index.Find(names.back(), h, &names);
    ASSERT_FALSE(index.Used(at)) << names.back();
    index.Put(at, h, static_cast<uint32_t>(names.size()));
  };
  const auto placeOf = [&](std::string_view name) -> int {
    const uint32_t* slot = index.Lookup(name, THash::OfFolded(name), &names);
    return slot ? static_cast<int>(*slot) - 1 : -1;
  };
  // Enough names to grow the index twice, which rehashes them from the list.
  for (int i = 0; i < 40; ++i) add("Contoso.Control." + std::to_string(i));
  add("Caf\xC3\xA9");  // "Café": the UTF-8 bytes of é are not letters to fold
  const struct {
    std::string_view Asked;
    int Place;
  } cases[] = {
      {"contoso.control.0", 0},   {"CONTOSO.CONTROL.39", 39}, {"cOnToSo.CoNtRoL.7", 7},
      {"CAF\xC3\xA9", 40},        {"caf\xC3\xA9", 40},        {"CAF\xC3\x89", -1},  // É is another letter
      {"Contoso.Control.40", -1}, {"Contoso.Control.", -1},   {"Contoso_Control_1", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(placeOf(c.Asked), c.Place) << c.Asked;
  EXPECT_EQ(index.Capacity(), 128u);

  // Erasing reads the later slots' keys from the list, to move them back.
  for (int i = 0; i < 40; i += 2) {
    const std::string name = "CONTOSO.CONTROL." + std::to_string(i);
    index.Erase(index.Find(name, THash::OfFolded(name), &names), &names);
  }
  for (int i = 0; i < 40; ++i) EXPECT_EQ(placeOf("contoso.control." + std::to_string(i)), i % 2 == 0 ? -1 : i) << i;
  EXPECT_EQ(placeOf("caf\xC3\xA9"), 40);
  EXPECT_EQ(index.Size(), 21u);
}

}  // namespace
}  // namespace platform
