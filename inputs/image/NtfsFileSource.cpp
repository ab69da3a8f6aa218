// Path lookups on an NTFS volume, each folder listed once.
#include "inputs/image/NtfsFileSource.h"

#include "platform/text/Text.h"

namespace platform {

namespace {

// A link's target as components from the volume's root; nullopt when it leads off this volume (another
// drive letter, a volume GUID path). The installation's volume is drive C:.
std::optional<std::vector<std::string>> TargetComponents(const TNtfsLink& link,
                                                         const std::vector<std::string>& parent) {
  std::string_view target = link.Target;
  std::vector<std::string> out;
  if (link.Relative) {
    out = parent;
  } else {
    if (target.size() < 2 || target[1] != ':' || UpCase(target[0]) != 'C') return std::nullopt;
    target.remove_prefix(2);
  }
  size_t start = 0;
  while (start <= target.size()) {
    size_t end = target.find('\\', start);
    if (end == std::string_view::npos) end = target.size();
    const std::string_view part = target.substr(start, end - start);
    if (part == "..") {
      if (!out.empty()) out.pop_back();
    } else if (!part.empty() && part != ".") {
      out.push_back(UpperCase(part));
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

TNtfsFileSource::TNtfsFileSource(std::shared_ptr<const TNtfsVolume> volume) : FVolume(std::move(volume)) {}

const TNtfsFileSource::TFolder& TNtfsFileSource::Folder(uint64_t ref) const {
  const auto found = FFolders.find(ref);
  if (found != FFolders.end()) return found->second;
  TFolder folder;
  folder.Link = FVolume->Link(ref);
  if (!folder.Link)
    for (auto& e : FVolume->List(ref)) folder.Entries.emplace(UpperCase(e.Name), std::move(e));
  return FFolders.emplace(ref, std::move(folder)).first->second;
}

std::optional<TNtfsFileSource::TFound> TNtfsFileSource::Walk(const std::vector<std::string>& components,
                                                             int& links) const {
  TFound at{TNtfsVolume::kRootRef, true, ""};
  std::vector<std::string> walked;  // the upper-cased components of at, for relative links
  for (const auto& c : components) {
    if (!at.Folder) return std::nullopt;
    const TFolder* folder = &Folder(at.Ref);
    // A junction or link to another link leads on until a real folder, or nowhere.
    while (folder->Link) {
      std::vector<std::string> parent = walked;
      if (!parent.empty()) parent.pop_back();
      const auto target = TargetComponents(*folder->Link, parent);
      if (!target || ++links > kMaxLinks) return std::nullopt;
      const auto resolved = Walk(*target, links);
      if (!resolved || !resolved->Folder) return std::nullopt;
      at = *resolved;
      walked = *target;
      folder = &Folder(at.Ref);
    }
    const auto entry = folder->Entries.find(c);
    if (entry == folder->Entries.end()) return std::nullopt;
    at = {entry->second.Ref, entry->second.Folder, at.Path + "\\" + entry->second.Name};
    walked.push_back(c);
  }
  return at;
}

std::optional<TNtfsFileSource::TFound> TNtfsFileSource::Find(const std::vector<std::string>& components) const {
  std::lock_guard<std::mutex> hold(FLock);
  int links = 0;
  return Walk(components, links);
}

TFileKind TNtfsFileSource::Lookup(const std::vector<std::string>& components) const {
  const auto found = Find(components);
  return !found ? TFileKind::Missing : found->Folder ? TFileKind::Folder : TFileKind::File;
}

void TNtfsFileSource::Forget() {
  std::lock_guard<std::mutex> hold(FLock);
  FFolders.clear();
}

}  // namespace platform
