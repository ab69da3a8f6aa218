// What `regsweep scan` reports for the window's inputs, and the checks that the window shows the same.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/Inputs.h"
#include "engine/ScanTypes.h"
#include "platform/io/Sha256.h"

namespace desk {
class TMainWindow;
}  // namespace desk

namespace desk_tests {

// The command's JSON report, excluded findings shown, for the inputs, resource files and categories given,
// made by the command's own code in this process.
nlohmann::ordered_json CommandReport(const std::vector<cli::TInput>& inputs, const std::string& excludes,
                                     const std::string& database, const engine::TScanTypeArr& categories);

// After a scan that ran to its end: the pie has a slice per category the report found something in, with
// its count, and the list a heading per category with findings followed by the report's findings, field
// for field, in the report's order. Also checks the report's totals against the scan's.
void ExpectWindowShowsReport(const desk::TMainWindow& window, const nlohmann::ordered_json& report);

// A report too large to hold as one document: per category with findings, in run order, the counts and a
// digest of each finding as the command writes it, read from its one-finding-per-line output as it comes.
struct TCategoryDigests {
  std::string Category;
  int Found = 0, Excluded = 0;
  std::vector<platform::TSha256> Findings;
  bool operator==(const TCategoryDigests&) const = default;
};
std::vector<TCategoryDigests> CommandDigests(const std::vector<cli::TInput>& inputs, const std::string& excludes,
                                             const std::string& database, const engine::TScanTypeArr& categories);
// The same taken from the window's list (checked against its pie and its scan's counts).
std::vector<TCategoryDigests> WindowDigests(const desk::TMainWindow& window);

}  // namespace desk_tests
