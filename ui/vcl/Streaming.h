// Streaming of published properties in the text form of form files:
//   object Button1: TQORButton
//     Spacing = 2
//     QOROptions.Style = hlsFlat
//     object Child1: TSomething ... end
//   end
// A property is written only when its storage test (if any) says yes and its value differs from its
// streaming default (if it has one). Reading applies each written value through the property's setter
// while the components are marked as loading, then calls Loaded on each. Nested persistent objects
// (a font, an options object) are written as Owner.Property lines.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/base/Properties.h"
#include "ui/vcl/Component.h"

namespace platform {

// Creates a component of a class by name, for components a stream holds that the reader has not got.
using TComponentFactory = std::function<TComponent*(TComponent* owner)>;
void RegisterComponentClass(const std::string& className, TComponentFactory factory);

// The text form of the component, its stored properties and its owned components.
std::string WriteComponent(TComponent& root);
// Reads text into root: root's own properties, then each nested object into the owned component of that
// name (created through its registered class when root has none; a created control gets the enclosing
// windowed control as parent). Raises EInputError naming source and line for text it cannot read.
void ReadComponent(TComponent& root, std::string_view text, const std::string& source);

}  // namespace platform
