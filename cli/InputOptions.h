// The input options of every subcommand that reads a machine, declared once.
#pragma once

#include <vector>

#include "cli/Inputs.h"

namespace CLI {
class App;
}  // namespace CLI

namespace cli {

// Adds --reg, --hive, --windows, --image, --user, --files, --drive and --profile to the subcommand. Each occurrence
// takes exactly one value and is appended to inputs as it is parsed, so inputs keeps the order of the command
// line (later files override earlier ones) and positionals may stand before or after the inputs.
void AddInputOptions(CLI::App& command, std::vector<TInput>& inputs);

}  // namespace cli
