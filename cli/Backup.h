// A repair's backup: every key and value the repair removes, in Version 5.00 registration text that the
// platform's loader reads back exactly (type numbers and bytes as stored), with comment lines giving the
// place each removed value had among its key's values, so that undo puts it back where it was.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/RegistryStore.h"

namespace cli {

struct TRemoval;

struct TValuePlace {
  std::string KeyFullName;
  std::string ValueName;
  size_t Place = 0;
};

struct TBackup {
  platform::TRegistryStore Keys;  // what was removed, at the stored full names, with the keys above it
  std::vector<TValuePlace> Places;
};

// The backup text of the removals, taken from store before they are made.
std::string BackupText(const platform::TRegistryStore& store, const std::vector<TRemoval>& removals);
// Raises EInputError naming the source and line for text that does not load.
TBackup ParseBackup(std::string_view text, const std::string& source);
TBackup ReadBackup(const std::string& file);

// Writes the backup, reads it back and compares it with what the removals take from store; raises
// EInputError naming the file when it cannot be written or does not read back exactly.
void WriteBackup(const std::string& file, const platform::TRegistryStore& store, const std::vector<TRemoval>& removals);

struct TRestoreCount {
  size_t Keys = 0;                     // keys created
  size_t Values = 0;                   // values written
  std::vector<std::string> Conflicts;  // values set since the backup was made, left as they are
};

// The stored full names of the backup's keys that restoring would create or write values to.
std::vector<std::string> BackupChanges(const platform::TRegistryStore& store, const TBackup& backup);

// Puts back into store every key and value of the backup whose key's full name include accepts; a value
// that is missing goes back to its recorded place among its key's values. A value that holds other data
// now was set since: it is kept and listed, unless force.
TRestoreCount RestoreBackup(platform::TRegistryStore& store, const TBackup& backup,
                            const std::function<bool(const std::string&)>& include, bool force = false);

}  // namespace cli
