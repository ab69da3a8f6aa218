// An editable copy of one hive file's bytes: keys and values removed, or copied in from another hive with
// everything Windows keeps with them, written in the layout the hive's format version asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class THiveImage {
 public:
  // Takes the bytes as read from source (a file name, for messages) and checks them as the reader does;
  // raises EInputError(source, 0, ...) when they are not a sound hive.
  THiveImage(std::vector<uint8_t> bytes, std::string source);

  const std::string& Source() const { return FSource; }
  uint32_t MinorVersion() const { return FMinor; }

  // Key paths are below the hive's root, names separated by '\' ("" = the root), names as the reader gives
  // them (UTF-8 of the UTF-16 or Latin-1 name); matched exactly first, else without regard to ASCII case.
  bool HasKey(std::string_view path) const;
  bool HasValue(std::string_view keyPath, std::string_view valueName) const;

  // Removes the key and everything below it, every cell of the subtree freed and the security cells'
  // reference counts lowered (an sk no key uses any more leaves the ring). Raises for the root or a missing key.
  void DeleteKey(std::string_view path);
  // Removes one value; the others keep their order. Raises for a missing key or value.
  void DeleteValue(std::string_view keyPath, std::string_view valueName);

  // Copies key path of from (the original hive) with everything below it under its parent here, which must
  // exist while the key must not: names, flags, class names, last-write times, security descriptors, values
  // in order, long data as big data records where this hive's version has them. The key takes its sorted
  // place in the parent's subkey index.
  void CopyKeyFrom(const THiveImage& from, std::string_view path);
  // Copies value name of key keyPath of from into key keyPath here, at index place of its value list (clamped
  // to the end). Raises if the key is missing here or there, the value is missing there or exists here.
  void CopyValueFrom(const THiveImage& from, std::string_view keyPath, std::string_view name, size_t place);

  // The edited bytes, finished: both sequence numbers one past the old primary, the time stamp, the bins'
  // size and the checksum set.
  std::vector<uint8_t> Finish(int64_t fileTime) const;

  // What undo compares. Each raises EInputError for a missing key.
  std::vector<uint8_t> ClassName(std::string_view path) const;
  std::vector<uint8_t> SecurityDescriptor(std::string_view path) const;
  uint64_t LastWriteTime(std::string_view path) const;
  std::vector<std::string> ValueNames(std::string_view path) const;
  std::vector<std::string> SubkeyNames(std::string_view path) const;
  // A value's type and data; raises for a missing key or value.
  std::vector<uint8_t> ValueData(std::string_view keyPath, std::string_view valueName, uint32_t& type) const;

  // Every key, each before its subkeys and those in index order, with what the accessors above give.
  struct TKeyRecord {
    std::string Path;
    std::vector<uint8_t> ClassName;
    std::vector<uint8_t> Security;
    uint64_t LastWrite = 0;
    std::vector<std::string> ValueNames;
  };
  std::vector<TKeyRecord> KeyRecords() const;
  // The security descriptors in ring order from the root key's, with their reference counts; raises when the
  // ring is broken.
  struct TSecurityRecord {
    std::vector<uint8_t> Descriptor;
    uint32_t References = 0;
  };
  std::vector<TSecurityRecord> SecurityRing() const;

 private:
  // Raw reads and writes at file offsets, each checked against the bytes there are.
  uint16_t U16(size_t at) const;
  uint32_t U32(size_t at) const;
  uint64_t U64(size_t at) const;
  void Put16(size_t at, uint16_t v);
  void Put32(size_t at, uint32_t v);
  void Put64(size_t at, uint64_t v);
  [[noreturn]] void Damaged(const std::string& what) const;

  // Cells: offsets below are file offsets of a cell's size field.
  bool IsUsedCell(size_t at) const;
  size_t CellLength(size_t at) const;
  // The used cell at cell offset ref (as stored in the file) with signature sig (or any when null) and at
  // least minLength bytes; raises when there is none.
  size_t Cell(uint32_t ref, const char* sig, size_t minLength, const char* what) const;
  static uint32_t Ref(size_t at);
  size_t Allocate(size_t length);
  void Free(size_t at);
  void AddBin(size_t length);

  // Keys and values.
  void Validate();
  size_t Key(size_t nk) const;  // checks the nk and its name fit its cell
  std::string KeyName(size_t nk, bool* ok = nullptr) const;
  std::u16string KeyNameUnits(size_t nk) const;
  // The key's subkeys in index order; lists, when given, gets every cell of the index.
  std::vector<size_t> Children(size_t nk, std::vector<size_t>* lists = nullptr) const;
  std::vector<size_t> ValueCells(size_t nk) const;
  std::string ValueName(size_t vk, bool* ok = nullptr) const;
  std::vector<uint8_t> ValueBytes(size_t vk) const;
  size_t FindKey(std::string_view path) const;  // 0 when missing
  size_t FindValue(size_t nk, std::string_view name) const;
  size_t RequireKey(std::string_view path) const;
  size_t Security(size_t nk) const;  // the key's sk, or 0
  std::vector<uint8_t> ClassBytes(size_t nk) const;

  // Editing steps.
  struct TValuePlan;
  struct TKeyPlan;
  void CollectValue(size_t vk, std::vector<size_t>& cells) const;
  void ReleaseSecurity(size_t sk, uint32_t uses);
  void UnlinkFromParent(size_t parent, size_t nk);
  void InsertSubkey(size_t parent, size_t nk);
  uint32_t NewListKind() const;
  void PutListEntry(size_t list, size_t index, size_t nk);
  size_t MakeList(uint32_t kind, const size_t* keys, size_t count);
  size_t MakeIndex(const std::vector<size_t>& keys);
  TValuePlan PlanValue(size_t vk) const;
  size_t CopyKeyCell(const THiveImage& from, const TKeyPlan& plan, size_t parent);
  size_t CopyValueCell(const THiveImage& from, const TValuePlan& plan);
  size_t StoreData(const std::vector<uint8_t>& data);
  size_t ShareSecurity(const THiveImage& from, size_t sourceSk);
  void RaiseMaxima(size_t nk, size_t field, uint32_t length, uint32_t mask = 0xFFFFFFFFu);
  static uint32_t UnicodeLength(uint16_t length, bool compressed);

  std::string FSource;
  std::vector<uint8_t> FBytes;
  uint32_t FMinor = 0;
  size_t FRoot = 0;
  size_t FBinsEnd = 0;                                     // file offset where the bins end
  std::vector<bool> FUsed;                                 // a used cell starts at this offset / 4
  std::map<size_t, size_t> FFree;                          // free cells: offset -> length
  std::unordered_map<std::string, size_t> FSecurityIndex;  // descriptor bytes -> sk, built on first use
};

}  // namespace platform
