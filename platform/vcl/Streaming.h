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

#include "platform/drawing/Colors.h"
#include "platform/vcl/Component.h"

namespace platform {

struct TPropInfo {
  std::string Name;
  std::function<std::string()> Get;  // the value in its written form
  std::function<void(const std::string&)> Set;
  std::optional<std::string> Default;  // the streaming default, in the written form
  std::function<bool()> Stored;        // the storage test; empty: always stored
  TPersistent* Object = nullptr;       // set for a nested persistent object
};

class TPropertyList {
 public:
  // Adds a property; one of the same name replaces the earlier one in its place.
  void Add(TPropInfo prop);
  void AddInt(const std::string& name, std::function<int64_t()> get, std::function<void(int64_t)> set,
              std::optional<int64_t> def, std::function<bool()> stored = {});
  void AddBool(const std::string& name, std::function<bool()> get, std::function<void(bool)> set,
               std::optional<bool> def, std::function<bool()> stored = {});
  void AddString(const std::string& name, std::function<std::string()> get,
                 std::function<void(const std::string&)> set, std::optional<std::string> def,
                 std::function<bool()> stored = {});
  void AddColor(const std::string& name, std::function<TColor()> get, std::function<void(TColor)> set,
                std::optional<TColor> def, std::function<bool()> stored = {});
  void AddDouble(const std::string& name, std::function<double()> get, std::function<void(double)> set,
                 std::optional<double> def, std::function<bool()> stored = {});
  // An enumeration written by the names of its values, in ordinal order.
  void AddEnum(const std::string& name, std::vector<std::string> names, std::function<int()> get,
               std::function<void(int)> set, std::optional<int> def, std::function<bool()> stored = {});
  void AddObject(const std::string& name, TPersistent* object);
  // Changes or removes the streaming default of a property already added (a derived class re-publishing).
  void SetDefault(const std::string& name, std::optional<std::string> def);
  void SetStored(const std::string& name, std::function<bool()> stored);
  void Remove(const std::string& name);

  TPropInfo* Find(const std::string& name);
  const std::vector<TPropInfo>& Items() const { return FItems; }

 private:
  std::vector<TPropInfo> FItems;
};

// The properties of an object as DefineProperties gives them.
TPropertyList PropertiesOf(TPersistent& object);

// Creates a component of a class by name, for components a stream holds that the reader has not got.
using TComponentFactory = std::function<TComponent*(TComponent* owner)>;
void RegisterComponentClass(const std::string& className, TComponentFactory factory);

// The text form of the component, its stored properties and its owned components.
std::string WriteComponent(TComponent& root);
// Reads text into root: root's own properties, then each nested object into the owned component of that
// name (created through its registered class when root has none; a created control gets the enclosing
// windowed control as parent). Raises EInputError naming source and line for text it cannot read.
void ReadComponent(TComponent& root, std::string_view text, const std::string& source);

// Quoting of text values: 'It''s'.
std::string QuoteString(const std::string& s);

}  // namespace platform
