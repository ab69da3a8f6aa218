// Writing and reading the text form of components.
#include "platform/vcl/Streaming.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <mutex>

#include "platform/text/StringList.h"
#include "platform/text/Text.h"
#include "platform/vcl/Controls.h"

namespace platform {
namespace {

std::map<std::string, TComponentFactory>& Factories() {
  static std::map<std::string, TComponentFactory> factories;
  return factories;
}

std::optional<int64_t> ParseInt(const std::string& s) {
  int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

std::string FormatDouble(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

void WriteProps(TPersistent& object, const std::string& prefix, const std::string& indent, std::string& out) {
  TPropertyList list = PropertiesOf(object);
  for (const TPropInfo& p : list.Items()) {
    if (p.Object) {
      WriteProps(*p.Object, prefix + p.Name + ".", indent, out);
      continue;
    }
    if (p.Stored && !p.Stored()) continue;
    std::string value = p.Get();
    if (p.Default && *p.Default == value) continue;
    out += indent + prefix + p.Name + " = " + value + "\n";
  }
}

void WriteObject(TComponent& c, const std::string& indent, std::string& out) {
  out += indent + "object " + c.Name() + ": " + c.ClassName() + "\n";
  WriteProps(c, "", indent + "  ", out);
  for (int i = 0; i < c.ComponentCount(); ++i)
    if (!c.Components(i)->Name().empty()) WriteObject(*c.Components(i), indent + "  ", out);
  out += indent + "end\n";
}

std::string Unquote(const std::string& v) {
  if (v.size() < 2 || v.front() != '\'' || v.back() != '\'') return v;
  std::string out;
  for (size_t i = 1; i + 1 < v.size(); ++i) {
    out += v[i];
    if (v[i] == '\'' && i + 2 < v.size() && v[i + 1] == '\'') ++i;
  }
  return out;
}

bool SetPath(TPersistent& object, const std::string& path, const std::string& value) {
  auto dot = path.find('.');
  TPropertyList list = PropertiesOf(object);
  TPropInfo* p = list.Find(dot == std::string::npos ? path : path.substr(0, dot));
  if (!p) return false;
  if (dot != std::string::npos) return p->Object && SetPath(*p->Object, path.substr(dot + 1), value);
  if (p->Object || !p->Set) return false;
  p->Set(value);
  return true;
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

void TPropertyList::Add(TPropInfo prop) {
  for (TPropInfo& p : FItems) {
    if (SameText(p.Name, prop.Name)) {
      p = std::move(prop);
      return;
    }
  }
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
         if (SameText(v, "True")) set(true);
         else if (SameText(v, "False")) set(false);
         else throw Exception("Invalid Boolean value " + v + " for " + name);
       },
       def ? std::optional<std::string>(*def ? "True" : "False") : std::nullopt, std::move(stored)});
}

void TPropertyList::AddString(const std::string& name, std::function<std::string()> get,
                              std::function<void(const std::string&)> set, std::optional<std::string> def,
                              std::function<bool()> stored) {
  Add({name, [get] { return QuoteString(get()); }, [set](const std::string& v) { set(Unquote(v)); },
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
         if (v.empty() || *end) throw Exception("Invalid floating point value " + v + " for " + name);
         set(d);
       },
       def ? std::optional<std::string>(FormatDouble(*def)) : std::nullopt, std::move(stored)});
}

void TPropertyList::AddEnum(const std::string& name, std::vector<std::string> names, std::function<int()> get,
                            std::function<void(int)> set, std::optional<int> def, std::function<bool()> stored) {
  auto text = [names](int v) { return v >= 0 && v < static_cast<int>(names.size()) ? names[static_cast<size_t>(v)] : std::to_string(v); };
  Add({name, [get, text] { return text(get()); },
       [set, names, name](const std::string& v) {
         for (size_t i = 0; i < names.size(); ++i)
           if (SameText(names[i], v)) return set(static_cast<int>(i));
         throw Exception("Invalid property value " + v + " for " + name);
       },
       def ? std::optional<std::string>(text(*def)) : std::nullopt, std::move(stored)});
}

void TPropertyList::AddObject(const std::string& name, TPersistent* object) {
  TPropInfo p;
  p.Name = name;
  p.Object = object;
  Add(std::move(p));
}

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

void RegisterComponentClass(const std::string& className, TComponentFactory factory) {
  Factories()[className] = std::move(factory);
}

std::string WriteComponent(TComponent& root) {
  std::string out;
  WriteObject(root, "", out);
  return out;
}

void ReadComponent(TComponent& root, std::string_view text, const std::string& source) {
  TStringList lines;
  lines.SetText(text);
  std::vector<TComponent*> stack;
  root.BeginLoading();
  for (int i = 0; i < lines.Count(); ++i) {
    const int lineNo = i + 1;
    std::string line = Trim(lines[i]);
    if (line.empty()) continue;
    if (StartsText("object ", line)) {
      auto colon = line.find(':');
      if (colon == std::string::npos) throw EInputError(source, lineNo, "expected 'object Name: Class'");
      std::string name = Trim(line.substr(7, colon - 7));
      std::string cls = Trim(line.substr(colon + 1));
      TComponent* target = nullptr;
      if (stack.empty()) {
        target = &root;
      } else {
        target = stack.back()->FindComponent(name);
        if (!target) target = root.FindComponent(name);
        if (!target) {
          auto f = Factories().find(cls);
          if (f == Factories().end()) throw EInputError(source, lineNo, "class " + cls + " not found");
          target = f->second(&root);
          target->SetName(name);
          target->BeginLoading();
          if (auto ctl = dynamic_cast<TControl*>(target))
            if (auto parent = dynamic_cast<TWinControl*>(stack.back())) ctl->SetParent(parent);
        }
      }
      stack.push_back(target);
      continue;
    }
    if (SameText(line, "end")) {
      if (stack.empty()) throw EInputError(source, lineNo, "'end' without 'object'");
      stack.pop_back();
      continue;
    }
    if (stack.empty()) throw EInputError(source, lineNo, "expected 'object'");
    auto eq = line.find('=');
    if (eq == std::string::npos) throw EInputError(source, lineNo, "expected 'Property = Value'");
    std::string path = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    try {
      if (!SetPath(*stack.back(), path, value))
        throw EInputError(source, lineNo, "property " + path + " of " + stack.back()->ClassName() + " not found");
    } catch (const EInputError&) {
      throw;
    } catch (const Exception& e) {
      throw EInputError(source, lineNo, e.Message());
    }
  }
  if (!stack.empty()) throw EInputError(source, lines.Count(), "missing 'end'");
  // Every component marked as loading is told, children before their owner, as a stream completes.
  std::function<void(TComponent&)> loaded = [&](TComponent& c) {
    for (int k = 0; k < c.ComponentCount(); ++k) loaded(*c.Components(k));
    if (c.InState(csLoading)) c.Loaded();
  };
  loaded(root);
}

}  // namespace platform
