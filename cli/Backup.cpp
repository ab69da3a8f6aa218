// Writing, checking, reading and restoring a repair's backup.
#include "cli/Backup.h"

#include <algorithm>
#include <cctype>

#include "cli/RepairPlan.h"
#include "cli/RepairTargets.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/KeyTrees.h"
#include "platform/text/Text.h"

namespace cli {

using namespace platform;

namespace {

// The leading semicolon makes this a comment to the registration text loader, so one text serves
// both the loader and the place reader in ParseBackup.
constexpr std::string_view kPlaceLine = "; place ";

// Reads a quoted text at s[pos]; false when it is not one.
bool Unquote(std::string_view s, size_t& pos, std::string& out) {
  // pos must stand on the opening quote. On success it ends just past the closing one, so calls
  // can be chained along a line; on failure pos and out may be left part-way.
  if (pos >= s.size() || s[pos] != '"') return false;
  out.clear();
  for (++pos; pos < s.size(); ++pos) {
    const char c = s[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++pos >= s.size()) return false;
    const char e = s[pos];
    if (e == '\\' || e == '"')
      out += e;
    else if (e == '0')
      out += '\0';
    else if (e == 'x' && pos + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[pos + 1])) &&
             std::isxdigit(static_cast<unsigned char>(s[pos + 2]))) {
      // Two hex digits make one byte: \x41 gives 'A'.
      out += static_cast<char>(std::stoi(std::string(s.substr(pos + 1, 2)), nullptr, 16));
      pos += 2;
    } else
      return false;
  }
  // The text ended before a closing quote.
  return false;
}

// The backup's keys as a store of their own, values of one key in the order of their places.
void BuildBackupStore(const TRegistryStore& store, std::vector<TRemoval> removals, TRegistryStore& out) {
  // Whole keys come before single values of the same key, and values go by rising place.
  // RestoreBackup inserts values in the order the store holds them, so this order decides whether
  // they land where they were.
  std::sort(removals.begin(), removals.end(), [](const TRemoval& a, const TRemoval& b) {
    const std::string ua = UpperCase(a.FullName), ub = UpperCase(b.FullName);
    if (ua != ub) return ua < ub;
    if (a.WholeKey != b.WholeKey) return a.WholeKey;
    return a.Place < b.Place;
  });
  for (const auto& r : removals) {
    // The data is copied from the live store, so this has to run before the removals are made.
    const TRegKeyNode* from = store.FindFullName(r.FullName);
    if (!from) throw EInputError(r.FullName, 0, "the key to back up is gone");
    TRegKeyNode* to = out.CreateFullName(r.FullName);
    if (!to) throw EInputError(r.FullName, 0, "the key cannot be backed up under this name");
    if (r.WholeKey) {
      CopyKeyTree(*from, *to);
      continue;
    }
    const TRegValue* v = from->FindValue(r.ValueName);
    if (!v) throw EInputError(r.FullName, 0, "the value '" + r.ValueName + "' to back up is gone");
    to->SetValue(v->Name, v->Type, v->Data);
  }
}

std::string Header() {
  return "Windows Registry Editor Version 5.00\r\n\r\n"
         "; regsweep backup: what a repair removed. Put it back with: regsweep undo THIS-FILE and the inputs\r\n"
         "; the repair changed. A \"place\" line says where a value stood among its key's values.\r\n";
}

// Gives null for a value without a place line, such as one saved as part of a whole key;
// RestoreBackup then sets it without a place. Names compare without regard to case.
const TValuePlace* PlaceOf(const TBackup& b, const std::string& key, const std::string& value) {
  for (const auto& p : b.Places)
    if (SameText(p.KeyFullName, key) && SameText(p.ValueName, value)) return &p;
  return nullptr;
}

// The roots BackupChanges and RestoreBackup walk, in the order they report and restore them.
constexpr HKEY kRoots[] = {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER,   HKEY_CLASSES_ROOT,
                           HKEY_USERS,         HKEY_CURRENT_CONFIG, HKEY_DYN_DATA};

}  // namespace

// Place lines follow the caller's order of removals, although the keys below them are sorted;
// WriteBackup counts on that order when it checks them.
std::string BackupText(const TRegistryStore& store, const std::vector<TRemoval>& removals) {
  TRegistryStore keys;
  BuildBackupStore(store, removals, keys);
  std::string text = Header();
  // Names quoted as the saved text quotes value names, so that any byte survives the comment line.
  for (const auto& r : removals)
    if (!r.WholeKey)
      text += std::string(kPlaceLine) + std::to_string(r.Place) + " " + QuotedText(r.FullName) + " " +
              QuotedText(r.ValueName) + "\r\n";
  const std::string body = SaveRegistrationText(keys);
  // The saved text starts with the same version line and a blank line.
  text += body.substr(body.find("\r\n\r\n") + 2);
  return text;
}

TBackup ParseBackup(std::string_view text, const std::string& source) {
  TBackup b;
  LoadRegistrationText(b.Keys, text, source);
  // A second pass over the same text, for the place lines alone; other lines were the loader's
  // business.
  platform::ForEachLine(text, [&](int line, std::string_view l) {
    if (l.substr(0, kPlaceLine.size()) != kPlaceLine) return;
    size_t pos = kPlaceLine.size();
    size_t digits = 0;
    while (pos + digits < l.size() && std::isdigit(static_cast<unsigned char>(l[pos + digits]))) ++digits;
    TValuePlace p;
    // At most nine digits, so that the number fits and stoul cannot overflow.
    bool ok = digits > 0 && digits < 10;
    if (ok) p.Place = std::stoul(std::string(l.substr(pos, digits)));
    pos += digits;
    // Each bound is tested before the character is read. The line must hold single spaces between
    // its parts and nothing after the last quote: ; place 3 "KEY" "VALUE" gives 3, KEY and VALUE.
    ok = ok && pos < l.size() && l[pos++] == ' ' && Unquote(l, pos, p.KeyFullName) && pos < l.size() &&
         l[pos++] == ' ' && Unquote(l, pos, p.ValueName) && pos == l.size();
    if (!ok) throw EInputError(source, line, "expected: ; place N \"KEY\" \"VALUE\"");
    b.Places.push_back(std::move(p));
  });
  return b;
}

TBackup ReadBackup(const std::string& file) { return ParseBackup(ReadHostFile(file), file); }

// Call this while store still holds everything to be removed, since the check compares the saved
// file with the live keys and values.
void WriteBackup(const std::string& file, const TRegistryStore& store, const std::vector<TRemoval>& removals) {
  const std::string text = BackupText(store, removals);
  WriteHostFile(file, text);
  const std::string back = ReadHostFile(file);
  if (back != text) throw EInputError(file, 0, "the backup does not read back as written");
  const TBackup b = ParseBackup(back, file);
  // Counts the value removals met so far, which is also the index of their place line. For a whole
  // key followed by two values, the values match Places[0] and Places[1].
  size_t places = 0;
  for (const auto& r : removals) {
    const TRegKeyNode* live = store.FindFullName(r.FullName);
    const TRegKeyNode* saved = b.Keys.FindFullName(r.FullName);
    const std::string what = r.WholeKey ? "key " + r.FullName : "value '" + r.ValueName + "' of key " + r.FullName;
    std::string where;
    bool same = live && saved;
    if (same && r.WholeKey) {
      // Names are compared exactly, so even a difference in case fails the check.
      same = live->Name() == saved->Name() && SameKeyTree(*live, *saved, &where);
    } else if (same) {
      const TRegValue* a = live->FindValue(r.ValueName);
      const TRegValue* c = saved->FindValue(r.ValueName);
      same = a && c && a->Name == c->Name && a->Type == c->Type && a->Data == c->Data && places < b.Places.size() &&
             b.Places[places].Place == r.Place && b.Places[places].KeyFullName == r.FullName &&
             b.Places[places].ValueName == r.ValueName;
      ++places;
    }
    if (!same)
      throw EInputError(file, 0,
                        "the backup does not hold the " + what + " exactly" + (where.empty() ? "" : ": " + where));
  }
}

std::vector<std::string> BackupChanges(const TRegistryStore& store, const TBackup& backup) {
  std::vector<std::string> out;
  const std::function<void(const TRegKeyNode&)> walk = [&](const TRegKeyNode& key) {
    const std::string name = StoredFullName(key);
    const TRegKeyNode* now = store.FindFullName(name);
    // A root has no parent and is not listed just for being absent.
    bool changes = !now && key.Parent();
    for (const auto& v : key.Values()) {
      const TRegValue* have = now ? now->FindValue(v.Name) : nullptr;
      // A value with other data counts as a change, though RestoreBackup writes over it only with
      // force.
      changes = changes || !have || have->Type != v.Type || have->Data != v.Data;
    }
    if (changes) out.push_back(name);
    for (const auto& s : key.Subkeys()) walk(*s);
  };
  for (HKEY root : kRoots) walk(*backup.Keys.Root(root));
  return out;
}

TRestoreCount RestoreBackup(TRegistryStore& store, const TBackup& backup,
                            const std::function<bool(const std::string&)>& include, bool force) {
  TRestoreCount n;
  const std::function<void(const TRegKeyNode&)> walk = [&](const TRegKeyNode& key) {
    const std::string name = StoredFullName(key);
    if (include(name)) {
      // Must be asked before CreateFullName, which would make the key exist and leave it
      // uncounted.
      const bool existed = store.FindFullName(name) != nullptr;
      TRegKeyNode* to = store.CreateFullName(name);
      if (!to) throw EInputError(name, 0, "the key cannot be restored under this name");
      if (!existed) ++n.Keys;
      for (const auto& v : key.Values()) {
        const TRegValue* have = to->FindValue(v.Name);
        // Equal values are passed over uncounted, so restoring a second time writes nothing new.
        if (have && have->Type == v.Type && have->Data == v.Data) continue;
        if (have && !force) {
          n.Conflicts.push_back("value \"" + v.Name + "\" of " + name + ": set since the fix; the newer data is kept");
          continue;
        }
        // Only a missing value needs its place; one that is there is overwritten under force.
        const TValuePlace* place = have ? nullptr : PlaceOf(backup, name, v.Name);
        // Rising places rebuild the old order. With b (1) and c (2) gone from a, b, c, d,
        // inserting b at 1 gives a, b, d and then c at 2 gives a, b, c, d; c first would end as a,
        // b, d, c.
        if (place)
          InsertValueAt(*to, place->Place, v);
        else
          to->SetValue(v.Name, v.Type, v.Data);
        ++n.Values;
      }
    }
    // Subkeys are visited even when include turned this key down, as it judges each full name by
    // itself.
    for (const auto& s : key.Subkeys()) walk(*s);
  };
  for (HKEY root : kRoots) walk(*backup.Keys.Root(root));
  return n;
}

}  // namespace cli
