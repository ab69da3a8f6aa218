// Paths of the image skin file: the folder and file parts of the host's program path, the host file behind
// a path, and the test that keeps picture names read from a skin file inside its base folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace controls {

// The folder part of a path with its trailing delimiter (backslash, slash or drive colon); empty when the
// path has none.
std::string SkinFolderOf(std::string_view path);
// The part after the folder.
std::string SkinFileNameOf(std::string_view path);

// The host file a path names: a path with a drive letter through the current machine's file system (a drive
// mounted from a host directory), any other path as a host path with backslashes read as separators.
// nullopt when a drive path has no host file behind it.
std::optional<std::string> SkinHostPath(const std::string& path);
// Whether a host file stands behind the path.
bool SkinFileExists(const std::string& path);

// A picture name stored in a skin file is outside input: it must be relative (no leading separator, no
// drive) and never climb above the base folder through "..".
bool IsSkinRelativeName(std::string_view name);

}  // namespace controls
