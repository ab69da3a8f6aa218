// Building property lists.
#include "ui/base/Properties.h"

#include <charconv>
#include <cstdio>

#include "platform/Exception.h"
#include "platform/text/Text.h"

namespace platform {
namespace {

// Collects named properties whose values travel as text. Each typed Add method wraps a getter and
// setter in lambdas that convert to and from the written form, converts the default the same way,
// and hands the entry to Add, which keeps one entry per name. A setter that cannot read its text
// throws before the object's own setter is called, so the property keeps its value. PropertiesOf
// starts the process by letting an object fill an empty list.
std::optional<int64_t> ParseInt(const std::string& s) {
  int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be a number: "12x" stops short of the end and is refused, as are an empty
  // text, a leading plus sign or space, and a value beyond 64 bits.
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// Seventeen significant digits are enough to read the same double back, at the price of long
// forms: 0.1 is written 0.10000000000000001.
std::string FormatDouble(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

}  // namespace

std::string QuoteString(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string UnquoteString(const std::string& v) {
  if (v.size() < 2 || v.front() != '\'' || v.back() != '\'') return v;
  std::string out;
  // The bounds leave out the outer quotes.
  for (size_t i = 1; i + 1 < v.size(); ++i) {
    out += v[i];
    // A doubled quote is copied once and its second half skipped. The bound on i + 2 keeps the
    // closing quote from counting as that half, so 'a'' gives a'.
    if (v[i] == '\'' && i + 2 < v.size() && v[i + 1] == '\'') ++i;
  }
  return out;
}

void TPropertyList::Add(TPropInfo prop) {
  for (TPropInfo& p : FItems) {
    if (SameText(p.Name, prop.Name)) {
      // The entry is replaced whole: default, storage test and nested object of the earlier one
      // are all lost.
      p = std::move(prop);
      return;
    }
  }
  // Appending may move the entries, so a pointer got from Find must not be kept across an Add.
  FItems.push_back(std::move(prop));
}

void TPropertyList::AddInt(const std::string& name, std::function<int64_t()> get, std::function<void(int64_t)> set,
                           std::optional<int64_t> def, std::function<bool()> stored) {
  Add({name, [get] { return std::to_string(get()); },
       [set, name](const std::string& v) {
         auto n = ParseInt(v);
         if (!n) throw Exception("Invalid integer value " + v + " for " + name);
         set(*n);
       },
       def ? std::optional<std::string>(std::to_string(*def)) : std::nullopt, std::move(stored)});
}

void TPropertyList::AddBool(const std::string& name, std::function<bool()> get, std::function<void(bool)> set,
                            std::optional<bool> def, std::function<bool()> stored) {
  Add({name, [get] { return std::string(get() ? "True" : "False"); },
       [set, name](const std::string& v) {
         if (SameText(v, "True"))
           set(true);
         else if (SameText(v, "False"))
           set(false);
         else
           throw Exception("Invalid Boolean value " + v + " for " + name);
       },
       def ? std::optional<std::string>(*def ? "True" : "False") : std::nullopt, std::move(stored)});
}

// The default is quoted like the value, so an empty default becomes '' and stays distinct from
// having no default.
void TPropertyList::AddString(const std::string& name, std::function<std::string()> get,
                              std::function<void(const std::string&)> set, std::optional<std::string> def,
                              std::function<bool()> stored) {
  Add({name, [get] { return QuoteString(get()); }, [set](const std::string& v) { set(UnquoteString(v)); },
       def ? std::optional<std::string>(QuoteString(*def)) : std::nullopt, std::move(stored)});
}

void TPropertyList::AddColor(const std::string& name, std::function<TColor()> get, std::function<void(TColor)> set,
                             std::optional<TColor> def, std::function<bool()> stored) {
  Add({name, [get] { return ColorToString(get()); },
       [set, name](const std::string& v) {
         auto c = StringToColor(v);
         if (!c) throw Exception("Invalid colour value " + v + " for " + name);
         set(*c);
       },
       def ? std::optional<std::string>(ColorToString(*def)) : std::nullopt, std::move(stored)});
}

void TPropertyList::AddDouble(const std::string& name, std::function<double()> get, std::function<void(double)> set,
                              std::optional<double> def, std::function<bool()> stored) {
  Add({name, [get] { return FormatDouble(get()); },
       [set, name](const std::string& v) {
         char* end = nullptr;
         double d = std::strtod(v.c_str(), &end);
         // strtod stops at the first character it cannot use, so anything left over is an error.
         // An empty text leaves nothing over and needs its own test.
         if (v.empty() || *end) throw Exception("Invalid floating point value " + v + " for " + name);
         set(d);
       },
       def ? std::optional<std::string>(FormatDouble(*def)) : std::nullopt, std::move(stored)});
}

void TPropertyList::AddEnum(const std::string& name, std::vector<std::string> names, std::function<int()> get,
                            std::function<void(int)> set, std::optional<int> def, std::function<bool()> stored) {
  // An ordinal outside the names is written as a number: with three names, 1 gives the second name
  // and 5 gives "5".
  auto text = [names](int v) {
    return v >= 0 && v < static_cast<int>(names.size()) ? names[static_cast<size_t>(v)] : std::to_string(v);
  };
  Add({name, [get, text] { return text(get()); },
       [set, names, name](const std::string& v) {
         // The index of the matching name is the ordinal; the throw is reached only when no name
         // matched.
         for (size_t i = 0; i < names.size(); ++i)
           if (SameText(names[i], v)) return set(static_cast<int>(i));
         throw Exception("Invalid property value " + v + " for " + name);
       },
       def ? std::optional<std::string>(text(*def)) : std::nullopt, std::move(stored)});
}

// Get and Set stay empty here, and calling an empty std::function throws, so users of the list
// must look at Object first.
void TPropertyList::AddObject(const std::string& name, TPersistent* object) {
  TPropInfo p;
  p.Name = name;
  p.Object = object;
  Add(std::move(p));
}

// The text is stored unconverted, so it must already be in written form, quotes included for a
// string. An unknown name is ignored.
void TPropertyList::SetDefault(const std::string& name, std::optional<std::string> def) {
  if (TPropInfo* p = Find(name)) p->Default = std::move(def);
}

void TPropertyList::SetStored(const std::string& name, std::function<bool()> stored) {
  if (TPropInfo* p = Find(name)) p->Stored = std::move(stored);
}

void TPropertyList::Remove(const std::string& name) {
  std::erase_if(FItems, [&](const TPropInfo& p) { return SameText(p.Name, name); });
}

TPropInfo* TPropertyList::Find(const std::string& name) {
  for (TPropInfo& p : FItems)
    if (SameText(p.Name, name)) return &p;
  return nullptr;
}

TPropertyList PropertiesOf(TPersistent& object) {
  TPropertyList list;
  object.DefineProperties(list);
  return list;
}

}  // namespace platform
