// Matching a typed character against a caption's marked accelerator.
#include "ui/vcl/Accelerators.h"

#include "platform/text/Text.h"
#include "ui/drawing/TextLayout.h"

namespace platform {

bool IsAccel(uint16_t key, std::string_view caption) {
  const char accel = AcceleratorChar(caption);
  return accel != '\0' && key < 0x100 && UpCase(static_cast<char>(key)) == UpCase(accel);
}

}  // namespace platform
