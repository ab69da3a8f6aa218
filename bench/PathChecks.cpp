// Speed of IsValidPath, the check every category runs on the paths it finds: 1,000,000 path texts as the
// registry holds them (quoted, with arguments, icon indexes, variables, rundll32 lines, bare names), about
// half present, against a tree of 100,000 files.
//   path_checks [CALLS [FILES]]   prints calls per second
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/RegistryScan.h"
#include "inputs/manifest/FileManifest.h"
#include "inputs/profile/ProfileJson.h"
#include "platform/Machine.h"
#include "platform/system/SystemProfile.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInfoEx.h"

namespace {

constexpr const char* kVendors[] = {"Contoso",  "Fabrikam",  "Northwind", "Litware",
                                    "Tailspin", "Woodgrove", "Proseware", "Wingtip"};
constexpr const char* kFolders[] = {"bin", "lib", "plugins", "x64", "resources", "codecs"};
constexpr const char* kExtensions[] = {".exe", ".dll", ".ocx", ".sys", ".cpl", ".chm"};

// Judges paths with a run's system information, as a category check does, without running a scan.
class TPathScan : public engine::TRegistryScan {
 public:
  explicit TPathScan(sysinfo::TSystemInfoEx* info) {
    FSystemInfo = info;
    FRegistry = std::make_unique<sysinfo::TRegistryEx>(info->RegAccess(), info->IsWin64());
  }
};

template <size_t N>
const char* Pick(std::mt19937_64& rng, const char* const (&list)[N]) {
  return list[rng() % N];
}

std::string FileName(std::mt19937_64& rng, uint64_t i) {
  return std::string(Pick(rng, kVendors)) + "App" + std::to_string(i % 5000) + "\\" + Pick(rng, kFolders) + "\\mod" +
         std::to_string(i) + Pick(rng, kExtensions);
}

}  // namespace

int main(int argc, char** argv) {
  const uint64_t calls = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  const uint64_t files = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 100000;
  platform::TMachine machine;
  platform::TScopedMachine scope(machine);
  machine.ApplyProfile(platform::DefaultSystemProfile());

  std::mt19937_64 rng(20240601);
  std::vector<std::string> present;
  std::string manifest = "C:\\Windows\\notepad.exe\nC:\\Windows\\System32\\rundll32.exe\n";
  for (uint64_t i = 0; i < files; ++i) {
    std::string path = (i % 4 == 0 ? "C:\\Windows\\System32\\" : "C:\\Program Files\\") + FileName(rng, i);
    manifest += path + "\n";
    present.push_back(std::move(path));
  }
  LoadFileManifest(machine.Files, manifest, "path check files");

  // Half the texts name a file of the tree, half a file that is gone, in the forms the registry stores.
  std::vector<std::string> texts;
  texts.reserve(calls);
  for (uint64_t i = 0; i < calls; ++i) {
    const bool gone = rng() % 2;
    std::string path = gone ? "C:\\Program Files\\" + FileName(rng, files + i) : present[rng() % present.size()];
    switch (rng() % 6) {
      case 0:
        texts.push_back(path);
        break;
      case 1:
        texts.push_back("\"" + path + "\" /background");
        break;
      case 2:
        texts.push_back(path + ",0");
        break;
      case 3:
        texts.push_back("rundll32.exe \"" + path + "\",Start");
        break;
      case 4: {
        const std::string sys = "C:\\Windows\\System32\\";
        texts.push_back(path.rfind(sys, 0) == 0 ? "%SystemRoot%\\System32\\" + path.substr(sys.size()) : path);
        break;
      }
      default:
        texts.push_back(gone ? "missing" + std::to_string(i) + ".exe" : "notepad.exe");
        break;
    }
  }

  sysinfo::TSystemInfoEx info;
  TPathScan scan(&info);
  uint64_t valid = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const auto& t : texts) valid += scan.IsValidPath(t, false, engine::TCheckMode::Full) ? 1 : 0;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.0f calls per second (%zu calls, %llu valid, %llu files, %.3f s)\n",
              static_cast<double>(texts.size()) / seconds, texts.size(), static_cast<unsigned long long>(valid),
              static_cast<unsigned long long>(files), seconds);
  return 0;
}
