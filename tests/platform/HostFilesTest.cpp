// Host file existence: regular files only, so a folder or a missing name never counts as a file to read.
// Whole-file reads give every byte of files of any size, and of a pipe, whose size is not known beforehand.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/Exception.h"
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

// Every byte value, over and over, to the given length.
std::string Bytes(size_t size) {
  std::string data(size, '\0');
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  return data;
}

TEST(HostFiles, ReadGivesEveryByteOfFilesAndPipes) {
  const fs::path dir = fs::path(REGSWEEP_BINARY_DIR) / "host-files-read-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const size_t size : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{300001}}) {
    const std::string path = (dir / ("file" + std::to_string(size))).string();
    std::ofstream(path, std::ios::binary) << Bytes(size);
    EXPECT_EQ(platform::ReadHostFile(path), Bytes(size)) << size;
    // Through a pipe the reader cannot know the length and must grow as it goes.
    const std::string pipe = (dir / ("pipe" + std::to_string(size))).string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << Bytes(size); });
    const std::string read = platform::ReadHostFile(pipe);
    writer.join();
    EXPECT_EQ(read, Bytes(size)) << "pipe " << size;
  }
  EXPECT_THROW(platform::ReadHostFile(dir.string()), platform::EInputError);
  EXPECT_THROW(platform::ReadHostFile((dir / "missing").string()), platform::EInputError);
  fs::remove_all(dir);
}
}  // namespace
