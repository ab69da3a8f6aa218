// The machine a command examines: registry text, file manifests, host directories as drives and a system
// profile, loaded in the order given, or the embedded sample system when none is given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "inputs/hives/HiveFile.h"
#include "platform/Machine.h"

namespace cli {

struct TInput {
  enum TKind { ikReg, ikFiles, ikDrive, ikProfile, ikHive, ikWindows, ikUser, ikImage } Kind;
  std::string Value;
};

// Where the volume of an --image input lies, for the commands that write hives into it.
struct TLoadedImage {
  std::string Name;  // "disk.img@2", as the hives' names begin ("disk.img@2:\Windows\...")
  std::string File;  // the host file or block device
  int64_t Offset = 0, Size = 0;
};

// Loads the inputs into the machine; raises platform::EInputError naming the file (and line) on bad input.
// With no inputs at all, loads the embedded sample system. Returns the hive files mounted, in mount order, and
// in image (when given) where an --image input's volume lies. Every input is read only.
std::vector<platform::THiveInfo> LoadInputs(platform::TMachine& machine, const std::vector<TInput>& inputs,
                                            std::optional<TLoadedImage>* image = nullptr);

}  // namespace cli
