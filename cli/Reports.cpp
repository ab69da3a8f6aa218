// Report formats; every one uses the field names of the event lines.
#include "cli/Reports.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace cli {

using nlohmann::ordered_json;

// Excluded findings are in Findings too and are counted again in Excluded, so they are subtracted:
// 5 findings with 2 excluded give 3.
int TScanResult::Found() const {
  int n = 0;
  for (const auto& c : Categories) n += static_cast<int>(c.Findings.size()) - c.Excluded;
  return n;
}

int TScanResult::Hidden() const {
  int n = 0;
  for (const auto& c : Categories) n += c.Excluded;
  return n;
}

namespace {
// There is no default case, so a compiler that checks enum switches can point out a kind added
// without a word here. The return after the switch covers such a value with an empty word.
const char* KindName(TInput::TKind k) {
  switch (k) {
    case TInput::ikReg:
      return "reg";
    case TInput::ikFiles:
      return "files";
    case TInput::ikDrive:
      return "drive";
    case TInput::ikProfile:
      return "profile";
    case TInput::ikHive:
      return "hive";
    case TInput::ikWindows:
      return "windows";
    case TInput::ikUser:
      return "user";
    case TInput::ikImage:
      return "image";
  }
  return "";
}

std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }
}  // namespace

void WriteTextReport(const TScanResult& result, bool showExcluded, std::ostream& out) {
  if (!result.FileTree) out << "Warning: " << kNoFileTreeWarning << "\n\n";
  for (const auto& c : result.Categories) {
    // A category whose findings are all hidden gets no heading here: 3 findings with 3 excluded
    // give 0. It still has its line in the summary below.
    const int shown = static_cast<int>(c.Findings.size()) - (showExcluded ? 0 : c.Excluded);
    if (shown == 0) continue;
    out << c.Category << "\n";
    for (const auto& f : c.Findings) {
      if (f.Excluded && !showExcluded) continue;
      out << "  " << f.Root << f.Key << "\n";
      if (!f.Value.empty()) out << "    value:  " << f.Value << "\n";
      if (!f.Data.empty()) out << "    data:   " << f.Data << "\n";
      if (!f.Extra.empty()) out << "    extra:  " << f.Extra << "\n";
      // Two actions are put into words; another action code is printed as it stands.
      out << "    reason: " << f.Reason << ", repair: "
          << (f.Error == "etKeyDelete"         ? "delete the key"
              : f.Error == "etValueNameDelete" ? "delete the value"
                                               : f.Error)
          << (f.Excluded ? " (excluded)" : "") << "\n";
    }
    out << "\n";
  }
  out << "Summary\n";
  for (const auto& c : result.Categories) {
    // The summary's counts do not depend on showExcluded: excluded findings are kept out of the
    // number and named beside it, even when they were listed above.
    const int found = static_cast<int>(c.Findings.size()) - c.Excluded;
    out << "  " << c.Category << ": " << Plural(found, "finding", "findings");
    if (c.Excluded) out << ", " << c.Excluded << " excluded";
    if (c.Aborted) out << ", aborted";
    out << "\n";
  }
  // Categories holds one entry for each time a category began, so 3 categories scanned in 2 runs
  // count as 6 here, and their findings are added up over both runs.
  out << "Total: " << Plural(result.Found(), "finding", "findings") << " in "
      << Plural(static_cast<int>(result.Categories.size()), "category", "categories");
  if (result.Hidden()) out << ", " << result.Hidden() << " excluded" << (showExcluded ? "" : " and hidden");
  out << "\n";
}

// An ordered_json object keeps its keys in the order they are first assigned, so the order of the
// statements below is the order of the fields in the output.
void WriteJsonReport(const TScanResult& result, bool showExcluded, std::ostream& out) {
  ordered_json doc;
  // Starting from an explicit array makes an empty list print as [] instead of null. The same
  // holds for the other lists below.
  doc["inputs"] = ordered_json::array();
  for (const auto& in : result.Inputs) doc["inputs"].push_back({{"kind", KindName(in.Kind)}, {"value", in.Value}});
  // An empty input list means the sample system was scanned; the report then names it as an input
  // of its own kind, so that inputs is not left empty.
  if (result.Inputs.empty()) doc["inputs"].push_back({{"kind", "sample"}, {"value", "embedded sample system"}});
  doc["runs"] = result.Runs;
  doc["categories"] = ordered_json::array();
  for (const auto& c : result.Categories) {
    ordered_json cat;
    cat["category"] = c.Category;
    // Excluded findings stay out of this number even when showExcluded puts them into the findings
    // array, so the array can be longer than found.
    cat["found"] = static_cast<int>(c.Findings.size()) - c.Excluded;
    cat["excluded"] = c.Excluded;
    cat["aborted"] = c.Aborted;
    cat["findings"] = ordered_json::array();
    for (const auto& f : c.Findings)
      if (!f.Excluded || showExcluded) cat["findings"].push_back(FindingJson(f));
    doc["categories"].push_back(std::move(cat));
  }
  doc["found"] = result.Found();
  doc["excluded"] = result.Hidden();
  doc["fileTree"] = result.FileTree;
  doc["warnings"] = ordered_json::array();
  if (!result.FileTree) doc["warnings"].push_back(kNoFileTreeWarning);
  doc["registry"] = ordered_json::array();
  for (const auto& s : result.Registry)
    doc["registry"].push_back(
        {{"kind", s.Kind}, {"file", s.File}, {"mount", s.Mount}, {"size", s.Size}, {"sha256", s.Sha256}});
  out << doc.dump(2) << "\n";
}

// Without an indent, dump() keeps an object on one line and escapes line breaks inside strings, so
// each output line is one whole finding. Totals and warnings have no place in this format.
void WriteJsonLines(const TScanResult& result, bool showExcluded, std::ostream& out) {
  for (const auto& c : result.Categories)
    for (const auto& f : c.Findings)
      if (!f.Excluded || showExcluded) out << FindingJson(f).dump() << "\n";
}

}  // namespace cli
