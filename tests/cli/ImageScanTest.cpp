// The command through --image: the scan of a disk image equals the scan of the same tree through --windows,
// and images that cannot be used end the command with status 2 naming them.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "inputs/hives/HiveTestData.h"
#include "inputs/image/NtfsTestImage.h"
#include "inputs/image/WindowsTreeData.h"
#include "tests/badinput/Command.h"

namespace {

using badinput::Regsweep;

class ImageScan : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!imagetest::ImageToolsFound()) GTEST_SKIP() << "mkntfs or sfdisk not installed";
    tree = imagetest::WriteWindowsTree("image-scan-tree");
    if (tree.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
    scratch = hivetest::ScratchDirectory("image-scan");
    ASSERT_TRUE(imagetest::WriteWindowsVolume(tree, scratch + "/windows.vol"));
    disk = scratch + "/disk.img";
    ASSERT_TRUE(imagetest::WriteWindowsDisk(scratch + "/windows.vol", disk));
  }
  std::string tree, scratch, disk;
};

// The findings alone: the inputs and hive names say where they came from, which is meant to differ.
nlohmann::json Findings(const std::string& report) {
  const auto doc = nlohmann::json::parse(report);
  return doc.at("categories");
}

}  // namespace

TEST_F(ImageScan, ScanOfTheImageEqualsScanOfTheFolder) {
  const auto folder = Regsweep({"scan", "--no-progress", "--format", "json", "--windows", tree, "--user", "bob"});
  const auto image = Regsweep({"scan", "--no-progress", "--format", "json", "--image", disk, "--user", "bob"});
  ASSERT_TRUE(folder.Status == 0 || folder.Status == 1) << folder.Output.substr(0, 2000);
  ASSERT_EQ(image.Status, folder.Status) << image.Output.substr(0, 2000);
  const auto expected = Findings(folder.Output), got = Findings(image.Output);
  EXPECT_EQ(got, expected);
  // The file checks were made on the volume: a file reached through the junction is there, a missing one is not.
  EXPECT_EQ(image.Output.find("Bob\\\\Desktop\\\\readme.txt"), std::string::npos);
  EXPECT_NE(image.Output.find("Bob\\\\Desktop\\\\gone.txt"), std::string::npos);
  const auto inputs = nlohmann::json::parse(image.Output).at("inputs");
  EXPECT_EQ(inputs.at(0).at("kind"), "image");
}

TEST_F(ImageScan, UnusableImagesEndWithStatusTwoNamingThem) {
  const std::string empty = scratch + "/empty.vol";
  ASSERT_TRUE(imagetest::MakeVolume(empty, 16 << 20));
  for (const std::string& image : {empty, disk + "@3", scratch + "/missing.img"}) {
    for (const char* command : {"scan", "dump", "export"}) {
      std::vector<std::string> args = {command, "--image", image};
      if (std::string(command) == "export") args.insert(args.end(), {"--key", "Software"});
      const auto r = Regsweep(args);
      EXPECT_EQ(r.Status, 2) << command << " " << image << ": " << r.Output.substr(0, 500);
      EXPECT_NE(r.Output.find(image), std::string::npos) << command << ": " << r.Output.substr(0, 500);
    }
  }
}
