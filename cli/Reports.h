// The ways a scan's findings are shown: a report a person reads, one JSON document, or one finding per line.
#pragma once

#include <iosfwd>

#include "cli/ScanResult.h"

namespace cli {

void WriteTextReport(const TScanResult& result, bool showExcluded, std::ostream& out);
void WriteJsonReport(const TScanResult& result, bool showExcluded, std::ostream& out);
void WriteJsonLines(const TScanResult& result, bool showExcluded, std::ostream& out);

}  // namespace cli
