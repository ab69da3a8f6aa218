// A shown main window over a session in a scratch folder of its own, driven through the input driver.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desk/MainWindow.h"
#include "desk/Session.h"
#include "ui/vcl/InputDriver.h"

namespace desk_tests {

class TDeskTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes the session and shows the window; inputs empty: the sample.
  void Open(std::vector<cli::TInput> inputs = {});
  // Clicks the middle of a control of the window.
  void ClickOn(const platform::TControl& control);
  // Clicks at a client point of a control.
  void ClickAt(const platform::TControl& control, platform::TPoint p);
  void DoubleClickAt(const platform::TControl& control, platform::TPoint p);
  void MoveOver(const platform::TControl& control, platform::TPoint p);
  void Scan();  // clicks Scan and waits for the end
  std::string Folder() const { return FFolder; }

  std::unique_ptr<desk::TDeskSession> FSession;
  std::unique_ptr<desk::TMainWindow> FWindow;
  std::unique_ptr<platform::TInputDriver> FInput;
  // Every message box shown, answered by FAnswer.
  std::vector<std::string> FBoxes;
  int FAnswer = 1;  // IDOK

 private:
  platform::TPoint WindowPoint(const platform::TControl& control, platform::TPoint p) const;
  std::string FFolder;
};

}  // namespace desk_tests
