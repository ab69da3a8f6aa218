// The window's scan: what it shows equals the scan command's report, the pie's slices and the list's rows
// follow the findings, the slice under the mouse is named, and the category buttons choose what runs.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

#include "DeskFixture.h"
#include "cli/ScanCommand.h"
#include "controls/QORButtons.h"
#include "desk/Categories.h"
#include "desk/FindingsList.h"
#include "desk/FindingsPie.h"
#include "desk/ProgressArea.h"
#include "desk/ScanFeed.h"
#include "platform/io/HostFiles.h"
#include "ui/drawing/PngCodec.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/HintWindow.h"

namespace desk_tests {
namespace {

using namespace platform;

// The command's JSON report of the same inputs, excluded findings shown.
nlohmann::json CommandReport(const std::vector<cli::TInput>& inputs) {
  cli::TScanOptionsCli o;
  o.Inputs = inputs;
  o.Format = "json";
  o.ShowExcluded = true;
  o.Progress = false;
  std::ostringstream out, err;
  cli::RunScan(o, out, err);
  return nlohmann::json::parse(out.str());
}

class ScanWindowTest : public TDeskTest {};

TEST_F(ScanWindowTest, SampleScanShowsWhatTheCommandReports) {
  Open();
  Scan();
  const desk::TScanState& state = *FWindow->ScanState();
  ASSERT_TRUE(state.Finished);
  ASSERT_EQ(state.Error, "");
  // The embedded sample, as the command scans it with no input at all.
  const nlohmann::json report = CommandReport({});
  ASSERT_EQ(state.Found(), report["found"].get<int>());
  ASSERT_EQ(state.Excluded(), report["excluded"].get<int>());
  ASSERT_GT(state.Found(), 20);

  // The pie: one slice per category with findings not excluded, of that many.
  std::vector<std::pair<std::string, int>> expectedSlices;
  for (const auto& c : report["categories"])
    if (c["found"].get<int>() > 0) expectedSlices.emplace_back(c["category"], c["found"].get<int>());
  const auto& slices = FWindow->Pie().Slices();
  ASSERT_EQ(slices.size(), expectedSlices.size());
  for (size_t i = 0; i < slices.size(); ++i) {
    EXPECT_EQ(slices[i].Category, expectedSlices[i].first);
    EXPECT_EQ(slices[i].Count, expectedSlices[i].second);
  }
  EXPECT_EQ(FWindow->Pie().FanShaped().Count(), static_cast<int>(expectedSlices.size()));

  // The list: a heading per category with findings, then its findings in the report's order.
  const desk::TFindingsList& list = FWindow->List();
  int row = 0;
  for (const auto& c : report["categories"]) {
    if (c["findings"].empty()) continue;
    ASSERT_LT(row, list.RowCount());
    EXPECT_EQ(list.FindingAt(row), nullptr) << "a heading at row " << row;
    ++row;
    for (const auto& f : c["findings"]) {
      const cli::TFindingFields* shown = list.FindingAt(row);
      ASSERT_NE(shown, nullptr) << row;
      EXPECT_EQ(shown->Category, c["category"]);
      EXPECT_EQ(shown->Root + shown->Key, f["root"].get<std::string>() + f["key"].get<std::string>());
      EXPECT_EQ(shown->Value, f["value"]);
      EXPECT_EQ(shown->Data, f["data"]);
      EXPECT_EQ(shown->Reason, f["reason"]);
      EXPECT_EQ(shown->Excluded, f["excluded"].get<bool>());
      // Chosen unless excluded.
      EXPECT_EQ(list.Checked(row), !f["excluded"].get<bool>());
      ++row;
    }
  }
  EXPECT_EQ(row, list.RowCount());
  EXPECT_EQ(FWindow->Progress().CategoryLine(), "Scan complete");
  EXPECT_EQ(FWindow->Progress().Total(), 100);
}

TEST_F(ScanWindowTest, TheSliceUnderTheMouseIsNamedWithItsCount) {
  Open();
  Scan();
  desk::TFindingsPie& pie = FWindow->Pie();
  const auto& slices = pie.Slices();
  ASSERT_GE(slices.size(), 2u);
  const TRect shown = pie.GetBitmapRect();
  // The middle of each slice, halfway out on the face; 0 % lies at the left end, 25 % at the top.
  double sum = 0;
  for (size_t i = 0; i < slices.size(); ++i) {
    const double share = slices[i].Percent < 1 ? 0.6 : std::nearbyint(slices[i].Percent);
    const double middle = (sum + share / 2) * 2 * std::numbers::pi / 100;
    sum += share;
    const double cx = shown.Left + shown.Width() * 0.5, cy = shown.Top + shown.Height() * 0.455;
    const TPoint p{static_cast<int>(cx - std::cos(middle) * shown.Width() * 0.25),
                   static_cast<int>(cy - std::sin(middle) * shown.Height() * 0.22)};
    MoveOver(pie, p);
    const std::string expected = desk::CategoryCaption(slices[i].Category) + ": " + std::to_string(slices[i].Count) +
                                 (slices[i].Count == 1 ? " finding" : " findings");
    EXPECT_EQ(pie.HoverText(), expected) << "slice " << i;
    EXPECT_EQ(pie.Hint(), expected);
  }
  // Off the disc: nothing is named.
  MoveOver(pie, {1, 1});
  EXPECT_EQ(pie.HoverText(), "");
  // Rested on a slice, the hint window shows its caption.
  MoveOver(pie, {shown.Width() / 2 - 4, shown.Height() / 3});
  const std::string over = pie.HoverText();
  ASSERT_NE(over, "");
  Application().AdvanceClock(Application().HintPause + 10);
  ASSERT_NE(Application().ActiveHintWindow(), nullptr);
  EXPECT_EQ(Application().ActiveHintWindow()->Caption(), over);
}

TEST_F(ScanWindowTest, TogglingCategoriesChangesWhatRuns) {
  Open();
  // All on at the start.
  EXPECT_EQ(FWindow->Categories().size(), static_cast<size_t>(engine::kScanTypeCount));
  // Switch off all but two, by clicking them.
  for (int i = 0; i < engine::kScanTypeCount; ++i)
    if (i != engine::stCustomControls && i != engine::stMUICache)
      ClickOn(*FWindow->CategoryButton(static_cast<engine::TScanType>(i)));
  EXPECT_FALSE(FWindow->CategoryButton(engine::stRegistryIntegrity)->Down());
  EXPECT_TRUE(FWindow->CategoryButton(engine::stCustomControls)->Down());
  Scan();
  std::vector<std::string> ran;
  for (const auto& c : FWindow->ScanState()->Categories) ran.push_back(c.Category);
  EXPECT_EQ(ran, (std::vector<std::string>{"stCustomControls", "stMUICache"}));
  for (int r = 0; r < FWindow->List().RowCount(); ++r) {
    const auto* f = FWindow->List().FindingAt(r);
    if (!f) continue;
    EXPECT_TRUE(f->Category == "stCustomControls" || f->Category == "stMUICache") << f->Category;
  }

  // One switched back on runs again, in its ordinal place; one switched off no longer does.
  ClickOn(*FWindow->CategoryButton(engine::stFileExtensions));
  ClickOn(*FWindow->CategoryButton(engine::stMUICache));
  Scan();
  ran.clear();
  for (const auto& c : FWindow->ScanState()->Categories) ran.push_back(c.Category);
  EXPECT_EQ(ran, (std::vector<std::string>{"stCustomControls", "stFileExtensions"}));
}

TEST_F(ScanWindowTest, ScreenshotDrawsTheWindowAfterAScan) {
  const std::string shot = Folder() + "/shot.png";
  const std::string command =
      std::string(REGSWEEP_DESK_EXE) + " --work '" + Folder() + "/work' --screenshot '" + shot + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const TDecodedImage png = DecodePng(ReadHostFile(shot), shot);
  EXPECT_EQ(png.Width, desk::TMainWindow::kWidth);
  EXPECT_EQ(png.Height, desk::TMainWindow::kHeight);
  // Bad input: the file is named and nothing is drawn.
  const std::string bad = std::string(REGSWEEP_DESK_EXE) + " --reg '" + Folder() + "/missing.reg' --screenshot '" +
                          Folder() + "/bad.png' 2>/dev/null";
  EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 2);
  EXPECT_FALSE(HostFileExists(Folder() + "/bad.png"));
}

// The picture and the status file never replace an input: each input given as either is refused, kept whole.
TEST_F(ScanWindowTest, AScreenshotOrStatusFileNamingAnInputIsRefused) {
  const std::string reg = Folder() + "/input.reg";
  WriteHostFile(reg, "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kept]\r\n\"Name\"=\"value\"\r\n");
  const std::string before = ReadHostFile(reg);
  for (const char* option : {"--screenshot", "--status-file"}) {
    const std::string command = std::string(REGSWEEP_DESK_EXE) + " --reg '" + reg + "' " + option + " '" + Folder() +
                                "/./input.reg' 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2) << option;
    EXPECT_TRUE(ReadHostFile(reg) == before) << option;
  }
}

}  // namespace
}  // namespace desk_tests
