// Host file access: whole-file reads, and writes that replace a file whole or not at all.
#include "platform/io/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Exception.h"
#include "platform/io/FileReplace.h"
#include "platform/io/FileSeam.h"

namespace platform {

namespace {
THostWriteHook& Hook() {
  static THostWriteHook hook;
  return hook;
}
}  // namespace

void SetHostWriteHook(THostWriteHook hook) { Hook() = std::move(hook); }

std::string ReadOpenFile(int fd, const std::string& path) {
  // Read in place into a buffer of the size the file has now, so that a large file is neither copied
  // nor regrown; a file that grows meanwhile is read to its end all the same.
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  std::string data(sized ? static_cast<size_t>(st.st_size) + 1 : 65536, '\0');
  size_t size = 0;
  for (;;) {
    if (size == data.size()) data.resize(data.size() * 2);
    const ssize_t n = ::read(fd, data.data() + size, data.size() - size);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EInputError(path, 0, std::strerror(errno));
    }
    if (n == 0) break;
    size += static_cast<size_t>(n);
  }
  data.resize(size);
  return data;
}

std::string ReadHostFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EInputError(path, 0, std::strerror(errno));
  try {
    std::string data = ReadOpenFile(fd, path);
    ::close(fd);
    return data;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

bool HostFileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

void MakeHostDirectory(const std::string& path) {
  // Each missing folder from the top down, each through the seam.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string part = path.substr(0, end);
    struct stat st {};
    if (!part.empty() && ::stat(part.c_str(), &st) != 0 && seam::Mkdir(part, 0777) != 0 && errno != EEXIST)
      throw EInputError(path, 0, std::string("cannot make the folder: ") + std::strerror(errno));
    if (end == std::string::npos) break;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) throw EInputError(path, 0, "not a folder");
}

void WriteHostFile(const std::string& path, std::string_view data) {
  if (Hook() && !Hook()(path, data)) throw EInputError(path, 0, std::string("write failed: ") + std::strerror(EIO));
  ReplaceOrCreateFile(path, data);
}

}  // namespace platform
