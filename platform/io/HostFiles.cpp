// Host file access: whole-file reads and replace-by-rename writes.
#include "platform/io/HostFiles.h"

#include <cerrno>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Exception.h"

namespace platform {

namespace {
THostWriteHook& Hook() {
  static THostWriteHook hook;
  return hook;
}

bool WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

void SetHostWriteHook(THostWriteHook hook) { Hook() = std::move(hook); }

std::string ReadHostFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EInputError(path, 0, std::strerror(errno));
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
      const int err = errno;
      ::close(fd);
      throw EInputError(path, 0, std::strerror(err));
    }
    if (n == 0) break;
    size += static_cast<size_t>(n);
  }
  ::close(fd);
  data.resize(size);
  return data;
}

bool HostFileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

void MakeHostDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) throw EInputError(path, 0, "cannot make the folder: " + ec.message());
  if (!std::filesystem::is_directory(path)) throw EInputError(path, 0, "not a folder");
}

void WriteHostFile(const std::string& path, std::string_view data) {
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw EInputError(path, 0, std::string("cannot create: ") + std::strerror(errno));
  const bool written = Hook() ? Hook()(path, data) && WriteAll(fd, data) : WriteAll(fd, data);
  const int writeErr = errno;
  const bool synced = written && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || !synced) {
    ::unlink(temp.c_str());
    throw EInputError(path, 0, std::string("write failed: ") + (written ? "cannot flush" : std::strerror(writeErr)));
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    throw EInputError(path, 0, std::string("cannot replace: ") + std::strerror(err));
  }
}

}  // namespace platform
