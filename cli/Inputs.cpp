// Loading a command's inputs into the machine.
#include "cli/Inputs.h"

#include <algorithm>
#include <cctype>

#include "cli/SampleSystem.h"
#include "inputs/hives/BootLinks.h"
#include "inputs/hives/HiveFile.h"
#include "inputs/installation/ImageInstallation.h"
#include "inputs/installation/WindowsInstallation.h"
#include "inputs/manifest/FileManifest.h"
#include "inputs/profile/ProfileJson.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "platform/system/SystemProfile.h"

namespace cli {

using namespace platform;

// Builds the machine in three passes over the same list. The first collects what the loading must
// know beforehand, the second loads a whole installation, and the third lays the remaining inputs
// over it in command-line order. Mounted hives gather in one list along the way, and boot links
// are applied once everything is in the registry.
std::vector<THiveInfo> LoadInputs(TMachine& machine, const std::vector<TInput>& inputs,
                                  std::optional<TLoadedImage>* image) {
  std::vector<THiveInfo> mounted;
  if (inputs.empty()) {
    LoadSampleSystem(machine);
    return mounted;
  }
  bool profiled = false, hives = false;
  std::string user;
  // Read ahead because --user may stand after the --windows or --image it belongs to; if several
  // were in the list, the last would win.
  for (const auto& in : inputs) {
    if (in.Kind == TInput::ikProfile || in.Kind == TInput::ikWindows || in.Kind == TInput::ikImage) profiled = true;
    if (in.Kind == TInput::ikUser) user = in.Value;
  }
  // The default goes in before anything is loaded, and only when no input counts as bringing a
  // profile of its own.
  if (!profiled) machine.ApplyProfile(DefaultSystemProfile());
  // A whole installation replaces the machine, so it comes first; the other inputs overlay it.
  for (const auto& in : inputs) {
    if (in.Kind == TInput::ikWindows &&
        std::any_of(inputs.begin(), inputs.end(), [](const TInput& other) { return other.Kind == TInput::ikImage; }))
      throw EInputError("--windows " + in.Value, 0, "--windows and --image each give a whole installation: give one");
    if (in.Kind == TInput::ikWindows) {
      // Assigning instead of appending loses nothing, since --hive files are mounted only in the
      // next pass.
      mounted = LoadWindowsInstallation(machine, in.Value, user).Hives;
      hives = true;
    }
    if (in.Kind == TInput::ikImage) {
      TImageInstallation loaded = LoadImageInstallation(machine, in.Value, user);
      mounted = std::move(loaded.Installation.Hives);
      // Only Hives was moved from above, so Root can still be read here.
      if (image) *image = TLoadedImage{loaded.Installation.Root, loaded.File, loaded.Offset, loaded.Size};
      hives = true;
    }
  }
  for (const auto& in : inputs) {
    switch (in.Kind) {
      case TInput::ikWindows:
      case TInput::ikImage:
      case TInput::ikUser:
        break;
      case TInput::ikHive:
        mounted.push_back(MountHiveOption(machine.Registry, in.Value));
        hives = true;
        break;
      case TInput::ikReg:
        LoadRegistrationFile(machine.Registry, in.Value);
        break;
      case TInput::ikFiles:
        LoadFileManifest(machine.Files, ReadHostFile(in.Value), in.Value);
        break;
      case TInput::ikDrive: {
        const size_t eq = in.Value.find('=');
        // Exactly one character must precede the first '=': "C=/mnt" gives 1, "CD=/mnt" gives 2
        // and a missing '=' gives npos. Passing the first test also proves that Value[0] exists.
        // The cast matters because isalpha is undefined for negative char values.
        if (eq != 1 || !std::isalpha(static_cast<unsigned char>(in.Value[0])))
          throw EInputError("--drive " + in.Value, 0, "expected LETTER=DIRECTORY, like C=/mnt/windows");
        machine.Files.MountHostDirectory(in.Value[0], in.Value.substr(2));
        break;
      }
      case TInput::ikProfile: {
        // The profile's redirection needs the drives already served, so only the profile is replaced.
        machine.ApplyProfile(ParseSystemProfile(ReadHostFile(in.Value), in.Value));
        break;
      }
    }
  }
  // Done last so that hives and the registration text laid over them are both in place; without a
  // hive there is nothing to link.
  if (hives) ApplyBootLinks(machine.Registry);
  return mounted;
}

}  // namespace cli
