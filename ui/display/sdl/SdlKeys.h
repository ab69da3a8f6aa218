// The key codes of the control framework for SDL's key symbols.
#pragma once

#include <cstdint>

namespace platform {

// The virtual-key code of an SDL key symbol, 0 for keys the framework has no code for.
uint16_t VirtualKeyOf(int32_t sdlKey);

}  // namespace platform
