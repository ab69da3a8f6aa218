// Accelerators: whether a typed character is the one a caption marks with "&" (Alt+O for "&Open").
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Letters match without regard to case; a caption without a marked character has no accelerator.
bool IsAccel(uint16_t key, std::string_view caption);

}  // namespace platform
