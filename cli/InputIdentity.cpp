// Hashing the registry inputs and comparing two lists of them.
#include "cli/InputIdentity.h"

#include <algorithm>

#include "platform/io/HostFiles.h"
#include "platform/io/Sha256.h"

namespace cli {

// Fingerprints the registry files a scan loads and compares two such lists. RegistrySources builds
// the list by rereading and hashing each file, except for hives that already carry a digest.
// InputsId condenses a list into one short name, and SourcesDiffer puts the first mismatch into
// words. Both disregard order and the file's path, so a copy of the same hive elsewhere still
// matches.
const char* const kNoFileTreeWarning =
    "no file tree was given (--files, --drive, --windows or --image): every file the registry names is judged missing, "
    "so findings about files are not to be trusted";

namespace {
TRegistrySource Source(const char* kind, const std::string& file, const std::string& mount) {
  const std::string bytes = platform::ReadHostFile(file);
  return TRegistrySource{kind, file, mount, bytes.size(), platform::Sha256Hex(platform::Sha256(bytes))};
}

// A hive read from a disk image has no host file to read again; its reader kept the digest.
TRegistrySource Source(const platform::THiveInfo& h) {
  if (h.Sha256.empty()) return Source("hive", h.File, h.FullName);
  return TRegistrySource{"hive", h.File, h.FullName, h.Read.Size, h.Sha256};
}

std::string Described(const TRegistrySource& s) { return s.Kind == "hive" ? s.Mount + " (" + s.File + ")" : s.File; }
}  // namespace

std::vector<TRegistrySource> RegistrySources(const std::vector<TInput>& inputs,
                                             const std::vector<platform::THiveInfo>& mounted) {
  std::vector<TRegistrySource> out;
  // Hives go first and registration texts after them, whatever order the options had; neither
  // InputsId nor SourcesDiffer depends on the order.
  for (const auto& h : mounted) out.push_back(Source(h));
  for (const auto& in : inputs)
    if (in.Kind == TInput::ikReg) out.push_back(Source("reg", in.Value, ""));
  return out;
}

bool HasFileTree(const std::vector<TInput>& inputs) {
  if (inputs.empty()) return true;
  return std::any_of(inputs.begin(), inputs.end(), [](const TInput& in) {
    return in.Kind == TInput::ikFiles || in.Kind == TInput::ikDrive || in.Kind == TInput::ikWindows ||
           in.Kind == TInput::ikImage;
  });
}

std::string InputsId(const std::vector<TRegistrySource>& sources) {
  std::vector<std::string> lines;
  // The NULs keep neighbouring fields apart: without them, mount "A1" with size 2 and mount "A"
  // with size 12 would both read "A12".
  for (const auto& s : sources)
    lines.push_back(s.Kind + '\0' + s.Mount + '\0' + std::to_string(s.Size) + '\0' + s.Sha256 + '\n');
  // Sorting removes the load order but keeps duplicates, so a text loaded twice gives another id
  // than the same text loaded once.
  std::sort(lines.begin(), lines.end());
  std::string all;
  for (const auto& l : lines) all += l;
  return platform::Sha256Hex(platform::Sha256(all)).substr(0, 16);
}

std::string SourcesDiffer(const std::vector<TRegistrySource>& report, const std::vector<TRegistrySource>& now) {
  const auto same = [](const TRegistrySource& a, const TRegistrySource& b) {
    return a.Kind == b.Kind && a.Mount == b.Mount && a.Size == b.Size && a.Sha256 == b.Sha256;
  };
  // Two passes are needed: this one finds what the report has and the inputs lack, the last one
  // finds what was added since.
  for (const auto& r : report)
    if (std::none_of(now.begin(), now.end(), [&](const TRegistrySource& n) { return same(r, n); })) {
      // A hive's counterpart is found by its mount. Registration texts all have an empty mount, so
      // for them the first text loaded now is named.
      for (const auto& n : now)
        if (n.Kind == r.Kind && n.Mount == r.Mount)
          return Described(n) + " is not the file the findings were scanned from (" + Described(r) +
                 "): its size or SHA-256 differs";
      return "the findings were scanned from " + Described(r) + ", which is not loaded now";
    }
  for (const auto& n : now)
    if (std::none_of(report.begin(), report.end(), [&](const TRegistrySource& r) { return same(r, n); }))
      return Described(n) + " was not part of the scan the findings come from";
  return {};
}

}  // namespace cli
