// The published properties of an object, as DefineProperties lists them: each with its getter and setter as
// text, its streaming default and its storage test, so that the form streaming (ui/vcl/Streaming) and the
// objects that publish them (fonts, options, controls) need not know each other.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/base/Colors.h"
#include "ui/base/Persistent.h"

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
  void AddString(const std::string& name, std::function<std::string()> get, std::function<void(const std::string&)> set,
                 std::optional<std::string> def, std::function<bool()> stored = {});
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

// Text values as form files quote them: 'It''s'; unquoting gives a text that is not quoted as it is.
std::string QuoteString(const std::string& s);
std::string UnquoteString(const std::string& v);

}  // namespace platform
