// Which registry a scan read, so that a repair can tell a report of these inputs from one of others: every
// hive and registration text loaded, with its size and SHA-256, and whether a file tree was given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/Inputs.h"

namespace cli {

struct TRegistrySource {
  std::string Kind;   // "hive" or "reg"
  std::string File;   // as given (or as an installation's discovery found it)
  std::string Mount;  // the full key name a hive was mounted at; empty for registration text
  uint64_t Size = 0;
  std::string Sha256;  // lower-case hex
};

// The registry files of the inputs in load order, each read again and hashed; raises EInputError naming a
// file that cannot be read. Empty for the embedded sample.
std::vector<TRegistrySource> RegistrySources(const std::vector<TInput>& inputs,
                                             const std::vector<platform::THiveInfo>& mounted);

// Whether the inputs give the scan a file tree to judge paths against (--files, --drive, --windows, or the
// sample, which brings its own). Without one, every file the registry names is judged missing.
bool HasFileTree(const std::vector<TInput>& inputs);

// The warning a scan without a file tree gives, on the standard error and in its report.
extern const char* const kNoFileTreeWarning;

// A short name for the whole list (16 hex digits of a hash over it, in any order), that every finding of
// the scan carries.
std::string InputsId(const std::vector<TRegistrySource>& sources);

// Empty when the report's sources are the ones loaded now (same kind, mount, size and hash, in any order);
// else what differs, for a message.
std::string SourcesDiffer(const std::vector<TRegistrySource>& report, const std::vector<TRegistrySource>& now);

}  // namespace cli
