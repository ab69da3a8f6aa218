// Reading findings from the two JSON forms a scan writes.
#include "cli/RepairFindings.h"

#include <nlohmann/json.hpp>

#include "engine/ScanTypes.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

namespace cli {

using nlohmann::json;
using platform::EInputError;

namespace {

constexpr const char* kRepairKinds[] = {"etKeyDelete", "etValueNameDelete", "etShortcutsDelete"};

// A missing optional field reads as an empty string, so callers cannot tell the two apart. A field
// that is present must be a string even when optional: "value": null is refused.
std::string Text(const json& j, const char* field, bool required, const std::string& where, const std::string& file,
                 int line) {
  const auto it = j.find(field);
  if (it == j.end()) {
    if (required) throw EInputError(file, line, where + "no \"" + field + "\"");
    return {};
  }
  if (!it->is_string()) throw EInputError(file, line, where + "\"" + field + "\" is not a string");
  return it->get<std::string>();
}

TRequestedFinding Finding(const json& j, const std::string& file, int line, const std::string& where) {
  if (!j.is_object()) throw EInputError(file, line, where + "a finding is a JSON object");
  TRequestedFinding r;
  TFindingFields& f = r.Fields;
  f.Category = Text(j, "category", true, where, file, line);
  // Needed only as the lookup's output; the finding keeps the category's name, not the type.
  engine::TScanType t;
  if (!engine::ScanTypeFromName(f.Category, t))
    throw EInputError(file, line, where + "unknown category '" + f.Category + "'");
  f.Root = Text(j, "root", true, where, file, line);
  if (!platform::RootKeyFromName(f.Root)) throw EInputError(file, line, where + "unknown root key '" + f.Root + "'");
  f.Key = Text(j, "key", true, where, file, line);
  f.Value = Text(j, "value", false, where, file, line);
  f.Data = Text(j, "data", false, where, file, line);
  f.Reason = Text(j, "reason", false, where, file, line);
  f.Action = Text(j, "action", false, where, file, line);
  f.Error = Text(j, "error", true, where, file, line);
  // The error type must match one of the listed names exactly, letter case included.
  bool known = false;
  for (const char* k : kRepairKinds) known = known || f.Error == k;
  if (!known) throw EInputError(file, line, where + "unknown error type '" + f.Error + "'");
  f.Extra = Text(j, "extra", false, where, file, line);
  if (const auto it = j.find("excluded"); it != j.end()) {
    if (!it->is_boolean()) throw EInputError(file, line, where + "\"excluded\" is not true or false");
    f.Excluded = it->get<bool>();
  }
  // A missing fingerprint is accepted here; PlanRepair later refuses such a finding unless forced.
  f.Fingerprint = Text(j, "fingerprint", false, where, file, line);
  f.Inputs = Text(j, "inputs", false, where, file, line);
  // A missing field leaves the default in place. False is stored as 0, the value the planning
  // tests for when a finding may rest on files the scan did not look for.
  if (const auto it = j.find("fileTree"); it != j.end()) {
    if (!it->is_boolean()) throw EInputError(file, line, where + "\"fileTree\" is not true or false");
    f.FileTree = it->get<bool>() ? 1 : 0;
  }
  // In a report the place comes from the prefix, less its last two characters, the ": " that
  // FromReport ends it with.
  r.Source = line > 0 ? file + ":" + std::to_string(line) : file + ": " + where.substr(0, where.size() - 2);
  return r;
}

// The report's list of the registry files it was scanned from, for messages that name the one that differs.
std::vector<TRegistrySource> ReportRegistry(const json& doc, const std::string& file) {
  std::vector<TRegistrySource> out;
  const auto list = doc.find("registry");
  // A report without the list is accepted and gives no sources.
  if (list == doc.end()) return out;
  if (!list->is_array()) throw EInputError(file, 0, "\"registry\" is not a list");
  for (const auto& r : *list) {
    // Entries are counted from 1; one is added to the list per pass, so its size gives the number.
    const std::string where = "registry entry " + std::to_string(out.size() + 1) + ": ";
    if (!r.is_object()) throw EInputError(file, 0, where + "not a JSON object");
    TRegistrySource s;
    s.Kind = Text(r, "kind", true, where, file, 0);
    s.File = Text(r, "file", true, where, file, 0);
    s.Mount = Text(r, "mount", true, where, file, 0);
    s.Sha256 = Text(r, "sha256", true, where, file, 0);
    const auto size = r.find("size");
    // A size must be a whole number without a sign: 4096 passes, while -1, 4096.0 and "4096" are
    // refused.
    if (size == r.end() || !size->is_number_unsigned()) throw EInputError(file, 0, where + "no \"size\"");
    s.Size = size->get<uint64_t>();
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<TRequestedFinding> FromReport(const json& doc, const std::string& file) {
  const auto cats = doc.find("categories");
  if (cats == doc.end() || !cats->is_array()) throw EInputError(file, 0, "no \"categories\" list: not a scan report");
  std::vector<TRequestedFinding> out;
  for (const auto& c : *cats) {
    // Worked out before the checks below so that their message can name the category; "?" stands
    // in when it has no readable name.
    const std::string name =
        c.is_object() && c.contains("category") && c["category"].is_string() ? c["category"].get<std::string>() : "?";
    const auto list = c.is_object() ? c.find("findings") : c.end();
    if (!c.is_object() || list == c.end() || !list->is_array())
      throw EInputError(file, 0, "category " + name + " has no \"findings\" list");
    // Starts again for each category, so a message gives the position within that category's own
    // list.
    int n = 0;
    for (const auto& f : *list)
      out.push_back(Finding(f, file, 0, "finding " + std::to_string(++n) + " of " + name + ": "));
  }
  return out;
}

}  // namespace

std::vector<TRequestedFinding> ParseFindings(std::string_view text, const std::string& source,
                                             std::vector<TRegistrySource>* registry) {
  // A whole report is one document; finding lines are one document per line.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  // Several finding lines do not parse as one document and come back discarded, without an
  // exception. A single finding line does parse, but has no "categories", so it too goes on to the
  // line form.
  if (!doc.is_discarded() && doc.is_object() && doc.contains("categories")) {
    // Filled for a whole report only; with finding lines the caller's list is left untouched.
    if (registry) *registry = ReportRegistry(doc, source);
    return FromReport(doc, source);
  }
  std::vector<TRequestedFinding> out;
  platform::ForEachLine(text, [&](int line, std::string_view l) {
    // Blank lines are skipped but still counted, so the numbers in messages match the file.
    if (l.find_first_not_of(" \t") == std::string_view::npos) return;
    const json j = json::parse(l.begin(), l.end(), nullptr, false);
    if (j.is_discarded())
      throw EInputError(source, line, "not a JSON object: expected a scan report or one finding per line");
    // Event lines (scan --events) carry findings too; the other events are skipped.
    if (j.is_object() && j.contains("event") && j["event"] != "found") return;
    // A line that is valid JSON but no object, such as 5, gets this far and is refused by Finding.
    out.push_back(Finding(j, source, line, ""));
  });
  return out;
}

std::vector<TRequestedFinding> ReadFindingsFile(const std::string& file, std::vector<TRegistrySource>* registry) {
  return ParseFindings(platform::ReadHostFile(file), file, registry);
}

}  // namespace cli
