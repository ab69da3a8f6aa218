// Host file existence: regular files only, so a folder or a missing name never counts as a file to read.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/io/HostFiles.h"

namespace {
namespace fs = std::filesystem;

TEST(HostFiles, ExistsOnlyForRegularFiles) {
  const fs::path dir = fs::path(REGSWEEP_BINARY_DIR) / "host-files-test";
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  platform::WriteHostFile((dir / "file.txt").string(), "x");

  EXPECT_TRUE(platform::HostFileExists((dir / "file.txt").string()));
  EXPECT_FALSE(platform::HostFileExists((dir / "missing.txt").string()));
  EXPECT_FALSE(platform::HostFileExists((dir / "folder").string()));
  EXPECT_FALSE(platform::HostFileExists(""));
  fs::remove_all(dir);
}
}  // namespace
