// Restart with glibc's malloc huge-page tunable, which can only be given through the environment at start.
#include "cli/HugePages.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace cli {

namespace {
constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePages = "glibc.malloc.hugetlb";
}  // namespace

void RestartWithHugePages(char** argv) {
  if (std::getenv("REGSWEEP_SMALL_PAGES")) return;
  const char* set = std::getenv(kTunables);
  std::string tunables = set ? set : "";
  if (tunables.find(kHugePages) != std::string::npos) return;
  // 1: madvise-backed huge pages, which the kernel grants where it allows them and ignores elsewhere.
  tunables += (tunables.empty() ? "" : ":") + std::string(kHugePages) + "=1";
  if (::setenv(kTunables, tunables.c_str(), 1) != 0) return;
  ::execv("/proc/self/exe", argv);
  // Not restarted (no /proc, say): go on as we are, without the setting in our children's environment.
  if (set)
    ::setenv(kTunables, set, 1);
  else
    ::unsetenv(kTunables);
}

}  // namespace cli
