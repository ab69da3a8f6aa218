// Writing and reading the backup folder.
#include "cli/BackupFolder.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/Exception.h"
#include "platform/io/FileSnapshot.h"
#include "platform/io/HostFiles.h"
#include "platform/io/NewFiles.h"
#include "platform/io/Sha256.h"
#include "platform/text/Hex.h"

namespace cli {

using nlohmann::ordered_json;
using platform::EInputError;

namespace {

// ReadBackupManifest accepts this number alone, so raising it makes it refuse the manifests
// written before.
constexpr int kManifestVersion = 1;
constexpr const char* kManifestFormat = "regsweep-backup";

// Registry names are bytes; JSON text must be UTF-8. A name that is not is kept as its hex bytes.
ordered_json NameJson(const std::string& s) {
  // The dump is only a test and its text is dropped: the library raises type_error on bytes that
  // are not UTF-8. The bytes FF 41 are then kept as {"hex": "ff41"}, which NameFrom turns back.
  try {
    (void)ordered_json(s).dump();
    return s;
  } catch (const nlohmann::json::type_error&) {
    return ordered_json{{"hex", platform::HexText(s, platform::THexCase::kLower)}};
  }
}

std::string NameFrom(const ordered_json& j, const std::string& file, const std::string& what) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_object() && j.contains("hex") && j["hex"].is_string()) {
    const std::string hex = j["hex"].get<std::string>();
    std::string out;
    // Only lower-case digits are taken, the case NameJson writes.
    const auto nibble = [&](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      throw EInputError(file, 0, what + ": not a hex name");
    };
    if (hex.size() % 2) throw EInputError(file, 0, what + ": not a hex name");
    // Each pair gives one byte: "c3" is 12 * 16 + 3 = 195. The length was found even above, so
    // hex[i + 1] is there.
    for (size_t i = 0; i < hex.size(); i += 2) out += static_cast<char>(nibble(hex[i]) * 16 + nibble(hex[i + 1]));
    return out;
  }
  throw EInputError(file, 0, what + ": expected a name");
}

// The time in UTC, not local time, as the closing Z says.
std::string UtcNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// The last part of a path, kept to letters, digits, '.', '-' and '_' so the copy's name is plain.
std::string PlainName(const std::string& file) {
  // A path without a slash is used whole. "/mnt/my hive" gives "my_hive", and a path that ends in
  // a slash leaves nothing, hence the stand-by name "hive".
  const size_t slash = file.find_last_of('/');
  std::string out;
  for (const char c : file.substr(slash == std::string::npos ? 0 : slash + 1))
    out += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_') ? c : '_';
  return out.empty() ? "hive" : out;
}

// The result refers into j and lives no longer than it. where is put straight before the message,
// so it is either empty or brings its own colon and space. When j is not an object, find gives
// end() and the field is reported as missing.
const ordered_json& Field(const ordered_json& j, const char* name, const std::string& file, const std::string& where) {
  const auto it = j.find(name);
  if (it == j.end()) throw EInputError(file, 0, where + "no \"" + name + "\"");
  return *it;
}

std::string TextField(const ordered_json& j, const char* name, const std::string& file, const std::string& where) {
  const auto& f = Field(j, name, file, where);
  if (!f.is_string()) throw EInputError(file, 0, where + "\"" + name + "\" is not a string");
  return f.get<std::string>();
}

// The parser marks whole numbers from 0 up as unsigned, so -1 and 1.5 are both refused.
uint64_t NumberField(const ordered_json& j, const char* name, const std::string& file, const std::string& where) {
  const auto& f = Field(j, name, file, where);
  if (!f.is_number_unsigned()) throw EInputError(file, 0, where + "\"" + name + "\" is not a count");
  return f.get<uint64_t>();
}

}  // namespace

// Records the hive twice over: size and hash from the snapshot taken before the repair, and those
// of the bytes in written. Copy stays empty until WriteBackupFolder names the file.
TBackupHive BackupHiveOf(const platform::TFileSnapshot& was, const std::string& mount, std::string_view written,
                         std::vector<THiveRemoval> removals) {
  TBackupHive h;
  h.File = was.Target;
  h.Mount = mount;
  h.Size = was.Size;
  h.Sha256 = platform::Sha256Hex(was.Hash);
  h.WrittenSize = written.size();
  h.WrittenSha256 = platform::Sha256Hex(platform::Sha256(written));
  h.Removals = std::move(removals);
  return h;
}

// originals[i] holds the bytes of manifest.Hives[i], so originals needs an entry for each hive.
// The function also fills in the caller's manifest: Copy for each hive, and Created if it was
// empty.
void WriteBackupFolder(const std::string& dir, TBackupManifest& manifest,
                       const std::vector<std::string_view>& originals, std::string_view removedText) {
  platform::MakeNewDirectory(dir);
  if (!manifest.Hives.empty()) platform::MakeNewDirectory(dir + "/hives");
  ordered_json hives = ordered_json::array();
  for (size_t i = 0; i < manifest.Hives.size(); ++i) {
    TBackupHive& h = manifest.Hives[i];
    // The number keeps copies apart when hives share a file name: 1-NTUSER.DAT and 2-NTUSER.DAT.
    h.Copy = "hives/" + std::to_string(i + 1) + "-" + PlainName(h.File);
    platform::WriteNewFile(dir + "/" + h.Copy, originals[i], 0600);
    ordered_json removals = ordered_json::array();
    for (const auto& r : h.Removals) {
      ordered_json j;
      j["key"] = NameJson(r.Path);
      // The presence of "value" is what tells the reader that a value was removed and not the
      // whole key, so a whole key must be written without it.
      if (!r.WholeKey) {
        j["value"] = NameJson(r.Value);
        j["place"] = r.Place;
      }
      removals.push_back(std::move(j));
    }
    hives.push_back({{"file", h.File},
                     {"mount", h.Mount},
                     {"copy", h.Copy},
                     {"size", h.Size},
                     {"sha256", h.Sha256},
                     {"writtenSize", h.WrittenSize},
                     {"writtenSha256", h.WrittenSha256},
                     {"removals", std::move(removals)}});
  }
  platform::WriteNewFile(dir + "/" + std::string(kBackupText), removedText, 0600);
  if (manifest.Created.empty()) manifest.Created = UtcNow();
  ordered_json doc{{"format", kManifestFormat},
                   {"version", kManifestVersion},
                   {"command", manifest.Command},
                   {"created", manifest.Created},
                   {"hives", std::move(hives)}};
  // The manifest goes last, after all it describes. ReadBackupManifest takes a folder without one
  // as unfinished, so writing it earlier would let a half-written backup pass for a complete one.
  platform::WriteNewFile(dir + "/" + std::string(kBackupManifest), doc.dump(2) + "\n", 0600);
}

// Tells a backup folder from a single backup file by its being a directory; whether it holds a
// manifest is left to ReadBackupManifest. stat follows links, so a link to a directory counts, and
// a path that cannot be read gives false.
bool IsBackupFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TBackupManifest ReadBackupManifest(const std::string& dir) {
  const std::string file = dir + "/" + std::string(kBackupManifest);
  if (!platform::HostFileExists(file))
    throw EInputError(dir, 0,
                      "not a finished backup: it has no manifest.json (a repair stopped before it was complete "
                      "changed no hive)");
  const std::string text = platform::ReadHostFile(file);
  // With exceptions turned off, bad JSON comes back as a discarded value, which lets the error
  // name the file.
  const ordered_json doc = ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw EInputError(file, 0, "not a JSON document");
  // Format and version are settled first, because the fields below have a known meaning only for
  // this format and version.
  if (TextField(doc, "format", file, "") != kManifestFormat)
    throw EInputError(file, 0, "not a regsweep backup manifest");
  if (NumberField(doc, "version", file, "") != kManifestVersion)
    throw EInputError(file, 0, "a backup of another regsweep version (" + doc["version"].dump() + ")");
  TBackupManifest m;
  m.Command = TextField(doc, "command", file, "");
  m.Created = TextField(doc, "created", file, "");
  const auto& hives = Field(doc, "hives", file, "");
  if (!hives.is_array()) throw EInputError(file, 0, "\"hives\" is not a list");
  for (const auto& j : hives) {
    // Hives are numbered from 1 in messages, like the numbers that start the copies' names.
    const std::string where = "hive " + std::to_string(m.Hives.size() + 1) + ": ";
    TBackupHive h;
    h.File = TextField(j, "file", file, where);
    h.Mount = TextField(j, "mount", file, where);
    h.Copy = TextField(j, "copy", file, where);
    // ReadBackupCopy joins this name to the folder's path, so it has to stay a relative path below
    // it.
    if (h.Copy.find("..") != std::string::npos || h.Copy.empty() || h.Copy.front() == '/')
      throw EInputError(file, 0, where + "the copy's name leaves the backup folder");
    h.Size = NumberField(j, "size", file, where);
    h.Sha256 = TextField(j, "sha256", file, where);
    h.WrittenSize = NumberField(j, "writtenSize", file, where);
    h.WrittenSha256 = TextField(j, "writtenSha256", file, where);
    const auto& removals = Field(j, "removals", file, where);
    if (!removals.is_array()) throw EInputError(file, 0, where + "\"removals\" is not a list");
    for (const auto& r : removals) {
      const std::string at = where + "removal " + std::to_string(h.Removals.size() + 1);
      if (!r.is_object()) throw EInputError(file, 0, at + ": not a JSON object");
      THiveRemoval x;
      x.Path = NameFrom(Field(r, "key", file, at + ": "), file, at);
      // An empty value name still counts as a value, since only a missing "value" field means the
      // whole key; a place is then required too.
      x.WholeKey = !r.contains("value");
      if (!x.WholeKey) {
        x.Value = NameFrom(r["value"], file, at);
        x.Place = NumberField(r, "place", file, at + ": ");
      }
      h.Removals.push_back(std::move(x));
    }
    m.Hives.push_back(std::move(h));
  }
  return m;
}

// Returns the bytes only if they match the size and hash recorded for the hive as it was before
// the repair. The size is compared first, so a copy of the wrong length is refused without hashing
// it.
std::string ReadBackupCopy(const std::string& dir, const TBackupHive& hive) {
  const std::string file = dir + "/" + hive.Copy;
  std::string bytes = platform::ReadHostFile(file);
  if (bytes.size() != hive.Size || platform::Sha256Hex(platform::Sha256(bytes)) != hive.Sha256)
    throw EInputError(file, 0, "the backup's copy of " + hive.File + " is damaged: its SHA-256 is not the manifest's");
  return bytes;
}

}  // namespace cli
