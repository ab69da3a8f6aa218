// Refusing destinations that would write over what a user needs.
#include "cli/RepairPaths.h"

#include "inputs/image/ImageSelector.h"
#include "platform/Exception.h"
#include "platform/io/FileIdentity.h"

namespace cli {

std::vector<TGuardedFile> InputFiles(const std::vector<TInput>& inputs, const std::vector<std::string>& others) {
  std::vector<TGuardedFile> out;
  for (const auto& in : inputs) {
    switch (in.Kind) {
      case TInput::ikReg:
      case TInput::ikFiles:
      case TInput::ikProfile:
        out.push_back({in.Value, "the input " + in.Value});
        break;
      case TInput::ikHive: {
        const size_t eq = in.Value.find('=');
        if (eq != std::string::npos) out.push_back({in.Value.substr(eq + 1), "the hive " + in.Value.substr(eq + 1)});
        break;
      }
      case TInput::ikImage:
        try {
          out.push_back({platform::ParseImageSelector(in.Value).File, "the image " + in.Value});
        } catch (const platform::Exception&) {
          // a selector that does not parse names no file; the input's own loading says why
        }
        break;
      default:
        break;
    }
  }
  for (const auto& o : others)
    if (!o.empty()) out.push_back({o, "the input " + o});
  return out;
}

std::vector<TGuardedFile> HiveFiles(const std::vector<platform::THiveInfo>& mounted) {
  std::vector<TGuardedFile> out;
  for (const auto& h : mounted) out.push_back({h.File, "the hive of " + h.FullName + " (" + h.File + ")"});
  return out;
}

void RefuseOverwrite(const std::string& dest, const std::string& what, const std::vector<TGuardedFile>& guarded) {
  for (const auto& g : guarded) {
    bool same = false;
    try {
      same = platform::SameFile(dest, g.Path);
    } catch (const platform::Exception&) {
      same = false;  // a guarded file that cannot be found is no file dest could be
    }
    if (same)
      throw platform::EInputError(dest, 0, "refused as " + what + ": it is " + g.Role + "; nothing was changed");
  }
}

}  // namespace cli
