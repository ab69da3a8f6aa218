// A scratch folder per test under the build tree, for the resource files the engine tests write.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/io/HostFiles.h"

namespace engine_tests {

class TScratchDir {
 public:
  TScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    FPath = std::filesystem::path(REGSWEEP_BINARY_DIR) / "test-files" /
            (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  ~TScratchDir() { std::filesystem::remove_all(FPath); }
  std::string File(std::string_view name) const { return (FPath / name).string(); }
  // Writes bytes to a file of the folder and returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    const std::string p = File(name);
    platform::WriteHostFile(p, bytes);
    return p;
  }

 private:
  std::filesystem::path FPath;
};

// A zlib stream made independently of the engine's packing, so the two check each other.
inline std::string ZlibStream(std::string_view content) {
  uLongf size = compressBound(static_cast<uLong>(content.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
           static_cast<uLong>(content.size()));
  out.resize(size);
  return out;
}

// The default resource-file form of content, with a header that must not matter.
inline std::string ResourceBytes(std::string_view content) { return "\xFF\xFE" + ZlibStream(content); }

}  // namespace engine_tests
