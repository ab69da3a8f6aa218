// Shading of colours component by component, rounded halves to even.
#include "controls/ColorHelpers.h"

#include <algorithm>
#include <cstdint>

#include "platform/text/Text.h"

namespace controls {
namespace {

using platform::ColorToRGB;
using platform::GetBValue;
using platform::GetGValue;
using platform::GetRValue;

// Resolves a colour to plain red, green and blue, runs a shading rule over each component
// separately, then clamps to 0..255 before rounding so that the narrowing to a byte cannot wrap.
// The darker and lighter shades differ only in the rule they pass in.
template <class Shade>
TColor ShadeComponents(TColor color, Shade shade) {
  const auto rgb = static_cast<uint32_t>(ColorToRGB(color));
  auto apply = [&](uint8_t component) {
    const double v = std::clamp(shade(static_cast<double>(component)), 0.0, 255.0);
    return static_cast<uint8_t>(platform::Round(v));
  };
  return platform::RGB(apply(GetRValue(rgb)), apply(GetGValue(rgb)), apply(GetBValue(rgb)));
}

}  // namespace

TColor GetDarkenColor(TColor color, int amount) {
  return ShadeComponents(color, [amount](double v) { return v - (v / 255.0) * amount; });
}

// Zero needs its own case because a proportional gain would leave it at 0: with amount 51, 100
// becomes 120 but 0 becomes 127.
TColor GetLightenColor(TColor color, int amount) {
  return ShadeComponents(color, [amount](double v) { return v == 0 ? 127.0 : v + (v / 255.0) * amount; });
}

}  // namespace controls
