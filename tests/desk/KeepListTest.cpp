// The exclusion entry of a finding, and adding it to the packed list without losing the old one.
#include <gtest/gtest.h>

#include <filesystem>

#include "desk/KeepList.h"
#include "engine/ResourceFile.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "platform/io/MemoryStream.h"

namespace desk_tests {
namespace {

// Checks how a finding becomes a single exclusion line and how such lines are added to a packed
// file. The entry cases run a table through KeepEntry, while the file cases call
// AddToExclusionList and read the result back by unpacking it.
cli::TFindingFields Finding(std::string key, std::string value, std::string data) {
  cli::TFindingFields f;
  f.Root = "HKEY_LOCAL_MACHINE";
  f.Key = std::move(key);
  f.Value = std::move(value);
  f.Data = std::move(data);
  return f;
}

// Root and key are followed by value and data, each after a backslash, so empty ones leave two
// backslashes at the end. Two slashes or a line break in the data cut the entry there, and
// trailing spaces go. A double slash or a tab inside the key gives no entry at all.
TEST(KeepEntryTest, TheFullNameCutBeforeWhatALineCannotHold) {
  const struct {
    const char* Key;
    const char* Value;
    const char* Data;
    const char* Entry;
  } kCases[] = {
      {"\\SOFTWARE\\A", "Path", "C:\\x.exe", "HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\Path\\C:\\x.exe"},
      {"\\SOFTWARE\\A", "", "", "HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\\\"},
      {"\\SOFTWARE\\A", "Url", "http://host/x", "HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\Url\\http:"},
      {"\\SOFTWARE\\A", "Two", "line\r\nnext", "HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\Two\\line"},
      {"\\SOFTWARE\\A", "Pad", "x   ", "HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\Pad\\x"},
      {"\\SOFTWARE\\A//B", "V", "", ""},
      {"\\SOFTWARE\\A\tB", "V", "", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(desk::KeepEntry(Finding(c.Key, c.Value, c.Data)), c.Entry) << c.Key << c.Data;
}

class ExclusionListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side off each other's file, and the
    // removal below makes sure a test starts with no list.
    FFile = (std::filesystem::temp_directory_path() / ("keep-" + std::to_string(::getpid()) + ".bin")).string();
    std::filesystem::remove(FFile);
  }
  void TearDown() override { std::filesystem::remove(FFile); }
  std::string Text() {
    platform::TMemoryStream out;
    engine::UnpackResourceFile(FFile, nullptr, engine::kDefaultMaxInflatedSize, out);
    return out.Bytes();
  }
  std::string FFile;
};

TEST_F(ExclusionListTest, MadeWhenMissingThenAddedTo) {
  desk::AddToExclusionList(FFile, "HKEY_A\\one");
  EXPECT_EQ(Text(), "HKEY_A\\one\r\n");
  desk::AddToExclusionList(FFile, "HKEY_A\\two");
  EXPECT_EQ(Text(), "HKEY_A\\one\r\nHKEY_A\\two\r\n");
  // A list whose last line has no ending gets one before the new entry.
  platform::WriteHostFile(FFile, engine::PackResource("; mine\r\nHKEY_B"));
  desk::AddToExclusionList(FFile, "HKEY_C");
  EXPECT_EQ(Text(), "; mine\r\nHKEY_B\r\nHKEY_C\r\n");
}

TEST_F(ExclusionListTest, AListThatDoesNotUnpackIsNamedAndLeftWhole) {
  // The length is passed because the text begins with null bytes, which would otherwise end it at
  // once.
  const std::string damaged = std::string("\0\0", 2) + "not a zlib stream";
  platform::WriteHostFile(FFile, damaged);
  try {
    desk::AddToExclusionList(FFile, "HKEY_A");
    FAIL() << "no error";
  } catch (const platform::EInputError& e) {
    EXPECT_NE(std::string(e.what()).find(FFile), std::string::npos) << e.what();
  }
  // Comparing the raw bytes shows that the failed add wrote nothing.
  EXPECT_EQ(platform::ReadHostFile(FFile), damaged);
}

}  // namespace
}  // namespace desk_tests
