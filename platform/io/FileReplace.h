// Replacing a file so that no failure or crash loses it: the new bytes go to a scratch file beside the real
// file (after symbolic links), which is synced, read back, given the original's owner, mode and extended
// attributes, then renamed over it, and the folder is synced. At every moment the file holds the old bytes
// or the new.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct TFileSnapshot;

// Replaces the file that was read, unless it is no longer what was read (another file at its place, or its
// size, time or bytes changed): checked before writing and again just before the rename, and then refused
// with EInputError naming the file, the file left as it is. On any failure the scratch file is removed and
// the file keeps its old bytes.
void ReplaceFile(const TFileSnapshot& was, std::string_view bytes);

// The same steps for a file that was not read first: replaces whatever regular file is at path (written at
// a symbolic link's target), or creates it with the mode 0666 less the umask.
void ReplaceOrCreateFile(const std::string& path, std::string_view bytes);

}  // namespace platform
