// The embedded sample system and its files.
#include "cli/SampleSystem.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "embedded/sample_database.h"
#include "embedded/sample_excludes.h"
#include "embedded/sample_files.h"
#include "embedded/sample_profile.h"
#include "embedded/sample_registry.h"
#include "engine/ResourceFile.h"
#include "inputs/manifest/FileManifest.h"
#include "inputs/profile/ProfileJson.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "platform/system/SystemProfile.h"

namespace cli {

using namespace platform;

namespace {
// The size is passed along, so the data needs no terminating zero and may hold zero bytes.
std::string Embedded(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}
}  // namespace

// Only the machine itself is filled here. The exclusion list and the database reach the scanner as
// files, through TSampleResources.
void LoadSampleSystem(TMachine& machine) {
  machine.ApplyProfile(ParseSystemProfile(Embedded(sample_profile, sample_profile_size), "sample profile.json"));
  LoadRegistrationText(machine.Registry, Embedded(sample_registry, sample_registry_size), "sample registry.reg");
  LoadFileManifest(machine.Files, Embedded(sample_files, sample_files_size), "sample files.txt");
}

// The packed files are made from the same text as the unpacked ones beside them, so the two forms
// agree.
std::vector<TSampleFile> SampleFiles() {
  const std::string excludes = Embedded(sample_excludes, sample_excludes_size);
  const std::string database = Embedded(sample_database, sample_database_size);
  return {{"registry.reg", Embedded(sample_registry, sample_registry_size)},
          {"files.txt", Embedded(sample_files, sample_files_size)},
          {"profile.json", Embedded(sample_profile, sample_profile_size)},
          {"excludes.txt", excludes},
          {"excludes.bin", engine::PackResource(excludes)},
          {"database.xml", database},
          {"database.bin", engine::PackResource(database)}};
}

TSampleResources::TSampleResources() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp replaces the six X characters in place, so the string
  // must be writable, and afterwards it is the name of the folder that was made.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/regsweep-sample-XXXXXX";
  if (!::mkdtemp(pattern.data())) throw EInputError(pattern, 0, "cannot make a temporary folder");
  FDir = pattern;
  // Only the names ending in .bin are written, which are the two files that Excludes() and
  // Database() point at. The size test keeps the subtraction from wrapping around on a short name.
  for (const auto& f : SampleFiles())
    if (std::string(f.Name).size() > 4 && std::string(f.Name).substr(std::string(f.Name).size() - 4) == ".bin")
      WriteHostFile(FDir + "/" + f.Name, f.Content);
}

// rmdir removes only an empty folder, so both files go first. A further .bin entry in
// SampleFiles() would have to be removed here as well, or the folder would stay.
TSampleResources::~TSampleResources() {
  std::remove(Excludes().c_str());
  std::remove(Database().c_str());
  ::rmdir(FDir.c_str());
}

}  // namespace cli
