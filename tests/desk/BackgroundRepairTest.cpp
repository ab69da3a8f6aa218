// Repair on its own thread: the window keeps painting while a large hive is repaired, Scan, Repair and Undo
// wait meanwhile, and what the window shows is what the command's repair gives for the same choice.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "DeskFixture.h"
#include "cli/FixCommand.h"
#include "controls/QORButtons.h"
#include "controls/QORImageBtn.h"
#include "desk/FindingsList.h"
#include "desk/PickerPanel.h"
#include "desk/ProgressArea.h"
#include "desk/ScanFeed.h"
#include "inputs/hives/HiveTestData.h"
#include "platform/io/HostFiles.h"
#include "ui/vcl/Application.h"

namespace desk_tests {
namespace {

using namespace platform;
namespace fs = std::filesystem;

// The command's text with one set of paths put for the other's.
std::string WithPaths(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class BackgroundRepairTest : public TDeskTest {};

TEST_F(BackgroundRepairTest, TheWindowPaintsWhileALargeHiveIsRepairedAndShowsTheCommandsResult) {
  const std::string shared = hivetest::SharedHive("SYSTEM");
  if (shared.empty()) GTEST_SKIP() << "shared hive data not found";
  // Two copies: one the window repairs, one the command does; an empty file tree, so that the services whose
  // programs are gone may be repaired.
  for (const char* dir : {"/window", "/command"}) {
    fs::create_directories(Folder() + dir);
    fs::copy_file(shared, Folder() + dir + "/SYSTEM");
    WriteHostFile(Folder() + dir + "/files.txt", "");
  }
  const auto inputs = [&](const char* dir) {
    return std::vector<cli::TInput>{{cli::TInput::ikHive, "HKLM\\SYSTEM=" + Folder() + dir + "/SYSTEM"},
                                    {cli::TInput::ikFiles, Folder() + dir + "/files.txt"}};
  };
  Open(inputs("/window"));
  Scan();
  ASSERT_EQ(FWindow->ScanState()->Error, "");
  // Only the services: the other findings lie outside the hive, where a repair needs a file to write.
  desk::TFindingsList& list = FWindow->List();
  for (int r = 0; r < list.RowCount(); ++r)
    if (const auto* f = list.FindingAt(r); f && f->Category != "stWindowsServices") list.SetChecked(r, false);
  const std::vector<cli::TFindingFields> chosen = list.Chosen();
  ASSERT_GT(chosen.size(), 100u);

  // The command's repair of the same choice, on its own copy.
  cli::TFixOptions o;
  o.Inputs = FSession->Inputs();
  o.Inputs[0].Value = "HKLM\\SYSTEM=" + Folder() + "/command/SYSTEM";
  o.Backup = Folder() + "/command-backup";
  o.Chosen = &chosen;
  cli::TFixResult expected;
  o.Result = &expected;
  std::ostringstream out, err;
  const int status = cli::ExitCode(cli::RunFix(o, out, err));
  ASSERT_EQ(status, 0) << err.str();

  FWindow->SetBackupPlace(Folder() + "/window-backup");
  ClickOn(*FWindow->RepairButton());
  ClickOn(*FWindow->Picker().OkButton());
  // The click came back with the work still to do.
  ASSERT_TRUE(FWindow->Working());
  // The interface thread runs on: its clock moves the progress area on, which repaints, until the result is in.
  desk::TProgressArea& progress = FWindow->Progress();
  int paintsInDryRun = 0, paintsInRepair = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (FWindow->Working()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the repair never ended";
    EXPECT_TRUE(progress.Working());
    EXPECT_FALSE(FWindow->ScanButton()->Enabled());
    EXPECT_FALSE(FWindow->RepairButton()->Enabled());
    EXPECT_FALSE(FWindow->UndoButton()->Enabled());
    const size_t boxes = FBoxes.size();
    const int before = progress.PaintCount();
    Application().AdvanceClock(100);
    Application().ProcessMessages();
    // Counted only when the same step of the work was still on before and after.
    if (FWindow->Working() && FBoxes.size() == boxes)
      (boxes == 0 ? paintsInDryRun : paintsInRepair) += progress.PaintCount() - before;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  FWindow->WaitForScan();
  EXPECT_GT(paintsInDryRun, 0);
  EXPECT_GT(paintsInRepair, 0);
  EXPECT_FALSE(progress.Working());

  // The confirmation, then the result; the window's run is the command's, finding for finding.
  ASSERT_EQ(FBoxes.size(), 2u);
  const desk::TRepairRun& run = FWindow->LastRun();
  EXPECT_EQ(run.Status, status) << run.Errors;
  ASSERT_EQ(run.Result.Findings.size(), expected.Findings.size());
  for (size_t i = 0; i < expected.Findings.size(); ++i) {
    EXPECT_EQ(run.Result.Findings[i].Kind, expected.Findings[i].Kind) << i;
    EXPECT_EQ(run.Result.Findings[i].Finding.Key, expected.Findings[i].Finding.Key) << i;
  }
  EXPECT_EQ(run.Result.Repaired(), static_cast<int>(chosen.size()));
  EXPECT_EQ(WithPaths(run.Report, Folder() + "/window", Folder() + "/command"), out.str());
  EXPECT_NE(FBoxes[1].find(run.Report), std::string::npos);
  // The same hive written, byte for byte past the header (which stamps the time of writing), and the next
  // scan finds no service left to repair.
  const std::string written = ReadHostFile(Folder() + "/window/SYSTEM"),
                    wanted = ReadHostFile(Folder() + "/command/SYSTEM");
  ASSERT_EQ(written.size(), wanted.size());
  EXPECT_TRUE(written.compare(4096, std::string::npos, wanted, 4096) == 0);
  for (const auto& c : FWindow->ScanState()->Categories) {
    if (c.Category == "stWindowsServices") {
      EXPECT_EQ(c.Findings.size(), 0u);
    }
  }
}

}  // namespace
}  // namespace desk_tests
