// The status file the window keeps: rewritten as the state changes, the numbers the window has, the box it is
// asking with, and a file that cannot be written leaving the window working.
#include <gtest/gtest.h>

#include "DeskFixture.h"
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

// The added line feed ties the match to the end of a line, so "chosen: 1" does not match "chosen:
// 12". The start is not tied, and a last line without a line feed is not found.
bool Has(const std::string& text, const std::string& line) { return text.find(line + "\n") != std::string::npos; }

class StatusFileTest : public TDeskTest {};

TEST_F(StatusFileTest, FollowsTheScanTheChoiceAndTheRepair) {
  Open();
  const std::string file = Folder() + "/status.txt";
  FWindow->SetStatusFile(file);
  // Read with no wait in between: naming the file must already have written it.
  std::string text = ReadHostFile(file);
  EXPECT_TRUE(Has(text, "state: ready")) << text;
  EXPECT_TRUE(Has(text, "registry: " + FSession->Inputs()[0].Value)) << text;
  EXPECT_TRUE(Has(text, "folder: " + Folder() + "/work")) << text;
  // No count may appear before a scan has run, not even a zero.
  EXPECT_EQ(text.find("found:"), std::string::npos);

  Scan();
  text = ReadHostFile(file);
  const desk::TScanState& s = *FWindow->ScanState();
  // More than one, so that a finding is still chosen for the repair after one is unticked below.
  ASSERT_GT(s.Found(), 1);
  EXPECT_TRUE(Has(text, "state: scanned")) << text;
  EXPECT_TRUE(Has(text, "found: " + std::to_string(s.Found()))) << text;
  EXPECT_TRUE(Has(text, "excluded: " + std::to_string(s.Excluded()))) << text;
  // Findings holds the excluded ones too, so they are subtracted: 5 findings with 2 excluded read
  // "3 found, 2 excluded".
  for (const auto& c : s.Categories)
    EXPECT_TRUE(Has(text, "category " + c.Category + ": " + std::to_string(c.Findings.size() - c.Excluded) +
                              " found, " + std::to_string(c.Excluded) + " excluded"))
        << text;
  const size_t chosen = FWindow->List().Chosen().size();
  EXPECT_TRUE(Has(text, "chosen: " + std::to_string(chosen))) << text;
  desk::TFindingsList& list = FWindow->List();
  // Skips headings, which have no finding, and unticked rows. The loop has no bound of its own and
  // relies on the scan having left a ticked finding.
  int row = 0;
  while (!list.FindingAt(row) || !list.Checked(row)) ++row;
  ClickAt(list, list.CheckMarkAt(row));
  EXPECT_TRUE(Has(ReadHostFile(file), "chosen: " + std::to_string(chosen - 1)));

  // While a box is open the file says so, with the box's caption; the result and the backup follow.
  std::vector<std::string> whileAsking;
  // Runs in place of the box, so the file is read at the very moment the window is asking.
  // Answering OK lets the repair go on to its second box.
  Application().MessageBoxHandler = [&](const std::string&, const std::string&, uint32_t) {
    whileAsking.push_back(ReadHostFile(file));
    return 1;  // IDOK
  };
  FWindow->SetBackupPlace(Folder() + "/backup");
  ClickOn(*FWindow->RepairButton());
  EXPECT_TRUE(Has(ReadHostFile(file), "state: choosing"));
  ClickOn(*FWindow->Picker().OkButton());
  FWindow->WaitForWork();
  // The confirmation, then the result; both are indexed below, hence the assertion.
  ASSERT_EQ(whileAsking.size(), 2u);
  for (const std::string& t : whileAsking) {
    EXPECT_TRUE(Has(t, "state: asking")) << t;
    EXPECT_TRUE(Has(t, "question: Repair")) << t;
  }
  // Nothing has been repaired at the confirmation, so no backup may be named yet.
  EXPECT_EQ(whileAsking[0].find("last backup:"), std::string::npos) << whileAsking[0];
  const cli::TFixResult& r = FWindow->LastRun().Result;
  EXPECT_TRUE(Has(whileAsking[1], "last result: " + std::to_string(r.Repaired()) + " repaired, " +
                                      std::to_string(r.Repaired(cli::TFixOutcome::foKept)) + " kept, " +
                                      std::to_string(r.Repaired(cli::TFixOutcome::foNotRepaired)) + " refused"))
      << whileAsking[1];
  // The repair starts a scan of its own, and "scanned" returns only when that has ended.
  FWindow->WaitForScan();
  text = ReadHostFile(file);
  EXPECT_TRUE(Has(text, "state: scanned")) << text;
  EXPECT_TRUE(Has(text, "last backup: " + Folder() + "/backup")) << text;
  // The repaired registry is what the window reads now.
  EXPECT_TRUE(Has(text, "registry: " + FSession->Inputs()[0].Value)) << text;
  // The check above compares with the session's current input and would hold had it never changed;
  // this one shows it moved off the working copy.
  EXPECT_NE(FSession->Inputs()[0].Value, Folder() + "/work/registry.reg");
}

TEST_F(StatusFileTest, AFileThatCannotBeWrittenLeavesTheWindowWorking) {
  Open();
  // The folder is never made, so writing the file fails.
  FWindow->SetStatusFile(Folder() + "/no such folder/status.txt");
  Scan();
  EXPECT_TRUE(FWindow->ScanState()->Finished);
  EXPECT_GT(FWindow->ScanState()->Found(), 0);
  EXPECT_FALSE(HostFileExists(Folder() + "/no such folder/status.txt"));
}

}  // namespace
}  // namespace desk_tests
