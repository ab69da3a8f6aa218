// The window test fixture.
#include "DeskFixture.h"

#include <cstdlib>
#include <filesystem>

#include "controls/QORButtons.h"
#include "ui/vcl/Application.h"

namespace desk_tests {

using namespace platform;

// Gives each test a scratch folder and a reset application, and turns points inside a control into
// input on the window. SetUp installs a message box handler that records each text and answers
// with FAnswer, and Open then builds the session, the window and the input driver. Open must come
// before the click helpers and Scan, which use the window and the driver.
void TDeskTest::SetUp() {
  Application().Reset();
  std::string pattern = (std::filesystem::temp_directory_path() / "regsweep-desk-test-XXXXXX").string();
  // mkdtemp writes the final name over the X characters in place, so it needs the string's own
  // writable buffer.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  FFolder = pattern;
  Application().MessageBoxHandler = [this](const std::string& text, const std::string&, uint32_t) {
    FBoxes.push_back(text);
    return FAnswer;
  };
}

void TDeskTest::TearDown() {
  // Reverse of the order in Open: the driver was built on the window, and the window on the
  // session.
  FInput.reset();
  FWindow.reset();
  FSession.reset();
  Application().Reset();
  std::error_code ignored;
  std::filesystem::remove_all(FFolder, ignored);
}

void TDeskTest::Open(std::vector<cli::TInput> inputs) {
  desk::TDeskOptions o;
  o.Inputs = std::move(inputs);
  o.Work = FFolder + "/work";
  FSession = std::make_unique<desk::TDeskSession>(o);
  FWindow = std::make_unique<desk::TMainWindow>(*FSession, REGSWEEP_BINARY_DIR "/desk/regsweep-desk");
  FWindow->ShowForm();
  Application().ProcessMessages();
  FInput = std::make_unique<TInputDriver>(*FWindow);
}

TPoint TDeskTest::WindowPoint(const TControl& control, TPoint p) const {
  const TPoint screen = control.ClientToScreen(p);
  // A point at screen X 130 in a window whose Left is 100 becomes 30.
  return {screen.X - FWindow->Left(), screen.Y - FWindow->Top()};
}

void TDeskTest::ClickAt(const TControl& control, TPoint p) {
  const TPoint w = WindowPoint(control, p);
  FInput->Click(w.X, w.Y);
}

void TDeskTest::DoubleClickAt(const TControl& control, TPoint p) {
  const TPoint w = WindowPoint(control, p);
  FInput->DoubleClick(w.X, w.Y);
}

void TDeskTest::ClickOn(const TControl& control) { ClickAt(control, {control.Width() / 2, control.Height() / 2}); }

void TDeskTest::MoveOver(const TControl& control, TPoint p) {
  const TPoint w = WindowPoint(control, p);
  FInput->MoveTo(w.X, w.Y);
}

void TDeskTest::Scan() {
  ClickOn(*FWindow->ScanButton());
  FWindow->WaitForScan();
}

}  // namespace desk_tests
