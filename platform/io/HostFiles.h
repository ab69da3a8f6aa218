// Reading and writing files of the machine regsweep runs on. Every write goes through one seam, so that
// tests can make a write fail and see that the previous file stays whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The whole file; raises EInputError naming the file when it cannot be read.
std::string ReadHostFile(const std::string& path);

// Whether something other than a folder exists at path, as the platform's FileExists answers.
bool HostFileExists(const std::string& path);

// Makes the folder and any missing parents; raises EInputError naming it when that fails or a file is there.
void MakeHostDirectory(const std::string& path);

// Writes a sibling temporary file, flushes it and renames it over path, so a failure at any step
// leaves the old file as it was; raises EInputError naming the file on failure.
void WriteHostFile(const std::string& path, std::string_view data);

// The write seam: replaces the low-level "write these bytes to this open temporary file" step.
// Returns false to simulate a failed or short write. Reset by passing an empty function.
using THostWriteHook = std::function<bool(const std::string& path, std::string_view data)>;
void SetHostWriteHook(THostWriteHook hook);

}  // namespace platform
