// Removing a key with everything below it, or one value, and freeing every cell they held. All cells are
// found and checked before the first change, so a damaged subtree raises with the image as it was.
#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_set>

#include "inputs/hives/HiveFormat.h"
#include "inputs/hives/HiveImage.h"
#include "platform/Exception.h"
#include "platform/text/Text.h"

namespace platform {

using namespace hiveformat;

namespace {

std::string_view ParentPath(std::string_view path) {
  const size_t cut = path.rfind('\\');
  return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
}

}  // namespace

void THiveImage::CollectValue(size_t vk, std::vector<size_t>& cells) const {
  cells.push_back(vk);
  const uint32_t raw = U32(vk + kVkDataLength);
  const uint32_t ref = U32(vk + kVkData);
  if ((raw & kVkDataInline) || ref == kNoCell) return;
  const size_t length = raw & ~kVkDataInline;
  const size_t data = Cell(ref, nullptr, 4, "value data");
  cells.push_back(data);
  if (length <= CellLength(data) - 4) return;
  const size_t db = Cell(ref, "db", kDbSegmentList + 4, "big data");
  const size_t segments = U16(db + kDbSegmentCount);
  const size_t list = Cell(U32(db + kDbSegmentList), nullptr, 4 + segments * 4, "segment list");
  cells.push_back(list);
  for (size_t i = 0; i < segments; ++i) cells.push_back(Cell(U32(list + 4 + i * 4), nullptr, 8, "data segment"));
}

void THiveImage::ReleaseSecurity(size_t sk, uint32_t uses) {
  const uint32_t references = U32(sk + kSkReferences);
  if (references > uses) {
    Put32(sk + kSkReferences, references - uses);
    return;
  }
  // No key uses it any more: out of the ring, then freed. The ring's last sk stays: the root key uses it.
  const size_t next = Cell(U32(sk + kSkNext), "sk", kSkHeaderSize, "security");
  const size_t previous = Cell(U32(sk + kSkPrevious), "sk", kSkHeaderSize, "security");
  if (next == sk || previous == sk) Damaged("the last security descriptor of the hive has no users");
  Put32(previous + kSkNext, Ref(next));
  Put32(next + kSkPrevious, Ref(previous));
  for (auto it = FSecurityIndex.begin(); it != FSecurityIndex.end(); ++it)
    if (it->second == sk) {
      FSecurityIndex.erase(it);
      break;
    }
  Free(sk);
}

void THiveImage::UnlinkFromParent(size_t parent, size_t nk) {
  // The leaf list holding the key, and the ri above it when there is one.
  std::vector<size_t> lists;
  Children(parent, &lists);
  const size_t top = lists.front();
  const bool topIsRi = FBytes[top + 4] == 'r' && FBytes[top + 5] == 'i';
  size_t leaf = 0, index = 0;
  for (const size_t list : lists) {
    if (FBytes[list + 4] == 'r' && FBytes[list + 5] == 'i') continue;
    const size_t entry = FBytes[list + 5] == 'i' ? 4 : 8;
    const size_t count = U16(list + kListCount);
    for (size_t i = 0; i < count && !leaf; ++i)
      if (U32(list + kListEntries + i * entry) == Ref(nk)) leaf = list, index = i;
    if (leaf) break;
  }
  if (!leaf) Damaged("the key at " + IntToStr(nk) + " is not in its parent's subkey list");
  const auto removeEntry = [&](size_t list, size_t i, size_t entry) {
    const size_t count = U16(list + kListCount);
    const size_t at = list + kListEntries + i * entry;
    std::memmove(&FBytes[at], &FBytes[at + entry], (count - i - 1) * entry);
    std::memset(&FBytes[list + kListEntries + (count - 1) * entry], 0, entry);
    Put16(list + kListCount, static_cast<uint16_t>(count - 1));
    return count - 1;
  };
  if (removeEntry(leaf, index, FBytes[leaf + 5] == 'i' ? 4 : 8) == 0 && leaf != top) {
    // An emptied list leaves the ri above it too.
    const size_t count = U16(top + kListCount);
    for (size_t i = 0; i < count; ++i)
      if (U32(top + kListEntries + i * 4) == Ref(leaf)) {
        removeEntry(top, i, 4);
        break;
      }
    Free(leaf);
  }
  const uint32_t left = U32(parent + kNkSubkeyCount) - 1;
  Put32(parent + kNkSubkeyCount, left);
  if (left == 0) {
    if (topIsRi) {
      for (size_t i = 0; i < U16(top + kListCount); ++i)
        Free(Cell(U32(top + kListEntries + i * 4), nullptr, 8, "list"));
      Free(top);
    } else {
      Free(top);
    }
    Put32(parent + kNkSubkeyList, kNoCell);
  }
}

void THiveImage::DeleteKey(std::string_view path) {
  const size_t nk = RequireKey(path);
  if (nk == FRoot) throw EInputError(FSource, 0, "the root key of a registry hive cannot be deleted");
  const size_t parent = RequireKey(ParentPath(path));
  // Every cell of the subtree, and how many of its keys use each sk, before anything changes.
  std::vector<size_t> cells;
  std::map<size_t, uint32_t> securityUses;
  std::unordered_set<size_t> seen;
  std::vector<size_t> stack{nk};
  while (!stack.empty()) {
    const size_t key = stack.back();
    stack.pop_back();
    if (!seen.insert(key).second) Damaged("the key at " + IntToStr(key) + " is listed under itself");
    cells.push_back(key);
    // A key without a class name may still carry an offset that points nowhere.
    const uint32_t classRef = U32(key + kNkClassName);
    const size_t classLength = U16(key + kNkClassNameLength);
    if (classRef != kNoCell && (classLength > 0 || IsUsedCell(kBinsStart + classRef)))
      cells.push_back(Cell(classRef, nullptr, 4 + classLength, "class name"));
    if (const size_t sk = Security(key)) ++securityUses[sk];
    const std::vector<size_t> values = ValueCells(key);
    if (!values.empty()) cells.push_back(Cell(U32(key + kNkValueList), nullptr, 4, "value list"));
    for (const size_t vk : values) CollectValue(vk, cells);
    const std::vector<size_t> children = Children(key, &cells);
    stack.insert(stack.end(), children.begin(), children.end());
  }
  std::sort(cells.begin(), cells.end());
  if (std::adjacent_find(cells.begin(), cells.end()) != cells.end())
    Damaged("two parts of the key '" + std::string(path) + "' share a cell");

  UnlinkFromParent(parent, nk);
  for (const size_t cell : cells) Free(cell);
  for (const auto& [sk, uses] : securityUses) ReleaseSecurity(sk, uses);
}

void THiveImage::DeleteValue(std::string_view keyPath, std::string_view valueName) {
  const size_t nk = RequireKey(keyPath);
  const size_t vk = FindValue(nk, valueName);
  if (!vk)
    throw EInputError(FSource, 0, "no value '" + std::string(valueName) + "' in key '" + std::string(keyPath) + "'");
  std::vector<size_t> cells;
  CollectValue(vk, cells);
  const size_t list = Cell(U32(nk + kNkValueList), nullptr, 4, "value list");
  const std::vector<size_t> values = ValueCells(nk);
  const size_t index = static_cast<size_t>(std::find(values.begin(), values.end(), vk) - values.begin());
  const size_t count = values.size();
  const size_t at = list + kValueListEntries + index * 4;
  std::memmove(&FBytes[at], &FBytes[at + 4], (count - index - 1) * 4);
  Put32(list + kValueListEntries + (count - 1) * 4, 0);
  Put32(nk + kNkValueCount, static_cast<uint32_t>(count - 1));
  if (count == 1) {
    Free(list);
    Put32(nk + kNkValueList, kNoCell);
  }
  for (const size_t cell : cells) Free(cell);
}

}  // namespace platform
