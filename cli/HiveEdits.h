// A repair's changes made on the bytes of one hive file, in place, as the format requires: removals for fix,
// and their way back for undo. Each result is read back and compared with what the change must give before
// anyone may write it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/BackupFolder.h"

namespace cli {

struct TRemoval;

// The removals that fall in the hive mounted at mount, as paths below its root.
std::vector<THiveRemoval> HiveRemovals(const std::string& mount, const std::vector<TRemoval>& removals);

// The hive's bytes with the removals made; everything else stays as it was (siblings, class names,
// security, times, order). Raises EInputError naming source when a removal cannot be made or the result
// does not read back as the original less exactly the removals.
std::string RemoveFromHive(const std::string& source, std::string_view original,
                           const std::vector<THiveRemoval>& removals);

struct TRestoreOutcome {
  std::string Bytes;  // the hive with what could be put back
  size_t Keys = 0, Values = 0;
  // Entries not put back: set again or created since the fix (listed, never overwritten unless forced), or
  // with no parent to go under.
  std::vector<std::pair<THiveRemoval, std::string>> Conflicts;
};

// Puts the removals back into the current bytes, each taken from the original with its class names,
// security, times and value order. With force, an entry set since the fix is replaced by the original's
// (the caller keeps the current bytes first). Raises EInputError naming source when the result does not read
// back as the current hive plus exactly what was put back.
TRestoreOutcome RestoreIntoHive(const std::string& source, std::string_view current, std::string_view original,
                                const std::vector<THiveRemoval>& removals, bool force);

}  // namespace cli
