// Finding the program's own folder.
#include "desk/SkinPath.h"

#include <unistd.h>

#include <climits>

#include "platform/io/HostFiles.h"

namespace desk {

// Returns the running executable's path when the skin file lies beside it, and otherwise, also
// when the link cannot be read, a path in installedData.
std::string SkinPath(const std::string& installedData) {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) {
    // readlink adds no terminating zero, so the length comes from n.
    const std::string exe(buffer, static_cast<size_t>(n));
    const std::string folder = exe.substr(0, exe.find_last_of('/') + 1);
    if (platform::HostFileExists(folder + "Images/regsweep-desk.xml")) return exe;
  }
  return installedData + "/regsweep-desk";
}

}  // namespace desk
