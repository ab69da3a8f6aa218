// The machine's files as a manifest: one Windows path per line (C:\Windows\notepad.exe), a trailing
// backslash marking a folder, '#' starting a comment line, UTF-8 with or without a BOM.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/FileSystem.h"

namespace platform {

// Adds every path to the table, or nothing: raises EInputError naming the source and line for a line that is
// no Windows path with a drive letter (or holds a NUL: a UTF-16 file).
void LoadFileManifest(TFileSystem& files, std::string_view text, const std::string& source);

}  // namespace platform
