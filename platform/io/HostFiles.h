// Reading and writing files of the machine regsweep runs on. Every change goes through the file seam
// (FileSeam.h), so that tests can make any step fail and see that the previous file stays whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The whole file; raises EInputError naming the file when it cannot be read.
std::string ReadHostFile(const std::string& path);

// The rest of an open file, read to its end; raises EInputError naming path when it cannot be read.
std::string ReadOpenFile(int fd, const std::string& path);

// Whether something other than a folder exists at path, as the platform's FileExists answers.
bool HostFileExists(const std::string& path);

// Makes the folder and any missing parents; raises EInputError naming it when that fails or a file is there.
void MakeHostDirectory(const std::string& path);

// Replaces the file at path (at a symbolic link's target) whole or not at all, keeping its owner, mode and
// extended attributes (ReplaceOrCreateFile); raises EInputError naming the file on failure.
void WriteHostFile(const std::string& path, std::string_view data);

// A hook asked before WriteHostFile writes anything: returning false makes that write fail as an I/O error
// would, the file left as it was. Reset by passing an empty function. For any other step and any other
// error, see SetFileStepHook.
using THostWriteHook = std::function<bool(const std::string& path, std::string_view data)>;
void SetHostWriteHook(THostWriteHook hook);

}  // namespace platform
