// `regsweep export`, `compare` and `dump`: the registry file component as a command.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/ExitStatus.h"
#include "cli/Inputs.h"

namespace cli {

struct TExportOptions {
  std::vector<TInput> Inputs;
  std::string Root = "HKEY_LOCAL_MACHINE";
  std::string Key;
  std::string Value;
  bool NoSubkeys = false;
  std::string Out;  // empty: standard output
};

TExitStatus RunExport(const TExportOptions& options, std::ostream& out, std::ostream& err);
// Compares the newer text with the older; prints the new, deleted and changed keys. Found when the texts differ.
TExitStatus RunCompare(const std::string& newer, const std::string& older, bool json, std::ostream& out,
                       std::ostream& err);
// Imports a file with the registry file component, then writes the whole registry losslessly to dumpFile.
TExitStatus RunImport(const std::vector<TInput>& inputs, const std::string& file, const std::string& dumpFile,
                      std::ostream& err);
// The loaded registry as registration text, or only the root named (full or short name).
TExitStatus RunDump(const std::vector<TInput>& inputs, const std::string& root, const std::string& outFile,
                    std::ostream& out, std::ostream& err);

}  // namespace cli
