// What every category check shares: the run's state it reads, its registry objects, the string-typed default,
// the lone-default rule, the path check, progress, findings, and the one walk over a key's entries that owns
// the abort test, the view of each table row, progress and the opening and closing of keys. Each category
// group derives its check from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/RegistryScanner.h"
#include "platform/text/StringList.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

// The systems a row of a walk table runs on: the tables' IsWin64 column.
enum class TWin64 : uint8_t { Any, Off, On };

// What a walk goes through, and what becomes of the walked key.
enum class TListing : uint8_t {
  Subkeys,         // its subkey names; the key is closed before the first entry
  SortedSubkeys,   // the same, sorted without regard to case
  ValueNames,      // its value names, a lone default counting as none; the key is closed before the first entry
  OpenValueNames,  // the same, the key open for the entries and closed when the walk ends, also on an abort
  AllValueNames,   // every value name the key lists, its default too; the key open as with OpenValueNames
};

// Whether and when the walk opens an entry's own key (the walked key, a backslash, the name). An entry whose
// key does not open is passed over; a key the walk opened is closed once the entry is done.
enum class TEntryKey : uint8_t {
  None,            // the entry's code opens what it needs
  BeforeProgress,  // opened first: an entry that does not open raises no progress
  AfterProgress,   // opened once the entry's progress is raised
};

// The text of an entry's progress event.
enum class TEntryText : uint8_t {
  KeyAndName,  // the walked key without its leading backslash, a backslash, the entry's name
  Key,         // the walked key without its leading backslash
  Name,        // the entry's name alone
};

// How a walk routine walks: what it lists, when entry keys open, what progress says, and which names it
// passes over before their progress (none when null).
struct TWalkShape {
  TScanType Category;
  TListing Listing;
  TEntryKey EntryKey = TEntryKey::None;
  TEntryText Text = TEntryText::KeyAndName;
  bool (*PassedOver)(const std::string& name) = nullptr;
};

// A row of a walk table: the view it runs in, its root and key, and the share of the category's progress its
// entries cover. Tables with more columns have row types of their own, with the same Win64 column.
struct TWalkRow {
  TWin64 Win64;
  uint32_t Root;
  const char* KeyPath;
  int32_t Base, Span;
};

// One entry as a walk hands it to the entry's code.
struct TWalkEntry {
  int32_t Index;
  const std::string& Name;
  // The entry's key path for walks over subkeys; the walked key's for walks over values.
  const std::string& Key;
};

class TCategoryCheck {
 public:
  explicit TCategoryCheck(TRegistryScan& scan) : FScan(scan) {}

 protected:
  TRegistryScan& FScan;

  // The run's registry object, system information and abort flag.
  sysinfo::TRegistryEx& Registry() const { return *FScan.FRegistry; }
  const sysinfo::TSystemInfoEx& SystemInfo() const { return *FScan.FSystemInfo; }
  bool Aborted() const { return FScan.FAborted; }
  // A registry object of a check's own, with the run's access mask and view.
  std::unique_ptr<sysinfo::TRegistryEx> NewRegistry() const;

  // The key's default value is a string or expandable string; its text is then read into text.
  static bool StringDefault(sysinfo::TRegistryEx& registry, std::string& text);
  // The same for the open key's value of that name; a missing value is of no type.
  static bool StringValue(sysinfo::TRegistryEx& registry, const std::string& name, std::string& text);
  // The subkey names of a key opened from root (none when it does not open); the key is closed again.
  static platform::TStringList SubkeyNamesOf(sysinfo::TRegistryEx& registry, uint32_t rootKey, const std::string& key);
  // The value names of the open key, with the default value alone counting as no names.
  static void ValueNames(sysinfo::TRegistryEx& registry, platform::TStringList& names);

  // The path check of the category scans: the text names something that is not there.
  bool PathFails(const std::string& text) const;
  // Progress for entry index of count in a walk with base and span.
  void RaiseProgress(TScanType category, int32_t index, int32_t count, int32_t base, int32_t span,
                     const std::string& text);
  // A walk's progress text: the key path without its leading backslash, a backslash, the entry name.
  static std::string EntryText(const std::string& keyPath, const std::string& entry);
  // The key path without its leading backslash: the text of walks over one key's values.
  static std::string KeyText(const std::string& keyPath);
  void Report(TScanType category, uint32_t rootKey, const std::string& keyName, const std::string& valueName,
              const std::string& data, TReasonType reason, TErrorType errorType = etKeyDelete,
              const std::string& extra = std::string());

  // The broken-identifier list: appended by the custom controls scan, read by it and the file associations
  // scan; an identifier is listed when it occurs in the list's text (case-sensitive substring).
  void AddBrokenId(const std::string& id) { FScan.FBrokenIds->Add(id); }
  bool BrokenIdListed(const std::string& id) const;

  // The rows of a walk table in order: those of the other system's view are passed over, and the abort flag
  // is read before each row that runs. A table without an IsWin64 column runs every row.
  template <class TRow, size_t N, class TWalk>
  void ForEachWalk(const TRow (&rows)[N], TWalk&& walk) const;
  // One walk: sets the registry object's root, lists the key's entries as the shape says and hands each to
  // entry; the abort flag is read before each entry, and the walk stops at once when it is set.
  template <class TEntryCode>
  void Walk(sysinfo::TRegistryEx& registry, const TWalkShape& shape, uint32_t rootKey, const std::string& keyPath,
            int32_t base, int32_t span, TEntryCode&& entry);
  // The same for a table's row.
  template <class TEntryCode>
  void Walk(sysinfo::TRegistryEx& registry, const TWalkShape& shape, const TWalkRow& row, TEntryCode&& entry) {
    Walk(registry, shape, row.Root, row.KeyPath, row.Base, row.Span, std::forward<TEntryCode>(entry));
  }
  // The same over names already listed, each the name of a key below keyPath.
  template <class TEntryCode>
  void WalkNames(sysinfo::TRegistryEx& registry, const TWalkShape& shape, const platform::TStringList& names,
                 const std::string& keyPath, int32_t base, int32_t span, TEntryCode&& entry);

 private:
  bool RunsHere(TWin64 win64) const { return win64 == TWin64::Any || (win64 == TWin64::On) == SystemInfo().IsWin64(); }
  // Lists what the shape says into names; false when the key does not open (nothing is then left open).
  static bool ListEntries(sysinfo::TRegistryEx& registry, TListing listing, uint32_t rootKey,
                          const std::string& keyPath, platform::TStringList& names);
  void EntryProgress(const TWalkShape& shape, int32_t index, int32_t count, int32_t base, int32_t span,
                     const std::string& keyPath, const std::string& name);
};

template <class TRow, size_t N, class TWalk>
void TCategoryCheck::ForEachWalk(const TRow (&rows)[N], TWalk&& walk) const {
  for (const TRow& row : rows) {
    if constexpr (requires { row.Win64; })
      if (!RunsHere(row.Win64)) continue;
    if (Aborted()) return;
    walk(row);
  }
}

template <class TEntryCode>
void TCategoryCheck::Walk(sysinfo::TRegistryEx& registry, const TWalkShape& shape, uint32_t rootKey,
                          const std::string& keyPath, int32_t base, int32_t span, TEntryCode&& entry) {
  platform::TStringList names;
  if (!ListEntries(registry, shape.Listing, rootKey, keyPath, names)) return;
  WalkNames(registry, shape, names, keyPath, base, span, std::forward<TEntryCode>(entry));
  if (shape.Listing == TListing::OpenValueNames || shape.Listing == TListing::AllValueNames) registry.CloseKey();
}

template <class TEntryCode>
void TCategoryCheck::WalkNames(sysinfo::TRegistryEx& registry, const TWalkShape& shape,
                               const platform::TStringList& names, const std::string& keyPath, int32_t base,
                               int32_t span, TEntryCode&& entry) {
  const bool subkeys = shape.Listing == TListing::Subkeys || shape.Listing == TListing::SortedSubkeys;
  const int32_t n = names.Count();
  std::string key = keyPath;
  for (int32_t i = 0; i < n; ++i) {
    if (Aborted()) return;
    const std::string& name = names[i];
    if (shape.PassedOver && shape.PassedOver(name)) continue;
    if (subkeys) key.assign(keyPath).append("\\").append(name);
    if (shape.EntryKey == TEntryKey::BeforeProgress && !registry.OpenKey(key, false)) continue;
    EntryProgress(shape, i, n, base, span, keyPath, name);
    if (shape.EntryKey == TEntryKey::AfterProgress && !registry.OpenKey(key, false)) continue;
    entry(TWalkEntry{i, name, key});
    if (shape.EntryKey != TEntryKey::None) registry.CloseKey();
  }
}

}  // namespace engine
