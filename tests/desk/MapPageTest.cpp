// The window given a disk image: the toolbar switches to the volume's cluster map, which shows the figures the
// map command prints and the fragmented colour in exactly the cells that hold fragmented files.
#include <gtest/gtest.h>

#include <sstream>

#include "DeskFixture.h"
#include "cli/MapCommand.h"
#include "cli/VolumeMapPanel.h"
#include "controls/MapPanel.h"
#include "controls/QORButtons.h"
#include "desk/MapPage.h"
#include "inputs/image/FragmentedVolume.h"
#include "inputs/image/NtfsTestImage.h"
#include "ui/vcl/Application.h"

namespace desk_tests {
namespace {

using namespace platform;

// Compares the cluster map page with the lines the map command prints and with a cell pattern
// worked out here from the known pieces of the test volume's files. The fixture finds the toolbar
// button by its component name and toggles the page with it, and CommandLines runs the command in
// this process. Further tests cover an image that cannot be read and a window without an image.
constexpr int64_t kVolumeSize = 32 << 20;

class MapPageTest : public TDeskTest {
 protected:
  controls::TQORButton& MapButton() {
    auto* b = dynamic_cast<controls::TQORButton*>(FWindow->FindComponent("MapButton"));
    // The cast gives null for a missing component as well as for one of another type, and a
    // reference cannot stand for either.
    if (!b) throw std::runtime_error("no MapButton");
    return *b;
  }
  void Toggle() {
    ClickOn(MapButton());
    Application().ProcessMessages();
  }
};

std::vector<std::string> CommandLines(const std::string& image) {
  cli::TMapOptions o;
  o.Image = image;
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunMap(o, out, err), cli::TExitStatus::Success) << err.str();
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST_F(MapPageTest, TheToolbarSwitchesToTheMapOfTheImage) {
  // The volume is built with external tools, so a machine without them skips the test instead of
  // failing it.
  if (!imagetest::ImageToolsFound()) GTEST_SKIP() << "mkntfs or sfdisk not installed";
  const std::string volume = Folder() + "/windows.vol";
  ASSERT_TRUE(imagetest::WriteFragmentedVolume(volume, kVolumeSize, true));
  Open({{cli::TInput::ikImage, volume}});
  desk::TMapPage* page = FWindow->MapPage();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->Visible());
  EXPECT_TRUE(page->Figures().empty()) << "read only when first shown";

  Toggle();
  ASSERT_TRUE(page->Visible());
  // The caption names the page a click leads to, not the one being shown.
  EXPECT_EQ(MapButton().Caption(), "Findings");
  ASSERT_EQ(page->Error(), "");
  EXPECT_EQ(page->Figures(), CommandLines(volume));
  EXPECT_NE(std::find(page->Figures().begin(), page->Figures().end(), "fragmented files  3 (33.3 % of the files)"),
            page->Figures().end());

  // The fragmented colour exactly in the cells that cover a piece of a fragmented file.
  const controls::TMapPanel& panel = page->Panel();
  const int64_t cells = panel.GetRectCount(), clusters = kVolumeSize / imagetest::kFragmentedCluster - 1;
  ASSERT_GT(cells, 0);
  std::vector<bool> fragmented(static_cast<size_t>(cells), false);
  const int64_t base = imagetest::FragmentedBase(kVolumeSize);
  for (const auto& f : imagetest::kFragmentedFiles)
    for (const auto& p : f.Pieces)
      for (int64_t lcn = base + p.Lcn; lcn < base + p.Lcn + p.Length; ++lcn) {
        // Cell k runs from k * clusters / cells up to, not including, (k + 1) * clusters / cells,
        // rounded down. The first guess can be off by that rounding, and the loops correct it.
        // With 10 clusters in 4 cells the cells start at 0, 2, 5 and 7: cluster 2 is first put in
        // cell 0, which ends at 2, and so moves to cell 1.
        int64_t k = lcn * cells / clusters;
        while ((k + 1) * clusters / cells <= lcn) ++k;
        while (k * clusters / cells > lcn) --k;
        // One cluster of a fragmented file is enough to mark the whole cell.
        fragmented[static_cast<size_t>(k)] = true;
      }
  const auto shownFragmented = cli::KindColorIndex(ckFragmented);
  // Comparing for equality in each cell catches a stray fragmented colour as well as a lacking
  // one.
  for (int32_t k = 0; k < cells; ++k)
    EXPECT_EQ(panel.GetColorItem(k) == shownFragmented, fragmented[static_cast<size_t>(k)]) << "cell " << k;
  EXPECT_EQ(panel.Hint().Count(), 8) << "a legend line for each colour, so the hint shows";

  Toggle();
  EXPECT_FALSE(page->Visible());
  EXPECT_EQ(MapButton().Caption(), "Cluster map");
}

TEST_F(MapPageTest, AnImageThatCannotBeReadIsNamedOnThePage) {
  const std::string missing = Folder() + "/missing.img";
  // Opening the window succeeds even so; the error appears on the page once it is shown.
  Open({{cli::TInput::ikImage, missing}});
  ASSERT_NE(FWindow->MapPage(), nullptr);
  Toggle();
  EXPECT_TRUE(FWindow->MapPage()->Figures().empty());
  EXPECT_NE(FWindow->MapPage()->Error().find(missing), std::string::npos) << FWindow->MapPage()->Error();
}

TEST_F(MapPageTest, WithoutAnImageThereIsNoMapPage) {
  Open();
  EXPECT_EQ(FWindow->MapPage(), nullptr);
  EXPECT_EQ(FWindow->FindComponent("MapButton"), nullptr);
}

}  // namespace desk_tests
