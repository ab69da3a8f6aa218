// Files and folders that must be new (backups): never put over anything, not even something that appears
// at the last moment, and made durable before they are reported written.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform {

// Writes a new file with exactly this mode (the umask does not apply): through a scratch file beside it that
// is synced and read back, then given the name only if nothing has it (also a symbolic link to nothing), and
// the folder synced. Raises EInputError naming the file, nothing left behind, when the name is taken or any
// step fails.
void WriteNewFile(const std::string& path, std::string_view bytes, mode_t mode);

// Makes one folder (the umask applies to mode) and syncs its parent; refuses a path that exists.
void MakeNewDirectory(const std::string& path, mode_t mode = 0777);

}  // namespace platform
