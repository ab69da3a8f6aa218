// An installation's files on an NTFS volume of a disk image.
#include "inputs/installation/ImageInstallation.h"

#include "inputs/image/NtfsFileSource.h"
#include "inputs/image/NtfsVolume.h"
#include "inputs/image/WindowsVolume.h"
#include "inputs/installation/InstallationFiles.h"
#include "platform/Exception.h"
#include "platform/io/Sha256.h"
#include "platform/text/Text.h"

namespace platform {

namespace {

// Serves an installation's files from an open NTFS volume, so that the loader can treat it like a
// host folder. LoadImageInstallation picks the volume, wraps it in this class and passes it to
// LoadWindowsInstallation. Hives are read whole into memory and mounted from there, while Drive
// hands out the same file source that Find uses.
class TImageInstallationFiles : public IInstallationFiles {
 public:
  TImageInstallationFiles(std::string name, std::shared_ptr<TNtfsVolume> volume)
      : FName(std::move(name)), FFiles(std::make_shared<TNtfsFileSource>(std::move(volume))) {}
  const std::string& Name() const override { return FName; }
  std::optional<std::string> Find(const std::vector<std::string>& components) const override {
    const auto found = FFiles->Find(components);
    if (!found) return std::nullopt;
    return found->Path;
  }
  THiveInfo MountHiveFile(TRegistryStore& store, std::string_view mountPath, const std::string& where) const override {
    // The path is split and upper-cased again, so the spelling Find returned can be looked up once
    // more.
    const std::vector<std::string> components = WindowsPathComponents(where);
    const std::string source = FName + ":" + where;
    const auto found = FFiles->Find(components);
    if (!found || found->Folder) throw EInputError(source, 0, "not a file");
    const std::string bytes = FFiles->Volume().ReadFile(found->Ref, where);
    THiveInfo info = MountHiveBytes(store, mountPath, source, bytes);
    // Mounting from bytes involves no host file, so the record reference, size and hash are filled
    // in from what was read off the volume.
    info.Read.Inode = found->Ref;
    info.Read.Size = bytes.size();
    info.Sha256 = Sha256Hex(Sha256(bytes));
    return info;
  }
  std::shared_ptr<IFileSource> Drive() const override { return FFiles; }
  std::pair<int64_t, int64_t> Space() const override { return {FFiles->Volume().Size(), FFiles->Volume().FreeBytes()}; }

 private:
  std::string FName;
  std::shared_ptr<TNtfsFileSource> FFiles;
};

}  // namespace

TImageInstallation LoadImageInstallation(TMachine& machine, const std::string& image, const std::string& userName,
                                         bool writable) {
  const TImageSelector selector = ParseImageSelector(image);
  TWindowsVolume volume = OpenWindowsVolume(selector, writable);
  // This takes its own share of the volume, so moving volume.Volume into the result further down
  // leaves the file source intact.
  const TImageInstallationFiles files(volume.Name, volume.Volume);
  TImageInstallation result;
  result.Installation = LoadWindowsInstallation(machine, files, userName);
  result.Volume = std::move(volume.Volume);
  result.File = selector.File;
  result.Offset = volume.Offset;
  result.Size = volume.Size;
  return result;
}

}  // namespace platform
