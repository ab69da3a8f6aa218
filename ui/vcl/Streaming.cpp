// Writing and reading the text form of components.
#include "ui/vcl/Streaming.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <mutex>

#include "platform/text/StringList.h"
#include "platform/text/Text.h"
#include "ui/vcl/Controls.h"

namespace platform {
namespace {

std::map<std::string, TComponentFactory>& Factories() {
  static std::map<std::string, TComponentFactory> factories;
  return factories;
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
