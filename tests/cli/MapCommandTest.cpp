// regsweep map: the figures and the picture of a disk image whose files were written in known pieces, and
// images that cannot be mapped ending the command with status 2 naming them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "controls/MapPanel.h"
#include "inputs/hives/HiveTestData.h"
#include "inputs/image/FragmentedVolume.h"
#include "inputs/image/NtfsInfo.h"
#include "inputs/image/NtfsTestImage.h"
#include "inputs/image/WindowsTreeData.h"
#include "platform/io/HostFiles.h"
#include "tests/badinput/Command.h"
#include "ui/drawing/Bitmap.h"
#include "ui/drawing/PngCodec.h"

namespace {

namespace fs = std::filesystem;
using badinput::Regsweep;

// The panel's layout: a 3-pixel border, 9-pixel cells.
constexpr int kBorder = 3, kCell = 9;

// Each test starts from a newly written volume and a partitioned disk image made from it. Both are
// kept: the command is run on either, while ntfsinfo is given the bare volume as a second opinion
// on the figures.
class MapCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip returns from SetUp before any image is built, and the test body then does not run.
    if (!imagetest::ImageToolsFound()) GTEST_SKIP() << "mkntfs or sfdisk not installed";
    if (!imagetest::NtfsInfoFound()) GTEST_SKIP() << "ntfsinfo not installed";
    scratch = hivetest::ScratchDirectory("map-command");
    volume = scratch + "/windows.vol";
    disk = scratch + "/disk.img";
    // The last argument has to match the one given to FragmentedVolumeFiles and
    // FragmentedVolumeFolders below, or the expected counts describe a different volume.
    ASSERT_TRUE(imagetest::WriteFragmentedVolume(volume, imagetest::kTestVolumeSize, true));
    ASSERT_TRUE(imagetest::WriteWindowsDisk(volume, disk));
  }
  std::string scratch, volume, disk;
};

// Turns a path as the command prints it into the form passed to ntfsinfo: \Data\three.bin becomes
// /Data/three.bin.
std::string Slashed(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

}  // namespace

// Holds the report against three things: the layout the volume was written with, what ntfsinfo
// reads from it, and sums that must agree within the report itself.
TEST_F(MapCommand, JsonFiguresAndPiecesAreTheVolumes) {
  const auto r = Regsweep({"map", "--image", disk, "--format", "json"});
  // Stops here on failure, since parsing output that is not JSON would throw and hide the
  // command's message.
  ASSERT_EQ(r.Status, 0) << r.Output.substr(0, 2000);
  const auto doc = nlohmann::json::parse(r.Output);
  // The image was given without a partition, so the report has to say which one was chosen.
  EXPECT_EQ(doc.at("volume"), disk + "@2");
  EXPECT_EQ(doc.at("clusterSize"), imagetest::kFragmentedCluster);
  EXPECT_EQ(doc.at("freeClusters"), imagetest::NtfsInfoFreeClusters(volume));
  EXPECT_EQ(doc.at("usedClusters").get<int64_t>() + doc.at("freeClusters").get<int64_t>(),
            doc.at("clusters").get<int64_t>());
  // The kinds divide the volume: a cluster counted under two kinds, or under none, would put this
  // sum off the total.
  int64_t byKind = 0;
  for (const auto& [kind, clusters] : doc.at("kinds").items()) byKind += clusters.get<int64_t>();
  EXPECT_EQ(byKind, doc.at("clusters").get<int64_t>());
  // Clusters of the MFT zone are free too but are listed as a kind of their own, so both kinds
  // together make up the free count.
  EXPECT_EQ(doc.at("kinds").at("free").get<int64_t>() + doc.at("kinds").at("mftZone").get<int64_t>(),
            doc.at("freeClusters").get<int64_t>());
  EXPECT_EQ(doc.at("files"), imagetest::FragmentedVolumeFiles(true));
  EXPECT_EQ(doc.at("folders"), imagetest::FragmentedVolumeFolders(true));
  EXPECT_EQ(doc.at("fragmentedFiles"), 3);
  // The share is a percentage: 3 fragmented files * 100 / files, so 9 files give 33.3.
  EXPECT_DOUBLE_EQ(doc.at("fragmentedShare").get<double>(), 300.0 / imagetest::FragmentedVolumeFiles(true));
  EXPECT_EQ(doc.at("fragments"), imagetest::kFragmentedVolumePieces);
  EXPECT_FALSE(doc.contains("picture")) << "no --out, no picture";

  const auto& most = doc.at("mostFragmented");
  ASSERT_EQ(most.size(), std::size(imagetest::kFragmentedFiles));
  // Files are compared by position, so the table must stand in the order the command lists them,
  // with the three pieces of \Data\three.bin ahead of the two of \two.bin.
  for (size_t i = 0; i < most.size(); ++i) {
    const auto& expected = imagetest::kFragmentedFiles[i];
    EXPECT_EQ(most[i].at("path"), expected.Path);
    EXPECT_EQ(most[i].at("fragments"), expected.Pieces.size());
    EXPECT_EQ(most[i].at("size"), expected.Clusters * imagetest::kFragmentedCluster);
    const auto runs = imagetest::NtfsInfoRuns(volume, Slashed(expected.Path));
    // Both lengths are asserted before the loop below, which indexes the two lists with the same
    // p.
    ASSERT_EQ(most[i].at("pieces").size(), expected.Pieces.size()) << expected.Path;
    ASSERT_EQ(runs.size(), expected.Pieces.size()) << expected.Path;
    for (size_t p = 0; p < runs.size(); ++p) {
      // The table gives positions relative to a base that depends on the volume's size; the report
      // and ntfsinfo give them from the start of the volume.
      const int64_t lcn = imagetest::FragmentedBase(imagetest::kTestVolumeSize) + expected.Pieces[p].Lcn;
      EXPECT_EQ(most[i].at("pieces")[p].at("cluster"), lcn) << expected.Path;
      EXPECT_EQ(most[i].at("pieces")[p].at("clusters"), expected.Pieces[p].Length) << expected.Path;
      EXPECT_EQ(runs[p], (platform::TNtfsRun{lcn, expected.Pieces[p].Length})) << expected.Path << ": ntfsinfo";
    }
  }
  // --top cuts the list, not the figures.
  const auto top = Regsweep({"map", "--image", disk, "--format", "json", "--top", "1"});
  ASSERT_EQ(top.Status, 0) << top.Output.substr(0, 2000);
  const auto one = nlohmann::json::parse(top.Output);
  ASSERT_EQ(one.at("mostFragmented").size(), 1u);
  EXPECT_EQ(one.at("mostFragmented")[0].at("path"), imagetest::kFragmentedFiles[0].Path);
  EXPECT_EQ(one.at("fragmentedFiles"), 3);
}

TEST_F(MapCommand, PictureShowsTheFragmentedColourExactlyWhereThePiecesAre) {
  struct TSize {
    int Width, Height;
  };
  // Two sizes give different grids, so a cell stands for a different number of clusters in each:
  // 500 pixels across hold (500 - 6) / 9 = 54 columns, 200 hold 21.
  for (const TSize size : {TSize{500, 300}, TSize{200, 100}}) {
    const std::string png = scratch + "/map-" + std::to_string(size.Width) + ".png";
    const auto r = Regsweep({"map", "--image", volume, "--out", png, "--format", "json", "--width",
                             std::to_string(size.Width), "--height", std::to_string(size.Height)});
    ASSERT_EQ(r.Status, 0) << r.Output.substr(0, 2000);
    const auto doc = nlohmann::json::parse(r.Output);
    const auto picture = platform::DecodePng(platform::ReadHostFile(png), png);
    ASSERT_EQ(doc.at("picture").at("file"), png);
    ASSERT_EQ(picture.Width, doc.at("picture").at("width").get<int>());
    ASSERT_EQ(picture.Height, doc.at("picture").at("height").get<int>());
    const int columns = (picture.Width - 2 * kBorder) / kCell;
    const int64_t cells = doc.at("picture").at("cells"), clusters = doc.at("clusters");
    ASSERT_GT(columns, 0);
    // The map is made of full rows, which makes cells / columns below an exact row count.
    ASSERT_EQ(cells % columns, 0);
    ASSERT_GT(picture.Height, kBorder * 2 + cells / columns * kCell) << "the legend goes below the map";

    // Which cells hold a cluster of a fragmented file, from the pieces the command listed.
    std::vector<bool> fragmented(static_cast<size_t>(cells), false);
    // One fragmented cluster marks its whole cell. The first guess for k is rounded down and may
    // miss by one, hence the two corrections: with 10 clusters in 4 cells, cluster 2 gives 2 * 4 /
    // 10 = 0, but cell 1 starts at 1 * 10 / 4 = 2, so k moves to 1.
    for (const auto& f : doc.at("mostFragmented"))
      for (const auto& p : f.at("pieces"))
        for (int64_t lcn = p.at("cluster"); lcn < p.at("cluster").get<int64_t>() + p.at("clusters").get<int64_t>();
             ++lcn) {
          // Cell k covers clusters k * clusters / cells up to (k + 1) * clusters / cells.
          int64_t k = lcn * cells / clusters;
          while ((k + 1) * clusters / cells <= lcn) ++k;
          while (k * clusters / cells > lcn) --k;
          fragmented[static_cast<size_t>(k)] = true;
        }
    // Painted cells fade by the panel's GeneralFuzzy (10) towards the free-space colour.
    controls::TRectColor colours;
    const platform::TColor shown =
        controls::TMapPanel::GetFuzzyColor(colours.FragmentedFiles(), colours.EmptyDiskSpace(), 10);
    int found = 0;
    for (int64_t k = 0; k < cells; ++k) {
      // Samples the middle of the cell, clear of its edges: with 54 columns, cell 55 is column 1
      // of row 1, read at x = y = 3 + 9 + 4 = 16.
      const int x = kBorder + static_cast<int>(k % columns) * kCell + kCell / 2;
      const int y = kBorder + static_cast<int>(k / columns) * kCell + kCell / 2;
      const platform::TColor pixel = platform::PixelToColor(picture.Pixels[static_cast<size_t>(y) * picture.Width + x]);
      // Checked both ways: a marked cell must have the colour, and an unmarked one must not.
      EXPECT_EQ(pixel == shown, fragmented[static_cast<size_t>(k)]) << size.Width << ": cell " << k;
      found += fragmented[static_cast<size_t>(k)];
    }
    // Without this, a map with no marked cell and no such colour would pass.
    EXPECT_GT(found, 0);
  }
}

TEST_F(MapCommand, TextNamesTheFiguresAndWritesNoPictureUnasked) {
  const auto r = Regsweep({"map", "--image", disk});
  ASSERT_EQ(r.Status, 0) << r.Output.substr(0, 2000);
  // Most entries run to the line's end, so a longer number cannot match; the free line stops at
  // the bracket, leaving its percentage unchecked.
  for (const std::string& line :
       {"volume            " + disk + "@2\n", std::string("cluster size      4096 bytes\n"),
        "free              " + std::to_string(imagetest::NtfsInfoFreeClusters(volume)) + " clusters (",
        std::string("fragmented files  3 (33.3 % of the files)\n"), std::string("fragments         12\n"),
        std::string("  3  98304  \\Data\\three.bin\n"), std::string("  2  65536  \\two.bin\n")})
    EXPECT_NE(r.Output.find(line), std::string::npos) << line << "\n" << r.Output;
  EXPECT_EQ(r.Output.find("picture"), std::string::npos);
  for (const auto& entry : fs::directory_iterator(scratch)) EXPECT_NE(entry.path().extension(), ".png") << entry.path();
}

TEST_F(MapCommand, UnusableImagesEndWithStatusTwoNamingThem) {
  const std::string random = scratch + "/random.img";
  {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 gen(30);
    std::ofstream out(random, std::ios::binary);
    for (int i = 0; i < (4 << 20); ++i) out.put(static_cast<char>(gen()));
  }
  const std::string cut = scratch + "/cut.vol";
  fs::copy_file(volume, cut);
  // Keeps the boot sector at the start but ends the file at 8 MiB.
  fs::resize_file(cut, 8 << 20);
  const std::string zeros = scratch + "/zeros.img";
  platform::WriteHostFile(zeros, std::string(1 << 20, '\0'));
  const std::string png = scratch + "/never.png";
  // The Windows volume is partition 2 of the disk, so @1 and @3 both miss it.
  for (const std::string& image :
       {random, cut, cut + "@0", zeros + "@0", disk + "@1", disk + "@3", scratch + "/missing.img"}) {
    const auto r = Regsweep({"map", "--image", image, "--out", png});
    EXPECT_EQ(r.Status, 2) << image << ": " << r.Output.substr(0, 500);
    // The message must repeat the image as it was typed, with its @ suffix.
    EXPECT_NE(r.Output.find("regsweep: " + image), std::string::npos) << image << ": " << r.Output.substr(0, 500);
    EXPECT_FALSE(fs::exists(png)) << image;
  }
}

// The picture never replaces the image it maps, under any name of it.
TEST_F(MapCommand, APictureNamingTheImageIsRefusedAndTheImageKept) {
  // The hard link is the hardest name to recognise: it resolves to a path of its own, and shares
  // just the file's identity with the image.
  const std::string link = scratch + "/link.img", hard = scratch + "/hard.img";
  fs::create_symlink(disk, link);
  fs::create_hard_link(disk, hard);
  const std::string before = platform::ReadHostFile(disk);
  for (const std::string& out : {disk, link, hard, scratch + "/./disk.img"}) {
    const auto r = Regsweep({"map", "--image", disk, "--out", out});
    EXPECT_EQ(r.Status, 2) << out << ": " << r.Output.substr(0, 500);
    // The message names the picture's path as given, not the image's.
    EXPECT_NE(r.Output.find("regsweep: " + out + ": "), std::string::npos) << r.Output.substr(0, 500);
    // Compared inside EXPECT_TRUE so that a failure does not print two whole disk images.
    EXPECT_TRUE(platform::ReadHostFile(disk) == before) << out;
  }
}
