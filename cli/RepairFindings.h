// The findings a repair is asked for, read back from a scan's report (--format json) or its finding lines
// (--format jsonl), so that a user can review and trim them before repairing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/EventWriter.h"
#include "cli/InputIdentity.h"

namespace cli {

// A finding and where it was read ("findings.jsonl:3", "report.json: finding 2 of stCustomControls").
struct TRequestedFinding {
  TFindingFields Fields;
  std::string Source;
};

// Raises EInputError naming the file, and the line or finding, for text that is not such a report or a
// finding without a known category, root or error type, or without a key. A whole report also gives the
// registry files it was scanned from, when asked.
std::vector<TRequestedFinding> ParseFindings(std::string_view text, const std::string& source,
                                             std::vector<TRegistrySource>* registry = nullptr);
std::vector<TRequestedFinding> ReadFindingsFile(const std::string& file,
                                                std::vector<TRegistrySource>* registry = nullptr);

}  // namespace cli
