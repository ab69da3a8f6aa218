// Repair, undo and "Keep this" from the window: what the backup holds, the registry restored byte for
// byte, refusals shown, and a kept finding counted as excluded by the next scan.
#include <gtest/gtest.h>

#include <sstream>

#include "DeskFixture.h"
#include "cli/RegFileCommands.h"
#include "controls/QORButtons.h"
#include "controls/QORImageBtn.h"
#include "desk/FindingsList.h"
#include "desk/PickerPanel.h"
#include "desk/ScanFeed.h"
#include "engine/ResourceFile.h"
#include "platform/io/HostFiles.h"
#include "platform/io/MemoryStream.h"
#include "platform/text/Text.h"

namespace desk_tests {
namespace {

using namespace platform;

std::string Dump(const std::vector<cli::TInput>& inputs, const std::string& file) {
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunDump(inputs, "", file, out, err), cli::TExitStatus::Success) << err.str();
  return ReadHostFile(file);
}

// The row of the first finding of a category whose whole key a repair deletes.
int KeyRowOf(const desk::TFindingsList& list, const std::string& category) {
  for (int r = 0; r < list.RowCount(); ++r)
    if (const auto* f = list.FindingAt(r); f && f->Category == category && f->Error == "etKeyDelete") return r;
  return -1;
}

class RepairWindowTest : public TDeskTest {};

TEST_F(RepairWindowTest, RepairsTheChosenAndUndoRestoresTheRegistry) {
  Open();
  const std::string before = Dump(FSession->Inputs(), Folder() + "/before.reg");
  Scan();
  const int foundAtFirst = FWindow->ScanState()->Found();
  desk::TFindingsList& list = FWindow->List();
  // Untick one, by a click on its check mark.
  const int unticked = KeyRowOf(list, "stObsoleteSoftware");
  ASSERT_GE(unticked, 0);
  list.SetTopRow(unticked);
  const cli::TFindingFields left = *list.FindingAt(unticked);
  ASSERT_TRUE(list.Checked(unticked));
  ClickAt(list, list.CheckMarkAt(unticked));
  ASSERT_FALSE(list.Checked(unticked));
  const std::vector<cli::TFindingFields> chosen = list.Chosen();

  const std::string backup = Folder() + "/backup";
  FWindow->SetBackupPlace(backup);
  ClickOn(*FWindow->RepairButton());
  ClickOn(*FWindow->Picker().OkButton());
  FWindow->WaitForWork();
  // The dry run's listing came first and was confirmed, then the result.
  ASSERT_EQ(FBoxes.size(), 2u);
  EXPECT_NE(FBoxes[0].find("would remove"), std::string::npos) << FBoxes[0];
  EXPECT_NE(FBoxes[0].find(backup), std::string::npos);
  const desk::TRepairRun& run = FWindow->LastRun();
  EXPECT_EQ(run.Result.Backup, backup);
  EXPECT_EQ(FWindow->LastBackup(), backup);
  // Every chosen finding is accounted for, the unticked one is not among them.
  EXPECT_EQ(run.Result.Findings.size(), chosen.size());
  ASSERT_GT(run.Result.Repaired(), 0);
  for (const auto& o : run.Result.Findings) EXPECT_FALSE(o.Finding.Root + o.Finding.Key == left.Root + left.Key);
  // The backup holds what was repaired, and nothing of the finding left alone.
  // Names as the store spells them, which a finding's may not: compared without regard to case.
  const std::string removed = LowerCase(ReadHostFile(backup + "/removed.reg"));
  for (const auto& o : run.Result.Findings) {
    if (o.Kind != cli::TFixOutcome::foRepaired) continue;
    const std::string last = LowerCase(o.Finding.Key.substr(o.Finding.Key.rfind('\\') + 1));
    EXPECT_NE(removed.find(last), std::string::npos) << o.Finding.Key;
  }
  EXPECT_EQ(removed.find(LowerCase(left.Root + left.Key) + "]"), std::string::npos) << removed;
  // The next scan, which the repair started, finds only the finding left and those not repaired.
  FWindow->WaitForScan();
  EXPECT_EQ(FWindow->ScanState()->Found(),
            run.Result.Repaired(cli::TFixOutcome::foNotRepaired) + run.Result.Repaired(cli::TFixOutcome::foKept) + 1);
  EXPECT_EQ(FWindow->List().FindingAt(KeyRowOf(FWindow->List(), "stObsoleteSoftware"))->Key, left.Key);

  // Undo, confirmed, gives back the registry as it was, byte for byte.
  FBoxes.clear();
  ClickOn(*FWindow->UndoButton());
  ClickOn(*FWindow->Picker().OkButton());
  FWindow->WaitForWork();
  ASSERT_EQ(FBoxes.size(), 2u);
  EXPECT_EQ(FWindow->LastRun().Status, 0) << FWindow->LastRun().Report << FWindow->LastRun().Errors;
  FWindow->WaitForScan();
  EXPECT_EQ(Dump(FSession->Inputs(), Folder() + "/after.reg"), before);
  EXPECT_EQ(FWindow->ScanState()->Found(), foundAtFirst);
}

TEST_F(RepairWindowTest, ACancelledRepairChangesNothing) {
  Open();
  const std::string before = ReadHostFile(FSession->Inputs()[0].Value);
  Scan();
  FAnswer = 2;  // IDCANCEL
  FWindow->SetBackupPlace(Folder() + "/backup");
  ClickOn(*FWindow->RepairButton());
  ClickOn(*FWindow->Picker().OkButton());
  FWindow->WaitForWork();
  ASSERT_EQ(FBoxes.size(), 1u);
  EXPECT_FALSE(HostFileExists(Folder() + "/backup/manifest.json"));
  EXPECT_EQ(ReadHostFile(FSession->Inputs()[0].Value), before);
  EXPECT_EQ(FWindow->LastBackup(), "");
}

TEST_F(RepairWindowTest, ABackupPlaceThatExistsIsRefusedAsTheCommandRefusesIt) {
  Open();
  Scan();
  MakeHostDirectory(Folder() + "/taken");
  FWindow->SetBackupPlace(Folder() + "/taken");
  ClickOn(*FWindow->RepairButton());
  ClickOn(*FWindow->Picker().OkButton());
  FWindow->WaitForWork();
  ASSERT_EQ(FBoxes.size(), 1u);
  EXPECT_NE(FBoxes[0].find("Nothing was changed"), std::string::npos);
  EXPECT_NE(FWindow->LastRun().Errors.find("the backup path exists"), std::string::npos) << FWindow->LastRun().Errors;
  EXPECT_EQ(FWindow->LastRun().Status, 2);
}

TEST_F(RepairWindowTest, KeepThisCountsTheFindingAsExcludedNextTime) {
  Open();
  Scan();
  const int found = FWindow->ScanState()->Found();
  desk::TFindingsList& list = FWindow->List();
  const int row = KeyRowOf(list, "stObsoleteSoftware");
  ASSERT_GE(row, 0);
  const cli::TFindingFields kept = *list.FindingAt(row);
  list.SetTopRow(row);
  ClickAt(list, {200, list.CheckMarkAt(row).Y});  // selects it, leaves its mark
  ASSERT_EQ(list.Selected(), row);
  EXPECT_TRUE(list.Checked(row));
  ClickOn(*FWindow->KeepButton());
  FWindow->WaitForScan();
  EXPECT_EQ(FWindow->ScanState()->Found(), found - 1);
  bool seen = false;
  for (int r = 0; r < FWindow->List().RowCount(); ++r)
    if (const auto* f = FWindow->List().FindingAt(r); f && f->Key == kept.Key && f->Category == kept.Category) {
      seen = true;
      EXPECT_TRUE(f->Excluded);
      EXPECT_FALSE(FWindow->List().Checked(r));
    }
  EXPECT_TRUE(seen);
  // The list keeps the sample's own entries beside the new one.
  TMemoryStream text;
  engine::UnpackResourceFile(FSession->Excludes(), nullptr, engine::kDefaultMaxInflatedSize, text);
  EXPECT_NE(text.Bytes().find("oldtool.exe"), std::string::npos);
  EXPECT_NE(text.Bytes().find(kept.Root + kept.Key), std::string::npos);
}

}  // namespace
}  // namespace desk_tests
