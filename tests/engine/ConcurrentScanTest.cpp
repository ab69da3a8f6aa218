// Two scans at once on two threads, each on a machine of its own, as a host that scans two registries side by
// side does: each finds what it finds alone, and leaves its thread's redirection as it found it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/ScanHarness.h"
#include "platform/files/FileSystem.h"

using namespace engine;
using namespace testing_support;

namespace {

constexpr int kPrograms = 300;

// Startup programs in the system folder, each tested with redirection off when the plain test misses it.
std::string RunKey() {
  std::string reg = "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\n";
  for (int i = 0; i < kPrograms; ++i)
    reg += "\"p" + std::to_string(i) + "\"=\"C:\\\\Windows\\\\System32\\\\p" + std::to_string(i) + ".exe\"\n";
  return reg;
}

// Which programs are in the 32-bit system folder and which in the native one: a machine of each side
// holds different ones, so that a scan judged on the other's machine, or with the other's redirection,
// finds other programs missing.
std::string Files(int side) {
  std::string files;
  for (int i = 0; i < kPrograms; ++i) {
    const int k = (i + side) % 3;
    if (k == 0) files += "C:\\Windows\\SysWOW64\\p" + std::to_string(i) + ".exe\n";
    if (k == 1) files += "C:\\Windows\\System32\\p" + std::to_string(i) + ".exe\n";
  }
  return files;
}

// The side's scan on its own machine, its host having switched its thread's redirection off on side 0.
std::vector<std::string> ScanSide(int side, int runs, bool& redirectionKept) {
  TTestMachine machine(RunKey(), Files(side));
  const bool hostRedirection = side != 0;
  platform::TFileSystem::SetThreadRedirectionEnabled(hostRedirection);
  std::vector<std::string> missing;
  redirectionKept = true;
  for (int run = 0; run < runs; ++run) {
    std::vector<std::string> found;
    for (const auto& f : RunScan({stStartupPrograms}).Found()) found.push_back(f.Value());
    if (run == 0) missing = found;
    if (found != missing) missing = {"run " + std::to_string(run) + " differs"};
    redirectionKept = redirectionKept && platform::TFileSystem::ThreadRedirectionEnabled() == hostRedirection;
  }
  platform::TFileSystem::SetThreadRedirectionEnabled(true);
  return missing;
}

}  // namespace

TEST(ConcurrentScans, EachThreadScansItsOwnMachineWithItsOwnRedirection) {
  bool keptAlone[2] = {false, false};
  const std::vector<std::string> alone[2] = {ScanSide(0, 1, keptAlone[0]), ScanSide(1, 1, keptAlone[1])};
  EXPECT_TRUE(keptAlone[0] && keptAlone[1]);
  // Side 0 misses what its files do not hold in the folder it looks in, side 1 finds the 32-bit ones too.
  EXPECT_EQ(alone[0].size(), 2u * kPrograms / 3);
  EXPECT_EQ(alone[1].size(), kPrograms / 3u);
  EXPECT_NE(alone[0], alone[1]);

  std::vector<std::string> together[2];
  bool keptTogether[2] = {false, false};
  std::vector<std::thread> threads;
  for (int side = 0; side < 2; ++side)
    threads.emplace_back([&, side] { together[side] = ScanSide(side, 20, keptTogether[side]); });
  for (auto& t : threads) t.join();
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    EXPECT_EQ(together[side], alone[side]);
    EXPECT_TRUE(keptTogether[side]);
  }
}
