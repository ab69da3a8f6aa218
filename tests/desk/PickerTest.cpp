// The window's pickers, driven by mouse and keyboard: where a repair keeps its backup (folders opened with a
// double click or Enter), and which backup an undo uses (newest first by their manifests, an unfinished
// backup shown but never offered).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "DeskFixture.h"
#include "cli/RegFileCommands.h"
#include "controls/QORButtons.h"
#include "controls/QORImageBtn.h"
#include "desk/FindingsList.h"
#include "desk/PickerPanel.h"
#include "desk/ScanFeed.h"
#include "platform/io/HostFiles.h"
#include "ui/vcl/Application.h"

namespace desk_tests {
namespace {

using namespace platform;
namespace fs = std::filesystem;

class PickerTest : public TDeskTest {
 protected:
  std::string Dump(const std::string& file) {
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunDump(FSession->Inputs(), "", file, out, err), cli::TExitStatus::Success) << err.str();
    return ReadHostFile(file);
  }
  int LineOf(const std::string& text) const {
    const auto& lines = FWindow->Picker().List().Lines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].Text.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(PickerTest, TheBackupGoesWhereThePickerWasOpenedTo) {
  Open();
  const std::string work = FSession->Folder();
  MakeHostDirectory(work + "/keep");
  Scan();
  ClickOn(*FWindow->RepairButton());
  desk::TPickerPanel& picker = FWindow->Picker();
  ASSERT_TRUE(picker.Visible());
  EXPECT_FALSE(FWindow->List().Visible());
  // Beside the inputs unless chosen otherwise; nothing can start while the choice is open.
  EXPECT_NE(picker.Title().find(work + "/regsweep-backup-1"), std::string::npos) << picker.Title();
  EXPECT_FALSE(FWindow->ScanButton()->Enabled());
  const int keep = LineOf("keep/");
  ASSERT_GE(keep, 0);
  DoubleClickAt(picker.List(), picker.List().RowPoint(keep, 40));
  EXPECT_NE(picker.Title().find(work + "/keep/regsweep-backup-1"), std::string::npos) << picker.Title();
  // Up one with the keyboard and back in: Enter opens the folder selected.
  ASSERT_EQ(picker.List().Selected(), 0);
  FInput->PressKey(VK_RETURN);
  EXPECT_NE(picker.Title().find(work + "/regsweep-backup-1"), std::string::npos) << picker.Title();
  picker.List().SetSelected(LineOf("keep/"));
  FInput->PressKey(VK_RETURN);
  ClickOn(*picker.OkButton());
  FWindow->WaitForWork();
  FWindow->WaitForScan();
  EXPECT_FALSE(picker.Visible());
  EXPECT_TRUE(FWindow->List().Visible());
  EXPECT_EQ(FWindow->LastRun().Result.Backup, work + "/keep/regsweep-backup-1");
  EXPECT_TRUE(HostFileExists(work + "/keep/regsweep-backup-1/manifest.json"));
}

TEST_F(PickerTest, UndoOffersTheFinishedBackupsNewestFirst) {
  Open();
  const std::string work = FSession->Folder();
  const std::string before = Dump(Folder() + "/before.reg");
  Scan();
  ClickOn(*FWindow->RepairButton());
  ClickOn(*FWindow->Picker().OkButton());
  FWindow->WaitForWork();
  FWindow->WaitForScan();
  const std::string newest = FWindow->LastBackup();
  ASSERT_EQ(newest, work + "/regsweep-backup-1");
  // An older backup (its manifest says so), and one a repair never finished.
  fs::copy(newest, work + "/older", fs::copy_options::recursive);
  std::string manifest = ReadHostFile(work + "/older/manifest.json");
  const size_t created = manifest.find("\"created\"");
  ASSERT_NE(created, std::string::npos);
  const size_t value = manifest.find('"', manifest.find(':', created)) + 1;
  manifest.replace(value, 4, "1999");
  fs::remove(work + "/older/manifest.json");
  WriteHostFile(work + "/older/manifest.json", manifest);
  MakeHostDirectory(work + "/regsweep-backup-7");

  ClickOn(*FWindow->UndoButton());
  desk::TPickerPanel& picker = FWindow->Picker();
  ASSERT_TRUE(picker.Visible());
  const auto& lines = picker.List().Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Text.rfind("regsweep-backup-1", 0), 0u) << lines[0].Text;
  EXPECT_EQ(lines[1].Text.rfind("older", 0), 0u) << lines[1].Text;
  EXPECT_NE(lines[1].Text.find("1999"), std::string::npos) << lines[1].Text;
  EXPECT_EQ(lines[2].Text.rfind("regsweep-backup-7", 0), 0u) << lines[2].Text;
  EXPECT_NE(lines[2].Text.find("unfinished"), std::string::npos);
  EXPECT_TRUE(lines[0].Offered && lines[1].Offered);
  EXPECT_FALSE(lines[2].Offered);
  // The unfinished one is never selected, by keys or by a click.
  EXPECT_EQ(picker.List().Selected(), 0);
  FInput->PressKey(VK_DOWN);
  FInput->PressKey(VK_DOWN);
  EXPECT_EQ(picker.List().Selected(), 1);
  ClickAt(picker.List(), picker.List().RowPoint(2, 40));
  EXPECT_EQ(picker.List().Selected(), 1);
  // Escape leaves everything as it was.
  FInput->PressKey(VK_ESCAPE);
  EXPECT_FALSE(picker.Visible());
  EXPECT_TRUE(FBoxes.size() == 2u);  // the repair's confirmation and result only

  // Again, the newest chosen with Up and Enter: the registry is as it was.
  ClickOn(*FWindow->UndoButton());
  FInput->PressKey(VK_DOWN);
  FInput->PressKey(VK_UP);
  FInput->PressKey(VK_RETURN);
  FWindow->WaitForWork();
  ASSERT_EQ(FBoxes.size(), 4u);
  EXPECT_NE(FBoxes[2].find(newest), std::string::npos) << FBoxes[2];
  EXPECT_EQ(FWindow->LastRun().Status, 0) << FWindow->LastRun().Errors;
  FWindow->WaitForScan();
  EXPECT_EQ(Dump(Folder() + "/after.reg"), before);
}

}  // namespace
}  // namespace desk_tests
