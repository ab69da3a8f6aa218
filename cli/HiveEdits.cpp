// Removing and restoring a repair's entries in a hive's bytes, checked against the same change made on key
// trees read from the bytes.
#include "cli/HiveEdits.h"

#include <algorithm>
#include <ctime>

#include "cli/RepairPlan.h"
#include "cli/RepairTargets.h"
#include "inputs/hives/HiveFile.h"
#include "inputs/hives/HiveImage.h"
#include "platform/Exception.h"
#include "platform/registry/KeyTrees.h"
#include "platform/registry/RegistryStore.h"

namespace cli {

using namespace platform;

namespace {

// Where the checks mount a hive: shallow, so that any hive's depth fits below it.
constexpr const char* kCheckMount = "HKEY_LOCAL_MACHINE\\CHECK";

// Windows file time: 100 ns units since 1601.
int64_t NowFileTime() { return (static_cast<int64_t>(std::time(nullptr)) + 11644473600LL) * 10000000LL; }

std::vector<uint8_t> Vector(std::string_view s) { return {s.begin(), s.end()}; }
std::string String(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

// The empty path is the hive's root and gives the mount name itself, without a trailing backslash.
std::string CheckName(const std::string& path) {
  return path.empty() ? std::string(kCheckMount) : std::string(kCheckMount) + "\\" + path;
}

// The parent path and the last name of a path below a hive's root.
std::pair<std::string, std::string> Split(const std::string& path) {
  // "A\B\C" gives "A\B" and "C"; a key directly below the root, "A", gives an empty parent, which
  // CheckName turns into the mount.
  const size_t slash = path.rfind('\\');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

// Parses the finished bytes into a fresh store and compares the tree with the expected one, so a
// mistake in the byte edits shows as a difference. Both stores must use the same mount name. The
// error carries the place where the trees differ.
void MustReadAs(const std::string& source, std::string_view bytes, const TRegistryStore& want, const char* what) {
  TRegistryStore got;
  MountHiveBytes(got, kCheckMount, source, bytes);
  std::string where;
  if (!SameKeyTree(*got.FindFullName(kCheckMount), *want.FindFullName(kCheckMount), &where))
    throw EInputError(
        source, 0,
        std::string("the ") + what + " hive does not read back as it must: " + where + " differs; nothing was written");
}

}  // namespace

std::vector<THiveRemoval> HiveRemovals(const std::string& mount, const std::vector<TRemoval>& removals) {
  std::vector<THiveRemoval> out;
  for (const auto& r : removals) {
    // Removals in other hives are skipped, so one plan can be passed once for each mount.
    if (!KeyWithin(r.FullName, mount)) continue;
    // Turns the full name into a path below the root: with mount "M", "M\A\B" becomes "A\B", and
    // "M" itself becomes empty.
    std::string path = r.FullName.substr(mount.size());
    if (!path.empty() && path.front() == '\\') path.erase(0, 1);
    out.push_back(THiveRemoval{r.WholeKey, path, r.ValueName, r.Place});
  }
  return out;
}

// Makes each removal twice, on the hive's bytes and on a key tree parsed from the same original,
// then requires the two to agree before returning the bytes.
std::string RemoveFromHive(const std::string& source, std::string_view original,
                           const std::vector<THiveRemoval>& removals) {
  THiveImage image(Vector(original), source);
  TRegistryStore want;
  MountHiveBytes(want, kCheckMount, source, original);
  for (const auto& r : removals) {
    if (r.WholeKey) {
      image.DeleteKey(r.Path);
      want.DeleteFullName(CheckName(r.Path));
    } else {
      image.DeleteValue(r.Path, r.Value);
      if (TRegKeyNode* key = want.FindFullName(CheckName(r.Path))) key->DeleteValue(r.Value);
    }
  }
  std::string bytes = String(image.Finish(NowFileTime()));
  MustReadAs(source, bytes, want, "repaired");
  return bytes;
}

// Edits the current bytes and, in step, the tree "want"; "was" holds the backup's original to copy
// from. An entry that cannot go back is listed as a conflict and the loop goes on, so the rest is
// still restored. Each change to the image needs its twin on "want", or the final comparison
// raises.
TRestoreOutcome RestoreIntoHive(const std::string& source, std::string_view current, std::string_view original,
                                const std::vector<THiveRemoval>& removals, bool force) {
  TRestoreOutcome out;
  THiveImage image(Vector(current), source);
  const THiveImage from(Vector(original), source + " (the backup's original)");
  TRegistryStore want, was;
  MountHiveBytes(want, kCheckMount, source, current);
  MountHiveBytes(was, kCheckMount, source, original);
  // Values of one key go back in the order of their places, so that each lands where it stood.
  std::vector<THiveRemoval> order = removals;
  std::stable_sort(order.begin(), order.end(), [](const THiveRemoval& a, const THiveRemoval& b) {
    return !a.WholeKey && !b.WholeKey && a.Path == b.Path && a.Place < b.Place;
  });
  for (const auto& r : order) {
    const TRegKeyNode* old = was.FindFullName(CheckName(r.Path));
    if (!old) {
      out.Conflicts.emplace_back(r, "the backup's original has no such key");
      continue;
    }
    // Looked up in the tree as changed so far, so a key restored earlier in this loop counts as
    // present.
    TRegKeyNode* now = want.FindFullName(CheckName(r.Path));
    if (r.WholeKey) {
      const auto [parentPath, name] = Split(r.Path);
      TRegKeyNode* parent = want.FindFullName(CheckName(parentPath));
      if (!parent) {
        out.Conflicts.emplace_back(r, "the key above it is gone since the fix");
        continue;
      }
      if (now) {
        // Already as it was: neither a conflict nor counted, so a second undo reports nothing
        // restored for it.
        if (SameKeyTree(*now, *old)) continue;
        if (!force) {
          out.Conflicts.emplace_back(r, "a key of that name was made again since the fix; left as it is");
          continue;
        }
        // With force the newer key goes as a whole first, so that none of its own values or
        // subkeys mix with the original's.
        image.DeleteKey(r.Path);
        want.DeleteFullName(CheckName(r.Path));
      }
      image.CopyKeyFrom(from, r.Path);
      CopyKeyTree(*old, *parent->AddSubkey(old->Name()));
      ++out.Keys;
      continue;
    }
    const TRegValue* value = old->FindValue(r.Value);
    if (!value) {
      out.Conflicts.emplace_back(r, "the backup's original has no such value");
      continue;
    }
    // A value does not bring its key back; only a whole-key entry creates one.
    if (!now) {
      out.Conflicts.emplace_back(r, "its key is gone since the fix");
      continue;
    }
    if (const TRegValue* have = now->FindValue(r.Value)) {
      // Type and data must both match to count as already restored; the same bytes under another
      // type are a newer setting.
      if (have->Type == value->Type && have->Data == value->Data) continue;
      if (!force) {
        out.Conflicts.emplace_back(r, "set since the fix; the newer data is kept");
        continue;
      }
      image.DeleteValue(r.Path, r.Value);
      now->DeleteValue(r.Value);
    }
    // The image and the tree get the value at the same place, taken from the original in both
    // cases.
    image.CopyValueFrom(from, r.Path, r.Value, r.Place);
    InsertValueAt(*now, r.Place, *value);
    ++out.Values;
  }
  // Reached even when every entry was a conflict or already in place, so Bytes is filled on each
  // normal return; Keys and Values tell whether anything was put back.
  out.Bytes = String(image.Finish(NowFileTime()));
  MustReadAs(source, out.Bytes, want, "restored");
  return out;
}

}  // namespace cli
