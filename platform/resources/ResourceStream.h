// TResourceStream: a memory stream holding a copy of a named resource's bytes, for decoders that read
// streams. The module handle is accepted for the usual call shape; every module shares one registry.
#pragma once

#include <cstdint>
#include <string>

#include "platform/io/MemoryStream.h"
#include "platform/resources/Resources.h"

namespace platform {

using HINSTANCE = uintptr_t;
// The module handle of the program (resources are looked up in the whole registry whatever the handle).
inline constexpr HINSTANCE HInstance = 0x400000;

class TResourceStream : public TMemoryStream {
 public:
  // Raises EResNotFound "Resource <name> not found" when no resource of that type has the name.
  TResourceStream(HINSTANCE instance, const std::string& name, int type);
};

}  // namespace platform
