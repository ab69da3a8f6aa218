// Copying a key with everything below it, or one value, from another hive (the original of this one): the
// source is read and checked whole before the first cell is made here.
#include <algorithm>
#include <cstring>

#include "inputs/hives/HiveFormat.h"
#include "inputs/hives/HiveImage.h"
#include "inputs/hives/HiveNames.h"
#include "platform/Exception.h"
#include "platform/text/Text.h"

namespace platform {

using namespace hiveformat;

namespace {

// Entries a subkey list of a copied key holds before the key gets an ri over several lists.
constexpr size_t kLeafEntries = 1012;

// "A\B\C" gives "A\B". A path without a backslash gives the empty path, under which CopyKeyFrom
// looks up the parent of a key directly below the root.
std::string_view ParentPath(std::string_view path) {
  const size_t cut = path.rfind('\\');
  return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
}

// A cell starts with its four-byte size, so the signature is at bytes 4 and 5.
bool IsList(const std::vector<uint8_t>& bytes, size_t at, const char* sig) {
  return bytes[at + 4] == static_cast<uint8_t>(sig[0]) && bytes[at + 5] == static_cast<uint8_t>(sig[1]);
}

}  // namespace

// What one copied value needs, read from the source before anything is written.
struct THiveImage::TValuePlan {
  // Offset of the vk in the source hive; it means nothing in this one.
  size_t Source;
  std::vector<uint8_t> Data;
};

// Keys refer to each other by index, not by pointer, because the plan grows while it is being
// filled. Source is an offset in the other hive, Copy one in this hive, 0 until CopyKeyCell has
// run.
struct THiveImage::TKeyPlan {
  size_t Source;
  size_t Parent;  // index in the plan; the top key's is its own
  std::vector<size_t> Children;
  std::vector<TValuePlan> Values;
  std::vector<uint8_t> ClassName;
  size_t Security;  // the source's sk, or 0
  size_t Copy = 0;  // the new nk here
};

// A compressed name has one byte a character, so 5 characters count as 10 bytes; any other name's
// length is in UTF-16 bytes already.
uint32_t THiveImage::UnicodeLength(uint16_t length, bool compressed) { return compressed ? 2u * length : length; }

// Returns the cell a vk's data field has to refer to: the big data record or the single plain
// cell.
size_t THiveImage::StoreData(const std::vector<uint8_t>& data) {
  // From version 1.4 on, data longer than one segment is a big data record over segments of 16,344 bytes,
  // each cell as large as a full segment needs, as Windows makes them.
  if (FMinor >= kDbMinorVersion && data.size() > kDbSegmentData) {
    // Rounded up: 40,000 bytes take 3 segments, the last holding 7,312. The record's count field
    // has 16 bits, hence the limit below.
    const size_t segments = (data.size() + kDbSegmentData - 1) / kDbSegmentData;
    if (segments > 0xFFFF) Damaged("a value too long for a big data record");
    std::vector<size_t> cells;
    for (size_t i = 0; i < segments; ++i) {
      // Room for the size field, the data and the four tail bytes that readers leave out. Cells
      // are kept as offsets and addressed only after Allocate, since a vector that grows moves its
      // bytes.
      const size_t segment = Allocate(4 + kDbSegmentData + 4);
      const size_t take = std::min(kDbSegmentData, data.size() - i * kDbSegmentData);
      std::memcpy(&FBytes[segment + 4], data.data() + i * kDbSegmentData, take);
      cells.push_back(segment);
    }
    const size_t list = Allocate(4 + 4 * segments);
    for (size_t i = 0; i < segments; ++i) Put32(list + 4 + 4 * i, Ref(cells[i]));
    const size_t db = Allocate(kDbCellSize);
    std::memcpy(&FBytes[db + kCellSignature], "db", 2);
    Put16(db + kDbSegmentCount, static_cast<uint16_t>(segments));
    Put32(db + kDbSegmentList, Ref(list));
    return db;
  }
  const size_t cell = Allocate(4 + data.size());
  // Empty data still gets a cell, with nothing after its size field.
  if (!data.empty()) std::memcpy(&FBytes[cell + 4], data.data(), data.size());
  return cell;
}

THiveImage::TValuePlan THiveImage::PlanValue(size_t vk) const { return {vk, ValueBytes(vk)}; }

// Writes a vk and its data here and returns the vk's offset; linking it into a key's value list is
// left to the caller.
size_t THiveImage::CopyValueCell(const THiveImage& from, const TValuePlan& plan) {
  const size_t source = plan.Source;
  const size_t nameLength = from.U16(source + kVkNameLength);
  const size_t vk = Allocate(kVkName + nameLength);
  // Name bytes, flags and type exactly as the original has them; only the data moves.
  std::memcpy(&FBytes[vk + 4], &from.FBytes[source + 4], kVkName + nameLength - 4);
  const uint32_t raw = from.U32(source + kVkDataLength);
  // Inline data came along inside the vk, and a value of length 0 without a data cell has nothing
  // to store. In other cases the copied reference is an offset in the source and has to be
  // replaced.
  if ((raw & kVkDataInline) || (raw == 0 && from.U32(source + kVkData) == kNoCell)) return vk;
  Put32(vk + kVkDataLength, static_cast<uint32_t>(plan.Data.size()));
  Put32(vk + kVkData, Ref(StoreData(plan.Data)));
  return vk;
}

// Returns an sk of this hive with the same descriptor bytes, counting one more reference, so it
// must be called once for each nk that will refer to the result.
size_t THiveImage::ShareSecurity(const THiveImage& from, size_t sourceSk) {
  const std::string descriptor(reinterpret_cast<const char*>(&from.FBytes[sourceSk + kSkDescriptor]),
                               from.U32(sourceSk + kSkDescriptorLength));
  // The index is built at the first call and kept, so later keys find their descriptor without
  // walking the ring again.
  if (FSecurityIndex.empty()) {
    // The ring from the root key's sk, as far as it goes round: each descriptor once.
    const size_t first = Security(FRoot);
    if (!first) Damaged("the root key has no security descriptor");
    size_t sk = first;
    for (size_t steps = 0;; ++steps) {
      // No ring can have more members than the file has room for headers. Without this bound, a
      // chain that circles without coming back to first would never end.
      if (steps > FBytes.size() / kSkHeaderSize) Damaged("the security descriptors do not form a ring");
      const std::string bytes(reinterpret_cast<const char*>(&FBytes[sk + kSkDescriptor]),
                              U32(sk + kSkDescriptorLength));
      FSecurityIndex.emplace(bytes, sk);
      const size_t next = Cell(U32(sk + kSkNext), "sk", kSkHeaderSize, "security");
      if (Cell(U32(next + kSkPrevious), "sk", kSkHeaderSize, "security") != sk)
        Damaged("the security descriptor ring is broken at " + IntToStr(next));
      if (next == first) break;
      sk = next;
    }
  }
  if (const auto it = FSecurityIndex.find(descriptor); it != FSecurityIndex.end()) {
    Put32(it->second + kSkReferences, U32(it->second + kSkReferences) + 1);
    return it->second;
  }
  // A new sk joins the ring after the root key's.
  const size_t sk = Allocate(kSkHeaderSize + descriptor.size());
  std::memcpy(&FBytes[sk + kCellSignature], "sk", 2);
  std::memcpy(&FBytes[sk + kSkDescriptor], descriptor.data(), descriptor.size());
  Put32(sk + kSkReferences, 1);
  Put32(sk + kSkDescriptorLength, static_cast<uint32_t>(descriptor.size()));
  // The sk goes between head and next, which takes four links. In a ring of one, next is head
  // itself, and both its links end up at the new sk.
  const size_t head = Security(FRoot);
  const size_t next = Cell(U32(head + kSkNext), "sk", kSkHeaderSize, "security");
  Put32(sk + kSkNext, Ref(next));
  Put32(sk + kSkPrevious, Ref(head));
  Put32(next + kSkPrevious, Ref(sk));
  Put32(head + kSkNext, Ref(sk));
  FSecurityIndex.emplace(descriptor, sk);
  return sk;
}

// The field only grows, and bits outside mask are kept: with mask 0xFFFF, a field of 0x0003000A
// and a length of 0x14 become 0x00030014.
void THiveImage::RaiseMaxima(size_t nk, size_t field, uint32_t length, uint32_t mask) {
  const uint32_t have = U32(nk + field);
  if ((have & mask) < length) Put32(nk + field, (have & ~mask) | (length & mask));
}

// The signature as a 16-bit number, its first letter in the low byte; MakeList tells the entry
// size from the second letter.
uint32_t THiveImage::NewListKind() const {
  // Hash lists came with version 1.5, hint lists before them, plain lists in the first versions.
  if (FMinor >= 5) return 'l' | ('h' << 8);
  if (FMinor >= 3) return 'l' | ('f' << 8);
  return 'l' | ('i' << 8);
}

// The list's signature must be in place, as it decides the entry's form. In an ri, nk is really
// the offset of a leaf list, which has no name to hash.
void THiveImage::PutListEntry(size_t list, size_t index, size_t nk) {
  if (IsList(FBytes, list, "li") || IsList(FBytes, list, "ri")) {
    Put32(list + kListEntries + index * 4, Ref(nk));
    return;
  }
  const std::u16string units = KeyNameUnits(nk);
  Put32(list + kListEntries + index * 8, Ref(nk));
  Put32(list + kListEntries + index * 8 + 4, IsList(FBytes, list, "lh") ? HiveNameHash(units) : HiveNameHint(units));
}

// The keys must come sorted by name, because they are stored as given and InsertSubkey relies on
// that order. The signature is written before the entries because PutListEntry reads it.
size_t THiveImage::MakeList(uint32_t kind, const size_t* keys, size_t count) {
  const size_t entry = (kind >> 8) == 'i' ? 4 : 8;
  const size_t list = Allocate(kListEntries + count * entry);
  Put16(list + kCellSignature, static_cast<uint16_t>(kind));
  Put16(list + kListCount, static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i) PutListEntry(list, i, keys[i]);
  return list;
}

// 1,012 keys still fit one list; 2,500 become leaves of 1,012, 1,012 and 476 under an ri.
size_t THiveImage::MakeIndex(const std::vector<size_t>& keys) {
  if (keys.size() <= kLeafEntries) return MakeList(NewListKind(), keys.data(), keys.size());
  std::vector<size_t> leaves;
  for (size_t i = 0; i < keys.size(); i += kLeafEntries)
    leaves.push_back(MakeList(NewListKind(), keys.data() + i, std::min(kLeafEntries, keys.size() - i)));
  return MakeList('r' | ('i' << 8), leaves.data(), leaves.size());
}

// Puts a finished nk into the parent's list at its place in name order. The nk needs its name
// already, for the comparison as well as for the hash or hint.
void THiveImage::InsertSubkey(size_t parent, size_t nk) {
  const std::u16string name = KeyNameUnits(nk);
  const uint32_t count = U32(parent + kNkSubkeyCount);
  if (count == 0) {
    Put32(parent + kNkSubkeyList, Ref(MakeList(NewListKind(), &nk, 1)));
  } else {
    std::vector<size_t> lists;
    Children(parent, &lists);
    // The first list is the one the parent's nk refers to, either a leaf or an ri.
    const size_t top = lists.front();
    // The leaf that takes the key: under an ri, the first whose last key sorts after it, else the last.
    size_t leaf = top, slot = 0;
    // With leaves ending in F, M and T, the name H goes to the second, and Z, after them all, to
    // the last.
    if (IsList(FBytes, top, "ri")) {
      const size_t leaves = U16(top + kListCount);
      if (leaves == 0) Damaged("an empty ri list at " + IntToStr(top));
      slot = leaves - 1;
      for (size_t i = 0; i < leaves; ++i) {
        const size_t candidate = Cell(U32(top + kListEntries + i * 4), nullptr, kListHeaderSize, "subkey list");
        const size_t n = U16(candidate + kListCount);
        const size_t entry = IsList(FBytes, candidate, "li") ? 4 : 8;
        // An empty leaf has no last key to compare with, and n - 1 would wrap round.
        if (n > 0 &&
            CompareHiveNames(name, KeyNameUnits(kBinsStart + U32(candidate + kListEntries + (n - 1) * entry))) < 0) {
          slot = i;
          break;
        }
      }
      leaf = Cell(U32(top + kListEntries + slot * 4), nullptr, kListHeaderSize, "subkey list");
      if (IsList(FBytes, leaf, "ri")) Damaged("subkey lists nested deeper than Windows makes them");
    }
    const size_t entries = U16(leaf + kListCount);
    const size_t entry = IsList(FBytes, leaf, "li") ? 4 : 8;
    if (entries == 0xFFFF) throw EInputError(FSource, 0, "a subkey list of the registry hive is full");
    size_t at = 0;
    // Stops at the first key that sorts after the new one; reaching the end means appending. An
    // equal name is refused before any list is changed.
    while (at < entries) {
      const int order = CompareHiveNames(name, KeyNameUnits(kBinsStart + U32(leaf + kListEntries + at * entry)));
      if (order == 0) throw EInputError(FSource, 0, "a key of that name is already in the registry hive");
      if (order < 0) break;
      ++at;
    }
    size_t target = leaf;
    // A leaf with spare room is used as it is. Otherwise its content moves to a larger cell, and
    // the one reference to it, in the parent or in the ri's slot, must follow, since the old cell
    // is freed.
    if (CellLength(leaf) < kListEntries + (entries + 1) * entry) {
      target = Allocate(kListEntries + (entries + 1) * entry);
      std::memcpy(&FBytes[target + 4], &FBytes[leaf + 4], kListEntries - 4 + entries * entry);
      Free(leaf);
      if (leaf == top) {
        Put32(parent + kNkSubkeyList, Ref(target));
      } else {
        Put32(top + kListEntries + slot * 4, Ref(target));
      }
    }
    // The two ranges overlap, hence memmove; appending moves no bytes.
    const size_t from = target + kListEntries + at * entry;
    std::memmove(&FBytes[from + entry], &FBytes[from], (entries - at) * entry);
    Put16(target + kListCount, static_cast<uint16_t>(entries + 1));
    PutListEntry(target, at, nk);
  }
  // This counts the keys of all leaves together, while the count in the list is that leaf's own.
  Put32(parent + kNkSubkeyCount, count + 1);
  RaiseMaxima(parent, kNkMaxSubkeyName,
              UnicodeLength(U16(nk + kNkNameLength), (U16(nk + kNkFlags) & kNkFlagCompressedName) != 0),
              kNkMaxSubkeyNameMask);
  RaiseMaxima(parent, kNkMaxSubkeyClass, U16(nk + kNkClassNameLength));
}

// Makes the nk with its security, class name and values, but without subkeys: their cells do not
// exist yet, and CopyKeyFrom adds the list later.
size_t THiveImage::CopyKeyCell(const THiveImage& from, const TKeyPlan& plan, size_t parent) {
  const size_t source = plan.Source;
  const size_t nameLength = from.U16(source + kNkNameLength);
  const size_t nk = Allocate(kNkName + nameLength);
  // Flags, time, access bits, the longest-name fields and the name itself as the original has them.
  std::memcpy(&FBytes[nk + 4], &from.FBytes[source + 4], kNkName + nameLength - 4);
  // The references just copied are offsets in the source hive, so each must be set anew or
  // cleared, or it would lead to an unrelated cell here.
  Put32(nk + kNkParent, Ref(parent));
  Put32(nk + kNkSubkeyCount, 0);
  Put32(nk + kNkVolatileSubkeyCount, 0);
  Put32(nk + kNkSubkeyList, kNoCell);
  Put32(nk + kNkVolatileSubkeyList, kNoCell);
  Put32(nk + kNkWorkVar, 0);
  Put32(nk + kNkSecurity, plan.Security ? Ref(ShareSecurity(from, plan.Security)) : kNoCell);
  // The length comes from the plan, so a source key without a class name cell gets length 0,
  // whatever its own field said.
  Put16(nk + kNkClassNameLength, static_cast<uint16_t>(plan.ClassName.size()));
  Put32(nk + kNkClassName, kNoCell);
  if (!plan.ClassName.empty()) {
    const size_t cell = Allocate(4 + plan.ClassName.size());
    std::memcpy(&FBytes[cell + 4], plan.ClassName.data(), plan.ClassName.size());
    Put32(nk + kNkClassName, Ref(cell));
  }
  Put32(nk + kNkValueCount, static_cast<uint32_t>(plan.Values.size()));
  Put32(nk + kNkValueList, kNoCell);
  if (!plan.Values.empty()) {
    std::vector<size_t> values;
    for (const auto& v : plan.Values) values.push_back(CopyValueCell(from, v));
    const size_t list = Allocate(kValueListEntries + 4 * values.size());
    for (size_t i = 0; i < values.size(); ++i) Put32(list + kValueListEntries + 4 * i, Ref(values[i]));
    Put32(nk + kNkValueList, Ref(list));
  }
  return nk;
}

// Works in passes: plan the subtree from the source, make a cell for each key, give the copies
// their subkey lists, then hang the top key under its parent, which must already exist here.
void THiveImage::CopyKeyFrom(const THiveImage& from, std::string_view path) {
  const size_t top = from.RequireKey(path);
  if (top == from.FRoot) throw EInputError(FSource, 0, "the root key of a registry hive cannot be copied");
  const size_t parent = RequireKey(ParentPath(path));
  if (FindKey(path))
    throw EInputError(FSource, 0, "the key '" + std::string(path) + "' is already in the registry hive");

  // Read the whole subtree first, in an order where every key comes after its parent.
  std::vector<TKeyPlan> plan;
  // One mark per four bytes, as cells start at multiples of four. A key reached a second time is
  // refused, which also ends the walk over a list that leads back to its own ancestor.
  std::vector<bool> seen(from.FBytes.size() / 4 + 1, false);
  plan.push_back({top, 0, {}, {}, {}, 0});
  // The plan grows during the loop, so its size is read again each time. Results are gathered in
  // locals and stored through plan[i], because push_back may move the elements and leave a held
  // reference dangling.
  for (size_t i = 0; i < plan.size(); ++i) {
    const size_t source = plan[i].Source;
    if (seen[source / 4]) from.Damaged("the key at " + IntToStr(source) + " is listed under itself");
    seen[source / 4] = true;
    const size_t classLength = from.U16(source + kNkClassNameLength);
    const uint32_t classRef = from.U32(source + kNkClassName);
    std::vector<uint8_t> className;
    if (classRef != kNoCell && classLength > 0) {
      const size_t cell = from.Cell(classRef, nullptr, 4 + classLength, "class name");
      className.assign(&from.FBytes[cell + 4], &from.FBytes[cell + 4] + classLength);
    }
    std::vector<TValuePlan> values;
    for (const size_t vk : from.ValueCells(source)) values.push_back(from.PlanValue(vk));
    const size_t security = from.Security(source);
    plan[i].ClassName = std::move(className);
    plan[i].Values = std::move(values);
    plan[i].Security = security;
    for (const size_t child : from.Children(source)) {
      plan[i].Children.push_back(plan.size());
      plan.push_back({child, i, {}, {}, {}, 0});
    }
  }

  // A parent stands before its children in the plan, so its Copy is already set. The top key is
  // its own parent in the plan and therefore takes the real one.
  for (auto& key : plan) key.Copy = CopyKeyCell(from, key, &key == &plan.front() ? parent : plan[key.Parent].Copy);
  // The lists wait until all keys are copied, because they need the children's new offsets and
  // names. Their order is the source's.
  for (auto& key : plan) {
    if (key.Children.empty()) continue;
    std::vector<size_t> children;
    for (const size_t c : key.Children) children.push_back(plan[c].Copy);
    Put32(key.Copy + kNkSubkeyCount, static_cast<uint32_t>(children.size()));
    Put32(key.Copy + kNkSubkeyList, Ref(MakeIndex(children)));
  }
  // Linked last: until this call, no key that was here before leads to the new cells.
  InsertSubkey(parent, plan.front().Copy);
}

// Place is the position wanted in the key's value list, and one past the end appends. With values
// A and C, copying B to place 1 gives A, B, C.
void THiveImage::CopyValueFrom(const THiveImage& from, std::string_view keyPath, std::string_view name, size_t place) {
  const size_t nk = RequireKey(keyPath);
  const size_t sourceVk = from.FindValue(from.RequireKey(keyPath), name);
  if (!sourceVk)
    throw EInputError(from.FSource, 0, "no value '" + std::string(name) + "' in key '" + std::string(keyPath) + "'");
  if (FindValue(nk, name))
    throw EInputError(FSource, 0,
                      "the value '" + std::string(name) + "' is already in key '" + std::string(keyPath) + "'");
  // This key's list and the source's data are both read before the first allocation, so damage
  // found by either read leaves this hive unchanged.
  const std::vector<size_t> values = ValueCells(nk);
  const TValuePlan value = from.PlanValue(sourceVk);

  const size_t vk = CopyValueCell(from, value);
  const size_t count = values.size();
  const size_t at = std::min(place, count);
  size_t list = count ? Cell(U32(nk + kNkValueList), nullptr, 4, "value list") : 0;
  // The list cell is reused while it has room for one more reference. Otherwise the references
  // move to a larger cell, and the key is pointed at that one.
  if (!list || CellLength(list) < kValueListEntries + 4 * (count + 1)) {
    const size_t grown = Allocate(kValueListEntries + 4 * (count + 1));
    if (list) {
      std::memcpy(&FBytes[grown + kValueListEntries], &FBytes[list + kValueListEntries], 4 * count);
      Free(list);
    }
    list = grown;
    Put32(nk + kNkValueList, Ref(list));
  }
  const size_t slot = list + kValueListEntries + 4 * at;
  std::memmove(&FBytes[slot + 4], &FBytes[slot], 4 * (count - at));
  Put32(slot, Ref(vk));
  Put32(nk + kNkValueCount, static_cast<uint32_t>(count + 1));
  // The key's longest-name and longest-data fields must cover the new value too; a shorter one
  // leaves them alone.
  RaiseMaxima(nk, kNkMaxValueName,
              UnicodeLength(U16(vk + kVkNameLength), (U16(vk + kVkFlags) & kVkFlagCompressedName) != 0));
  RaiseMaxima(nk, kNkMaxValueData, static_cast<uint32_t>(value.Data.size()));
}

}  // namespace platform
