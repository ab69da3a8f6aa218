// A fresh folder in the build tree for one file test, what it holds, and a way to run a step in a child
// process (for crashes and for a second process holding or taking a lock).
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace file_tests {

namespace fs = std::filesystem;

class TTestFolder {
 public:
  TTestFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    FPath = (fs::path(REGSWEEP_BINARY_DIR) / "file-tests" /
             (std::string(test->test_suite_name()) + "." + test->name() + "." + std::to_string(::getpid())))
                .string();
    fs::remove_all(FPath);
    fs::create_directories(FPath);
  }
  ~TTestFolder() {
    std::error_code ec;
    fs::permissions(FPath, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(FPath, ec);
  }
  const std::string& Path() const { return FPath; }
  std::string File(const std::string& name) const { return FPath + "/" + name; }
  // Writes in place (same inode), as another program editing the file would.
  std::string Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary | std::ios::trunc) << bytes;
    return File(name);
  }
  // The names in the folder (or one below it), sorted.
  std::set<std::string> Names(const std::string& sub = {}) const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(sub.empty() ? FPath : File(sub)))
      names.insert(e.path().filename().string());
    return names;
  }

 private:
  std::string FPath;
};

inline std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs body in a forked child and returns its exit status (-signal when a signal ended it). The child
// ends with _exit(body()), or 100 when body throws, and never returns into the test framework.
inline int RunInChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 100;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Whether the folder's file system keeps user extended attributes.
inline bool KeepsUserXattrs(const std::string& folder) {
  const std::string probe = folder + "/xattr-probe";
  std::ofstream(probe) << "";
  const bool ok = ::setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
  ::unlink(probe.c_str());
  return ok;
}

inline std::string Xattr(const std::string& path, const std::string& name) {
  char value[256];
  const ssize_t n = ::getxattr(path.c_str(), name.c_str(), value, sizeof value);
  return n < 0 ? "<none>" : std::string(value, static_cast<size_t>(n));
}

}  // namespace file_tests
