// Time and memory of mounting a hive and walking every key and value through the registry calls.
//   hive_mount_bench [HIVE [MOUNT]]   default: the shared SYSTEM hive at HKLM\SYSTEM
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "inputs/hives/BootLinks.h"
#include "inputs/hives/HiveFile.h"
#include "platform/Machine.h"
#include "platform/registry/RegApi.h"

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

// Resident and peak resident size of this process in kB, from /proc.
long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  // A matching line looks like "VmRSS:     5120 kB"; atol skips the blanks after the field name
  // and stops at the unit, giving 5120.
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::char_traits<char>::length(field));
  // Reached when the field is absent or the status file could not be opened.
  return -1;
}

struct TWalk {
  size_t Keys = 0, Values = 0, Bytes = 0;
};

// Depth first: the values of a key are read before its subkeys are entered. The starting key
// counts as well, and each level of depth holds its own buffers on the stack.
void Walk(HKEY key, TWalk& w) {
  ++w.Keys;
  std::string name;
  uint32_t type = 0;
  std::vector<uint8_t> data;
  for (uint32_t i = 0; RegEnumValueA(key, i, &name, &type) == ERROR_SUCCESS; ++i) {
    uint32_t len = 0;
    // Asks for the size alone, which sizes the buffer for the second call; len then holds the byte
    // count that is added up.
    RegQueryValueExA(key, name, &type, nullptr, &len);
    data.resize(len);
    RegQueryValueExA(key, name, &type, data.data(), &len);
    ++w.Values;
    w.Bytes += len;
  }
  char buf[512];
  for (uint32_t i = 0;; ++i) {
    // The length goes in as room and comes out as the name's length, so it has to be set again for
    // each subkey, or a short name would shrink the room for the next.
    uint32_t len = sizeof buf;
    if (RegEnumKeyExA(key, i, buf, &len) != ERROR_SUCCESS) break;
    HKEY sub = 0;
    // A subkey that does not open is left out of the counts, and the walk goes on with its
    // sibling.
    if (RegOpenKeyExA(key, std::string(buf, len), 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
    Walk(sub, w);
    RegCloseKey(sub);
  }
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Runs xz only while the unpacked file does not exist yet. A failed command gives an empty path,
// which main answers with exit code 2.
std::string DefaultHive() {
  const std::string out = std::string(REGSWEEP_BINARY_DIR) + "/bench-SYSTEM";
  struct stat st {};
  if (::stat(out.c_str(), &st) != 0) {
    const std::string cmd = "xz -dc '" REGSWEEP_SHARED_DATA "/hives/SYSTEM.xz' > '" + out + "'";
    if (std::system(cmd.c_str()) != 0) return {};
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string hive = argc > 1 ? argv[1] : DefaultHive();
  const std::string mount = argc > 2 ? argv[2] : "HKLM\\SYSTEM";
  struct stat st {};
  if (hive.empty() || ::stat(hive.c_str(), &st) != 0) {
    std::fprintf(stderr, "no hive file (give one, or put the shared data at %s)\n", REGSWEEP_SHARED_DATA);
    return 2;
  }
  const long rssBefore = StatusKb("VmRSS:");
  std::vector<double> mountMs, walkMs;
  long rssMounted = 0, peak = 0;
  double linkMs = 0;
  TWalk w;
  constexpr int kRuns = 7;
  for (int run = 0; run < kRuns; ++run) {
    // A new machine for each run, gone at the end of the round, so no mount meets the keys of the
    // run before.
    TMachine machine;
    TScopedMachine scope(machine);
    const auto t0 = Clock::now();
    MountHive(machine.Registry, mount, hive);
    const auto t1 = Clock::now();
    HKEY root = 0;
    // Without this the counts would add up over the seven runs.
    w = TWalk{};
    // "HKLM\SYSTEM" is opened as "SYSTEM"; the root is always HKEY_LOCAL_MACHINE, so MOUNT must
    // name a key below it.
    RegOpenKeyExA(HKEY_LOCAL_MACHINE, mount.substr(mount.find('\\') + 1), 0, KEY_READ, &root);
    Walk(root, w);
    RegCloseKey(root);
    const auto t2 = Clock::now();
    ApplyBootLinks(machine.Registry);
    const auto t3 = Clock::now();
    mountMs.push_back(Ms(t1 - t0));
    walkMs.push_back(Ms(t2 - t1));
    linkMs = std::max(linkMs, Ms(t3 - t2));
    // Memory is read in the first run only, while its machine is still alive and before freed
    // memory of earlier runs can blur the figure.
    if (run == 0) {
      rssMounted = StatusKb("VmRSS:");
      peak = StatusKb("VmHWM:");
    }
  }
  // Sorted, the seven times have the minimum at 0, the median at 3 and the maximum at 6.
  std::sort(mountMs.begin(), mountMs.end());
  std::sort(walkMs.begin(), walkMs.end());
  const double hiveMb = static_cast<double>(st.st_size) / 1048576.0;
  std::printf("hive %s: %.1f MB, %zu keys, %zu values, %zu data bytes walked\n", hive.c_str(), hiveMb, w.Keys, w.Values,
              w.Bytes);
  std::printf("mount: median %.1f ms (min %.1f, max %.1f) over %d runs\n", mountMs[kRuns / 2], mountMs[0],
              mountMs[kRuns - 1], kRuns);
  std::printf("walk of every key and value through the registry calls: median %.1f ms (min %.1f, max %.1f)\n",
              walkMs[kRuns / 2], walkMs[0], walkMs[kRuns - 1]);
  std::printf("boot links afterwards: at most %.2f ms\n", linkMs);
  std::printf("memory: resident +%.1f MB with the hive mounted (%.2fx the hive), peak resident %.1f MB\n",
              static_cast<double>(rssMounted - rssBefore) / 1024.0,
              static_cast<double>(rssMounted - rssBefore) / 1024.0 / hiveMb, static_cast<double>(peak) / 1024.0);
  return 0;
}
