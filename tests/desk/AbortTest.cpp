// Abort during a scan of a large registry: the window keeps painting while the scan runs, and the scan
// stops before its next entry once asked.
#include <gtest/gtest.h>

#include <string>

#include "DeskFixture.h"
#include "controls/QORButtons.h"
#include "desk/FindingsList.h"
#include "desk/ScanFeed.h"
#include "platform/io/HostFiles.h"
#include "ui/vcl/Application.h"

namespace desk_tests {
namespace {

using namespace platform;

// Enough that walking them takes far longer than the interface thread needs to pass an abort on.
constexpr int kKeys = 200000;

// Keys under one software key, each with a value naming a file that is not there.
std::string LargeRegistry() {
  std::string text = "REGEDIT4\r\n\r\n";
  for (int i = 0; i < kKeys; ++i)
    text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Large\\Key" + std::to_string(i) + "]\r\n\"Path\"=\"C:\\\\Gone\\\\file" +
            std::to_string(i) + ".exe\"\r\n\r\n";
  return text;
}

class AbortTest : public TDeskTest {};

TEST_F(AbortTest, AbortDuringALargeScanStopsWithinOneEntry) {
  const std::string reg = Folder() + "/large.reg";
  WriteHostFile(reg, LargeRegistry());
  Open({{cli::TInput::ikReg, reg}});
  // Only the walk over the machine's keys, and one category after it that must not run.
  for (int i = 0; i < engine::kScanTypeCount; ++i)
    if (i != engine::stFilesAndFoldersHKLM && i != engine::stCustomControls)
      ClickOn(*FWindow->CategoryButton(static_cast<engine::TScanType>(i)));
  ClickOn(*FWindow->ScanButton());
  ASSERT_TRUE(FWindow->Scanning());
  EXPECT_FALSE(FWindow->ScanButton()->Enabled());
  EXPECT_TRUE(FWindow->AbortButton()->Enabled());

  // Run the interface thread until the walk has shown its first findings; it paints meanwhile.
  const int paintsAtStart = FWindow->PaintCount();
  const desk::TScanState& state = *FWindow->ScanState();
  const auto found = [&] {
    return state.Categories.empty() ? 0 : static_cast<int>(state.Categories[0].Findings.size());
  };
  while (found() == 0 && !state.Finished) {
    Application().CheckSynchronize(5);
    Application().ProcessMessages();
  }
  ASSERT_FALSE(state.Finished) << "the scan ended before it could be aborted";
  EXPECT_GT(FWindow->PaintCount(), paintsAtStart);
  EXPECT_EQ(state.Current, "stFilesAndFoldersHKLM");

  ClickOn(*FWindow->AbortButton());
  FWindow->WaitForScan();
  ASSERT_TRUE(state.Finished);
  EXPECT_TRUE(state.Aborted);
  EXPECT_EQ(state.Error, "");
  ASSERT_EQ(state.Categories.size(), 1u) << "the category after the aborted one ran";
  EXPECT_TRUE(state.Categories[0].Aborted);
  EXPECT_LT(found(), kKeys);
  // After the scanner was told: no further entry began, and at most the entry at hand was reported.
  EXPECT_EQ(FWindow->ProgressAfterAbort(), 0);
  EXPECT_LE(FWindow->FoundAfterAbort(), 1);
  EXPECT_TRUE(FWindow->ScanButton()->Enabled());
  EXPECT_FALSE(FWindow->AbortButton()->Enabled());
  EXPECT_EQ(FWindow->List().RowCount(), found() + 1);
}

}  // namespace
}  // namespace desk_tests
