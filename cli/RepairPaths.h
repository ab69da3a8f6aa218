// The files a repair must never write over: its inputs, the hives it reads, its backup and its output. A
// destination that is one of them, or resolves to one (symbolic links, hard links, other spellings), is
// refused before anything is written.
#pragma once

#include <string>
#include <vector>

#include "cli/Inputs.h"

namespace cli {

struct TGuardedFile {
  std::string Path;
  std::string Role;  // how messages name it: "the input", "the hive of HKEY_LOCAL_MACHINE\SYSTEM", ...
};

// The files the inputs name (registration text, hives, manifests, profiles), and the other files a command
// reads (findings, exclusion list, database), with their roles.
std::vector<TGuardedFile> InputFiles(const std::vector<TInput>& inputs, const std::vector<std::string>& others);

// The hive files mounted, with their mount points as roles.
std::vector<TGuardedFile> HiveFiles(const std::vector<platform::THiveInfo>& mounted);

// Raises EInputError naming dest when it is or resolves to a guarded file.
void RefuseOverwrite(const std::string& dest, const std::string& what, const std::vector<TGuardedFile>& guarded);

}  // namespace cli
