// The files-and-folders walk over a generated machine registry: keys per second and peak memory.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/RegistryScan.h"
#include "inputs/profile/ProfileJson.h"
#include "platform/Machine.h"
#include "platform/registry/RegData.h"
#include "platform/system/SystemProfile.h"
#include "sysinfo/SystemInfoEx.h"

namespace {

// Vendors, products and versions down to 200,000 keys under HKLM\SOFTWARE, three string values each,
// half of which name files that exist.
void Build(platform::TMachine& m, int keys) {
  m.ApplyProfile(platform::DefaultSystemProfile());
  platform::TRegKeyNode* software = m.Registry.CreateFullName("HKEY_LOCAL_MACHINE\\SOFTWARE");
  int made = 0;
  // A full vendor takes 201 keys: itself, 20 products and 9 settings keys under each. For 200,000
  // keys that makes 995 full vendors (199,995 keys), then one vendor, one product and three
  // settings keys; the tests against keys in all three loops stop the count exactly there.
  for (int v = 0; made < keys; ++v) {
    platform::TRegKeyNode* vendor = software->AddSubkey("Vendor" + std::to_string(v));
    ++made;
    for (int p = 0; p < 20 && made < keys; ++p) {
      platform::TRegKeyNode* product = vendor->AddSubkey("Product " + std::to_string(p));
      ++made;
      for (int k = 0; k < 9 && made < keys; ++k, ++made) {
        platform::TRegKeyNode* key = product->AddSubkey("Settings" + std::to_string(k));
        const std::string dir = "C:\\Program Files\\Vendor" + std::to_string(v) + "\\Product " + std::to_string(p);
        const std::string file = dir + "\\module" + std::to_string(k) + ".dll";
        // k runs from 0 to 8, so five files of a full product exist and four are missing.
        if (k % 2 == 0) m.Files.AddFile(file);
        key->SetValue("Path", platform::REG_SZ, platform::StringRegData(file));
        key->SetValue("Folder", platform::REG_SZ, platform::StringRegData(dir));
        key->SetValue("Name", platform::REG_SZ, platform::StringRegData("Product " + std::to_string(p)));
      }
    }
  }
}

// Takes the process's peak resident memory from the VmHWM line; stol skips the blanks after the
// colon and stops before the unit. The peak includes building the machine, not just the walk.
// Gives 0 where there is no such line.
long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void BM_FilesAndFoldersWalk(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  platform::TMachine machine;
  platform::TScopedMachine scope(machine);
  Build(machine, keys);
  sysinfo::TSystemInfoEx info;
  engine::TScanResources resources;
  engine::TRegistryScan scanner;
  int64_t found = 0;
  scanner.OnScanFound = [&](engine::TRegistryScan*, engine::TScanType, const engine::TFoundRec&, void*) { ++found; };
  for (auto _ : state) scanner.Scan({engine::stFilesAndFoldersHKLM}, &info, &resources);
  // The rate multiplies keys by the iterations before dividing by the time: 200,000 keys at half a
  // second a scan show as 400,000.
  state.counters["keys/s"] =
      benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsIterationInvariantRate);
  // found adds up over all iterations, so it is divided to give one scan's findings.
  state.counters["findings"] = static_cast<double>(found / state.iterations());
  state.counters["peak_MB"] = PeakKilobytes() / 1024.0;
}
BENCHMARK(BM_FilesAndFoldersWalk)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
