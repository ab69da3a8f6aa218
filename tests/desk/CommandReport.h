// What `regsweep scan` reports for the window's inputs, and the checks that the window shows the same.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "cli/Inputs.h"
#include "engine/ScanTypes.h"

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

// The same for a report too large to compare finding by finding: categories, counts and totals only.
void ExpectWindowCountsEqualReport(const desk::TMainWindow& window, const nlohmann::ordered_json& report);

}  // namespace desk_tests
