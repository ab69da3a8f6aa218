// The one open-addressing index of the project (the registry store's, the file table's, the compare's): a
// power-of-two run of slots probed one after another from the hash's low bits, with no tombstones. A small
// policy says what a slot holds and how a key is matched, so that each user keeps the layout that suits its
// data, as LLVM's DenseMap leaves those questions to a traits class.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// A policy P describes one layout:
//   P::TSlot      what a slot holds; a value-initialised slot is a free one
//   P::TKey       what a lookup is given
//   P::TContext   what a slot's key is read from when the slot does not hold it (an empty struct when it does)
//   P::kTagged    whether a byte per slot, kept apart from the slots, marks the used ones with the top byte of
//                 their hash (see detail::Tag)
//   P::kMinSlots  the fewest slots of an index that has any, a power of two
//   P::kMaxLoadNumerator, P::kMaxLoadDenominator  the share of the slots that may be used
//   P::IsFree(slot)                   untagged only: whether a slot is free
//   P::Matches(slot, key, hash, ctx)  whether a used slot holds key (whose hash is given)
//   P::HashOf(slot, ctx)              the hash of a used slot's key; needed only to grow or to erase
template <typename P>
concept CFlatIndexPolicy = requires(const typename P::TSlot& slot, const typename P::TKey& key, uint64_t hash,
                                    const typename P::TContext& context) {
  { P::Matches(slot, key, hash, context) } -> std::same_as<bool>;
  requires std::default_initializable<typename P::TSlot> && std::default_initializable<typename P::TContext>;
  requires(P::kMinSlots > 0 && (P::kMinSlots & (P::kMinSlots - 1)) == 0);
  requires(P::kMaxLoadNumerator > 0 && P::kMaxLoadNumerator < P::kMaxLoadDenominator);
  requires P::kTagged || requires {
    { P::IsFree(slot) } -> std::same_as<bool>;
  };
};

// A policy whose slots give back their key's hash, so that keys can be moved to other slots.
template <typename P>
concept CRehashablePolicy = requires(const typename P::TSlot& slot, const typename P::TContext& context) {
  { P::HashOf(slot, context) } -> std::same_as<uint64_t>;
};

namespace detail {
// The tag of a used slot: the hash's top byte, which the slot's place (from the low bits) says nothing about,
// moved off 0, which marks a free slot. A probe reads the small tag array and touches a slot only on a matching
// tag, so that the tags of a large table stay in the cache and a miss rarely reaches the slots at all.
inline uint8_t Tag(uint64_t hash) {
  const auto top = static_cast<uint8_t>(hash >> 56);
  return top != 0 ? top : 1;
}
}  // namespace detail

template <CFlatIndexPolicy P>
class TFlatIndex {
 public:
  using TSlot = typename P::TSlot;
  using TKey = typename P::TKey;
  using TContext = typename P::TContext;

  // Keys held, and slots in all (0 before the first Reset or Reserve).
  size_t Size() const { return FCount; }
  size_t Capacity() const { return FSlots.size(); }

  // The slots an index needs to hold count keys within its load.
  static size_t SlotsFor(size_t count) {
    size_t n = P::kMinSlots;
    while (n * P::kMaxLoadNumerator < count * P::kMaxLoadDenominator) n *= 2;
    return n;
  }

  // Frees every slot, with room for count keys (and no slots, nor memory, for none).
  void Reset(size_t count = 0) {
    FCount = 0;
    if (count == 0) {
      std::vector<TSlot>().swap(FSlots);
      if constexpr (P::kTagged) std::vector<uint8_t>().swap(FTags);
      FMask = 0;
      return;
    }
    const size_t n = SlotsFor(count);
    FSlots.assign(n, TSlot{});
    if constexpr (P::kTagged) FTags.assign(n, 0);
    FMask = n - 1;
  }

  // Makes room for count keys, moving the keys held into a larger run when they need one.
  void Reserve(size_t count, const TContext& context = {}) requires CRehashablePolicy<P> {
    if (count * P::kMaxLoadDenominator <= FSlots.size() * P::kMaxLoadNumerator) return;
    Rehash(SlotsFor(count), context);
  }

  // The place of the slot holding key, or of the free slot where it would go; the index must have slots.
  size_t Find(const TKey& key, uint64_t hash, const TContext& context = {}) const {
    if constexpr (P::kTagged) {
      const uint8_t tag = detail::Tag(hash);
      for (size_t i = hash & FMask;; i = (i + 1) & FMask) {
        const uint8_t t = FTags[i];
        if (t == 0) return i;
        if (t == tag && P::Matches(FSlots[i], key, hash, context)) return i;
      }
    } else {
      for (size_t i = hash & FMask;; i = (i + 1) & FMask) {
        const TSlot& slot = FSlots[i];
        if (P::IsFree(slot) || P::Matches(slot, key, hash, context)) return i;
      }
    }
  }

  // The slot holding key, or null; an index without slots holds nothing.
  const TSlot* Lookup(const TKey& key, uint64_t hash, const TContext& context = {}) const {
    if (FSlots.empty()) return nullptr;
    const size_t at = Find(key, hash, context);
    return Used(at) ? &FSlots[at] : nullptr;
  }

  bool Used(size_t at) const {
    if constexpr (P::kTagged)
      return FTags[at] != 0;
    else
      return !P::IsFree(FSlots[at]);
  }
  const TSlot& operator[](size_t at) const { return FSlots[at]; }
  TSlot& operator[](size_t at) { return FSlots[at]; }

  // Fills the free slot Find gave for a key of this hash. The caller keeps the load (Reserve first).
  void Put(size_t at, uint64_t hash, TSlot slot) {
    if constexpr (P::kTagged) FTags[at] = detail::Tag(hash);
    FSlots[at] = std::move(slot);
    ++FCount;
  }

  // Fills the first free slot from the hash's own place with a key the index surely lacks; gives its place.
  size_t PutNew(uint64_t hash, TSlot slot) {
    size_t at = hash & FMask;
    while (Used(at)) at = (at + 1) & FMask;
    Put(at, hash, std::move(slot));
    return at;
  }

  // Frees a used slot. The later slots of its run move back into the hole unless their own place lies after
  // it, so that every probe still meets its key before a free slot, and no tombstone is left behind (Knuth's
  // algorithm R for linear probing).
  void Erase(size_t at, const TContext& context = {}) requires CRehashablePolicy<P> {
    Free(at);
    --FCount;
    size_t hole = at;
    for (size_t j = (hole + 1) & FMask; Used(j); j = (j + 1) & FMask) {
      const size_t home = P::HashOf(FSlots[j], context) & FMask;
      // The key stays when its place lies cyclically within (hole, j].
      const bool stays = hole < j ? (home > hole && home <= j) : (home > hole || home <= j);
      if (stays) continue;
      FSlots[hole] = std::move(FSlots[j]);
      if constexpr (P::kTagged) FTags[hole] = FTags[j];
      Free(j);
      hole = j;
    }
  }

  // Brings what a later Find of this hash reads first into the cache.
  void Prefetch(uint64_t hash) const {
    if constexpr (P::kTagged)
      __builtin_prefetch(&FTags[hash & FMask]);
    else
      __builtin_prefetch(&FSlots[hash & FMask]);
  }

 private:
  void Free(size_t at) {
    FSlots[at] = TSlot{};
    if constexpr (P::kTagged) FTags[at] = 0;
  }

  void Rehash(size_t slots, const TContext& context) {
    std::vector<TSlot> old(slots);
    old.swap(FSlots);
    TTags oldTags;
    if constexpr (P::kTagged) {
      oldTags.assign(slots, 0);
      oldTags.swap(FTags);
    }
    FMask = slots - 1;
    FCount = 0;
    for (size_t j = 0; j < old.size(); ++j) {
      bool used;
      if constexpr (P::kTagged)
        used = oldTags[j] != 0;
      else
        used = !P::IsFree(old[j]);
      if (used) PutNew(P::HashOf(old[j], context), std::move(old[j]));
    }
  }

  std::vector<TSlot> FSlots;
  // An untagged index keeps no tag array, not even an empty vector's three words: a registry key with long
  // lists carries one index of each kind.
  struct TNoTags {};
  using TTags = std::conditional_t<P::kTagged, std::vector<uint8_t>, TNoTags>;
  [[no_unique_address]] TTags FTags;
  size_t FMask = 0;
  size_t FCount = 0;
};

}  // namespace platform
