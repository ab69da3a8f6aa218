// A scratch folder for each command test, named by the test and the process: ctest runs the tests of one
// fixture side by side.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/io/HostFiles.h"

namespace cli_test {

class TCommandScratch : public ::testing::Test {
 protected:
  explicit TCommandScratch(const std::string& folder)
      : Dir(std::filesystem::path(REGSWEEP_BINARY_DIR) / folder /
            (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." +
             std::to_string(::getpid()))) {}
  void SetUp() override {
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  // Writes a file in the folder and gives its path.
  std::string File(const std::string& name, const std::string& content) {
    const std::string path = (Dir / name).string();
    platform::WriteHostFile(path, content);
    return path;
  }

  std::filesystem::path Dir;
};

}  // namespace cli_test
