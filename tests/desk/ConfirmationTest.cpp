// The boxes the window asks with, shown as the real program shows them (message forms answered from the
// keyboard): the dry run's listing with OK and Cancel, Escape declining so that nothing changes, Enter going
// ahead.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "DeskFixture.h"
#include "controls/QORButtons.h"
#include "controls/QORImageBtn.h"
#include "desk/PickerPanel.h"
#include "platform/io/HostFiles.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/MessageForm.h"
#include "ui/vcl/MessageText.h"
#include "ui/vcl/StdCtrls.h"

namespace desk_tests {
namespace {

using namespace platform;

class ConfirmationTest : public TDeskTest {
 protected:
  // Every box is a message form; each is answered by the next key of keys once it is up.
  void AnswerWithKeys(std::vector<uint16_t> keys) {
    FKeys = std::move(keys);
    Application().MessageBoxHandler = [](const std::string& t, const std::string& c, uint32_t f) {
      return ShowMessageForm(t, c, f);
    };
    Application().ModalLoop = [this](TCustomForm& form) {
      auto* box = dynamic_cast<TMessageForm*>(&form);
      ASSERT_NE(box, nullptr);
      FTexts.push_back(box->Text().Text());
      std::vector<std::string> captions;
      for (TButton* b : box->Buttons()) captions.push_back(b->Caption());
      FCaptions.push_back(captions);
      // The window's own buttons wait while the box is open.
      FRepairEnabled.push_back(FWindow->RepairButton()->Enabled() || FWindow->ScanButton()->Enabled());
      ASSERT_LT(FTexts.size(), FKeys.size() + 1) << "a box more than expected: " << FTexts.back();
      TInputDriver in(form);
      in.PressKey(FKeys[FTexts.size() - 1]);
    };
  }

  void Repair(const std::string& backup) {
    FWindow->SetBackupPlace(backup);
    ClickOn(*FWindow->RepairButton());
    ClickOn(*FWindow->Picker().OkButton());
    FWindow->WaitForWork();
  }

  std::vector<uint16_t> FKeys;
  std::vector<std::string> FTexts;
  std::vector<std::vector<std::string>> FCaptions;
  std::vector<bool> FRepairEnabled;
};

TEST_F(ConfirmationTest, EscapeOnTheDryRunsListingDeclinesAndNothingChanges) {
  Open();
  const std::string hive = FSession->Inputs()[0].Value;
  const std::string before = ReadHostFile(hive);
  Scan();
  AnswerWithKeys({VK_ESCAPE});
  const std::string backup = Folder() + "/backup";
  Repair(backup);
  ASSERT_EQ(FTexts.size(), 1u);
  EXPECT_NE(FTexts[0].find("would remove"), std::string::npos) << FTexts[0];
  EXPECT_NE(FTexts[0].find(backup), std::string::npos);
  EXPECT_EQ(FCaptions[0], (std::vector<std::string>{"&OK", "&Cancel"}));
  EXPECT_FALSE(FRepairEnabled[0]);
  EXPECT_FALSE(std::filesystem::exists(backup));
  EXPECT_EQ(ReadHostFile(hive), before);
  EXPECT_EQ(FWindow->LastBackup(), "");
  // The window is free again once the box has gone.
  EXPECT_TRUE(FWindow->RepairButton()->Enabled());
  EXPECT_FALSE(FWindow->Working());
}

TEST_F(ConfirmationTest, EnterOnTheDryRunsListingRepairsAndTheResultIsShown) {
  Open();
  Scan();
  AnswerWithKeys({VK_RETURN, VK_RETURN});
  const std::string backup = Folder() + "/backup";
  Repair(backup);
  ASSERT_EQ(FTexts.size(), 2u);
  EXPECT_NE(FTexts[0].find("would remove"), std::string::npos) << FTexts[0];
  EXPECT_EQ(FCaptions[1], (std::vector<std::string>{"&OK"}));
  EXPECT_NE(FTexts[1].find(" repaired, "), std::string::npos) << FTexts[1];
  EXPECT_EQ(FWindow->LastBackup(), backup);
  EXPECT_TRUE(HostFileExists(backup + "/manifest.json"));
  EXPECT_GT(FWindow->LastRun().Result.Repaired(), 0);
  FWindow->WaitForScan();
}

}  // namespace
}  // namespace desk_tests
