// What a path names on a drive: nothing, a file or a folder.
#pragma once

#include <cstdint>

namespace platform {

enum class TFileKind : uint8_t { Missing, File, Folder };

}  // namespace platform
