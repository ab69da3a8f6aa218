// A registry of a million keys scanned from the window: the window keeps painting while the scan runs, the
// numbers after the scan equal the command's, the list of all its findings stays usable, and Abort in a later
// scan stops the scanner within the entry at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "CommandReport.h"
#include "DeskFixture.h"
#include "bench/SyntheticRegistry.h"
#include "controls/QORButtons.h"
#include "controls/QORImageBtn.h"
#include "desk/FindingsList.h"
#include "desk/ProgressArea.h"
#include "desk/ScanFeed.h"
#include "platform/io/HostFiles.h"
#include "ui/vcl/Application.h"

namespace desk_tests {
namespace {

using namespace platform;

constexpr uint64_t kKeys = 1000000;

std::string WriteMillionKeys(const std::string& file) {
  std::string text;
  bench::TRegistrationTextSink sink(text);
  bench::GenerateRegistry(sink, 1, [](uint64_t made) { return made < kKeys; });
  WriteHostFile(file, text);
  return file;
}

// What a mismatch is shown as: the categories and their counts.
std::vector<std::tuple<std::string, int, int>> Counts(const std::vector<TCategoryDigests>& categories) {
  std::vector<std::tuple<std::string, int, int>> out;
  for (const auto& c : categories) out.emplace_back(c.Category, c.Found, c.Excluded);
  return out;
}

class MillionKeyScanTest : public TDeskTest {};

TEST_F(MillionKeyScanTest, WindowPaintsCountsLikeTheCommandAndAborts) {
  const std::vector<cli::TInput> inputs = {{cli::TInput::ikReg, WriteMillionKeys(Folder() + "/million.reg")}};
  Open(inputs);

  // The whole scan, the interface thread run the way the window's loop runs it: progress within a category
  // and the findings counted so far reach the screen as the scan goes.
  ClickOn(*FWindow->ScanButton());
  ASSERT_TRUE(FWindow->Scanning());
  const desk::TProgressArea& progress = FWindow->Progress();
  std::map<std::string, std::set<int>> progressPainted;  // per category line
  std::set<std::string> countsPainted;
  int paints = progress.PaintCount();
  while (FWindow->Scanning()) {
    Application().CheckSynchronize(5);
    Application().ProcessMessages();
    if (progress.PaintCount() == paints) continue;
    paints = progress.PaintCount();
    progressPainted[progress.CategoryLine()].insert(progress.Current());
    countsPainted.insert(progress.CountLine());
  }
  FWindow->WaitForScan();
  // Some category was shown part way through, more than once: its progress was not first seen at its end.
  size_t steps = 0;
  for (const auto& [line, values] : progressPainted)
    steps = std::max(steps, static_cast<size_t>(
                                std::count_if(values.begin(), values.end(), [](int v) { return v > 0 && v < 100; })));
  EXPECT_GE(steps, 3u) << "no category's progress was shown as it went";
  EXPECT_GE(countsPainted.size(), 20u) << "the findings so far were shown only now and then";

  EXPECT_EQ(FWindow->ScanState()->Categories.size(), static_cast<size_t>(engine::kScanTypeCount));
  const auto shown = WindowDigests(*FWindow);
  const auto reported = CommandDigests(inputs, FSession->ExcludesToRead(), FSession->Database(), FWindow->Categories());
  EXPECT_EQ(Counts(shown), Counts(reported));
  EXPECT_TRUE(shown == reported) << "the window's findings differ from the command's";
  const int findings = FWindow->ScanState()->Found() + FWindow->ScanState()->Excluded();
  ASSERT_GT(findings, 100000) << "too few findings to show how the list copes with many";

  // Every finding chosen, then none, then all again, from the toolbar: each a single pass over the list.
  desk::TFindingsList& list = FWindow->List();
  EXPECT_EQ(list.ChosenCount(), FWindow->ScanState()->Found());
  EXPECT_TRUE(FWindow->RepairButton()->Enabled());
  ClickOn(*FWindow->NoneButton());
  EXPECT_EQ(list.ChosenCount(), 0);
  EXPECT_FALSE(FWindow->RepairButton()->Enabled());
  ClickOn(*FWindow->AllButton());
  EXPECT_EQ(list.ChosenCount(), findings);
  EXPECT_EQ(list.Chosen().size(), static_cast<size_t>(findings));
  EXPECT_TRUE(FWindow->RepairButton()->Enabled());

  // Again, aborted once the scan is well under way.
  ClickOn(*FWindow->ScanButton());
  ASSERT_TRUE(FWindow->Scanning());
  const desk::TScanState& state = *FWindow->ScanState();
  while (!state.Finished && (state.Found() == 0 || state.Categories.size() < 2)) {
    Application().CheckSynchronize(5);
    Application().ProcessMessages();
  }
  ASSERT_FALSE(state.Finished) << "the scan ended before it could be aborted";
  ClickOn(*FWindow->AbortButton());
  FWindow->WaitForScan();
  ASSERT_TRUE(state.Finished);
  EXPECT_TRUE(state.Aborted);
  EXPECT_EQ(state.Error, "");
  ASSERT_FALSE(state.Categories.empty());
  EXPECT_TRUE(state.Categories.back().Aborted);
  EXPECT_LT(state.Categories.size(), static_cast<size_t>(engine::kScanTypeCount));
  EXPECT_LT(state.Found() + state.Excluded(), findings);
  EXPECT_EQ(FWindow->ProgressAfterAbort(), 0);
  EXPECT_LE(FWindow->FoundAfterAbort(), 1);
  EXPECT_TRUE(FWindow->ScanButton()->Enabled());
}

}  // namespace
}  // namespace desk_tests
