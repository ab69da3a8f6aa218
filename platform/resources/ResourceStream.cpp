// The resource stream: the resource's bytes copied into a memory stream at position 0.
#include "platform/resources/ResourceStream.h"

#include <span>

namespace platform {

namespace {

std::string ResourceBytes(const std::string& name, int type) {
  const std::span<const uint8_t> data = LoadResourceData(type, name);
  return std::string(reinterpret_cast<const char*>(data.data()), data.size());
}

}  // namespace

TResourceStream::TResourceStream(HINSTANCE, const std::string& name, int type)
    : TMemoryStream(ResourceBytes(name, type)) {}

}  // namespace platform
