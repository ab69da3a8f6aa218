// Named resources compiled into the program: each is raw bytes under a type and a name, looked up
// without regard to case. Bitmap resources (RT_BITMAP) hold PNG bytes; raw data is RT_RCDATA (10).
// A unit that carries resources registers its table once (RegisterResources), typically from the
// function that first needs them, so that the linker keeps the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/Exception.h"

namespace platform {

enum : int { RT_BITMAP = 2, RT_RCDATA = 10 };

// Raised when a resource is asked for by a name that no table holds.
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

struct TResourceEntry {
  int Type;
  const char* Name;
  const uint8_t* Data;
  size_t Size;
};

// Adds the entries; registering the same table again does nothing. A later entry of the same type and
// name replaces the earlier one.
void RegisterResources(std::span<const TResourceEntry> entries);
// The bytes of a resource, or an empty span when there is none.
std::span<const uint8_t> FindResourceData(int type, const std::string& name);
// The bytes of a resource; raises EResNotFound "Resource <name> not found" when there is none.
std::span<const uint8_t> LoadResourceData(int type, const std::string& name);

}  // namespace platform
