// The machine a command examines: registry text, file manifests, host directories as drives and a system
// profile, loaded in the order given, or the embedded sample system when none is given.
#pragma once

#include <string>
#include <vector>

#include "inputs/hives/HiveFile.h"
#include "platform/Machine.h"

namespace cli {

struct TInput {
  enum TKind { ikReg, ikFiles, ikDrive, ikProfile, ikHive, ikWindows, ikUser, ikImage } Kind;
  std::string Value;
};

// Loads the inputs into the machine; raises platform::EInputError naming the file (and line) on bad input.
// With no inputs at all, loads the embedded sample system. Returns the hive files mounted, in mount order.
std::vector<platform::THiveInfo> LoadInputs(platform::TMachine& machine, const std::vector<TInput>& inputs);

}  // namespace cli
