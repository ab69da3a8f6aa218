// What a system profile answers about environment variables.
#include "platform/system/SystemProfile.h"

#include "platform/text/Text.h"

namespace platform {

std::optional<std::string> TSystemProfile::GetEnvironmentVariable(std::string_view name) const {
  for (const auto& [k, v] : Environment)
    if (SameText(k, name)) return v;
  return std::nullopt;
}

void TSystemProfile::SetEnvironmentVariable(std::string_view name, std::string value) {
  for (auto& [k, v] : Environment)
    if (SameText(k, name)) {
      v = std::move(value);
      return;
    }
  Environment.emplace_back(std::string(name), std::move(value));
}

}  // namespace platform
