// The desktop program as a person uses it: regsweep-desk run on an X server of the test's own with the SDL
// display, the real pointer moved by xdotool, its state read from the status file it keeps, the screen read
// back with import. Where the controls are comes from the same window built headless on the same inputs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "XServer.h"
#include "cli/BackupFolder.h"
#include "cli/RegFileCommands.h"
#include "controls/QORButtons.h"
#include "controls/QORImageBtn.h"
#include "desk/FindingsList.h"
#include "desk/MainWindow.h"
#include "desk/PickerPanel.h"
#include "desk/ScanFeed.h"
#include "desk/Session.h"
#include "platform/io/HostFiles.h"
#include "platform/text/Text.h"
#include "ui/display/HeadlessDisplay.h"
#include "ui/drawing/PngCodec.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/MessageForm.h"
#include "ui/vcl/StdCtrls.h"
#include "ui/vcl/SystemMetrics.h"

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::TXServer;

constexpr const char* kTitle = "regsweep: registry maintenance";

// The status file's "name: value" lines; a name given more than once keeps its last value.
std::map<std::string, std::string> ParseStatus(const std::string& text) {
  std::map<std::string, std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (const size_t colon = line.find(": "); colon != std::string::npos)
      out[line.substr(0, colon)] = line.substr(colon + 2);
  return out;
}

std::string Dump(const std::string& reg, const std::string& file) {
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunDump({{cli::TInput::ikReg, reg}}, "", file, out, err), cli::TExitStatus::Success) << err.str();
  return ReadHostFile(file);
}

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

class DeskFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().Reset();
    server = std::make_unique<TXServer>();
    if (!server->Running()) GTEST_SKIP() << "the window tests need an X server: " << server->Why();
    std::string pattern = (fs::temp_directory_path() / "regsweep-deskflow-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    work = folder + "/work";
    status = folder + "/status.txt";
    // The same window on the same inputs, headless and scanned: where the controls and rows are, and the
    // numbers the program must show.
    desk::TDeskOptions o;
    o.Work = folder + "/reference";
    session = std::make_unique<desk::TDeskSession>(o);
    reference = std::make_unique<desk::TMainWindow>(*session, REGSWEEP_BINARY_DIR "/desk/regsweep-desk");
    reference->ShowForm();
    Application().ProcessMessages();
    reference->StartScan();
    reference->WaitForScan();
    ASSERT_TRUE(reference->ScanState()->Error.empty()) << reference->ScanState()->Error;
  }
  void TearDown() override {
    if (pid > 0) {
      // A program that did not end when asked is stopped, so that no test leaves it behind.
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    reference.reset();
    session.reset();
    server.reset();
    Application().Reset();
    if (!folder.empty()) {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  }

  // Starts the program on a working copy of the sample and waits for its window.
  void Launch() {
    std::vector<std::string> argv = {REGSWEEP_DESK_EXE, "--work", work, "--status-file", status};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("REGSWEEP_DISPLAY=", 0) != 0) env.push_back(*e);
    env.push_back("REGSWEEP_DISPLAY=sdl");
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errors = folder + "/desk.err";
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_EQ(posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    WaitForState("ready");
    origin = WindowAt(kTitle);
  }

  // Waits, up to the deadline, until the program is gone; its exit status, 128 and the signal that ended it,
  // or -1 when it is still running.
  int WaitForExit(int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      int st = 0;
      if (waitpid(pid, &st, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      }
      usleep(20000);
    }
    return -1;
  }

  std::string Errors() const { return HostFileExists(folder + "/desk.err") ? ReadHostFile(folder + "/desk.err") : ""; }

  // Polls the status file until the condition holds; fails the test (with the last status) when time is up.
  std::map<std::string, std::string> WaitForStatus(const std::function<bool(std::map<std::string, std::string>&)>& ok,
                                                   const std::string& what, int ms = 30000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::string text;
    for (;;) {
      if (HostFileExists(status)) text = ReadHostFile(status);
      auto s = ParseStatus(text);
      if (ok(s)) return s;
      int st = 0;
      if (pid > 0 && waitpid(pid, &st, WNOHANG) == pid) {
        pid = -1;
        ADD_FAILURE() << "the program ended while waiting for " << what << "\n" << Errors();
        return s;
      }
      if (std::chrono::steady_clock::now() >= end) {
        ADD_FAILURE() << "no " << what << " in time; the status was:\n" << text << Errors();
        return s;
      }
      usleep(20000);
    }
  }
  std::map<std::string, std::string> WaitForState(const std::string& state) {
    return WaitForStatus([&](auto& s) { return s["state"] == state; }, "state " + state);
  }

  // The place on the screen of a visible top-level window titled exactly so that no earlier call gave;
  // polled, since a window the program has just asked for may not be mapped yet, and the window of a box
  // just answered, titled as the next one may be, may still show until the program's request to destroy it
  // reaches the server.
  TRect WindowAt(const std::string& title, std::string* found = nullptr) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      std::istringstream ids(server->Output({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}));
      for (std::string id; ids >> id;) {
        if (seen.count(id)) continue;
        auto g = ParseShell(server->Output({"xdotool", "getwindowgeometry", "--shell", id}));
        if (g.count("WIDTH") && std::stoi(g["WIDTH"]) > 1) {
          seen.insert(id);
          if (found) *found = id;
          const int x = std::stoi(g["X"]), y = std::stoi(g["Y"]);
          return {x, y, x + std::stoi(g["WIDTH"]), y + std::stoi(g["HEIGHT"])};
        }
      }
      usleep(20000);
    }
    ADD_FAILURE() << "no new window titled " << title;
    return {};
  }
  static std::map<std::string, std::string> ParseShell(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (const size_t eq = line.find('='); eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    return out;
  }

  // Clicks with the real pointer at a client point of a control of the program's window, the control's place
  // taken from the headless twin.
  void ClickAt(const TControl& twin, TPoint p) {
    const TPoint s = twin.ClientToScreen(p);
    ClickScreen(origin.Left + s.X - reference->Left(), origin.Top + s.Y - reference->Top());
  }
  void ClickOn(const TControl& twin) { ClickAt(twin, {twin.Width() / 2, twin.Height() / 2}); }
  void ClickScreen(int x, int y) {
    ASSERT_TRUE(server->Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}));
  }
  // The box titled so is a real window; its button (0: the first) is clicked with the pointer. The buttons'
  // places in the box are a box's own, whatever its text.
  void AnswerBox(const std::string& title, uint32_t flags, size_t button) {
    std::string id;
    const TRect box = WindowAt(title, &id);
    TMessageForm twin(nullptr, "?", title, flags);
    const TButton* b = twin.Buttons().at(button);
    const int x = box.Right - (twin.Width() - b->Left() - b->Width() / 2),
              y = box.Bottom - (twin.Height() - b->Top() - b->Height() / 2);
    const std::string asking = ReadHostFile(status);
    // The pointer goes onto the button first, and the button is pressed once the server has it in the box,
    // as a person's hand does.
    ASSERT_TRUE(server->Xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ParseShell(server->Output({"xdotool", "getmouselocation", "--shell"}))["WINDOW"] != id &&
           std::chrono::steady_clock::now() < end)
      usleep(20000);
    // A press made as the box appears is now and then lost under load; a person presses again, and so does
    // the test while the same question is still asked.
    for (int attempt = 0; attempt < 3 && ReadHostFile(status) == asking; ++attempt) {
      ASSERT_TRUE(server->Xdotool({"click", "1"}));
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (ReadHostFile(status) == asking && std::chrono::steady_clock::now() < until) usleep(20000);
    }
    // The box answers by going: the status moves on from the question.
    WaitForStatus([&](auto&) { return ReadHostFile(status) != asking; },
                  "an answer to the box " + title + " clicked at " + std::to_string(x) + "," + std::to_string(y) +
                      " (the box at " + std::to_string(box.Left) + "," + std::to_string(box.Top) + ", " +
                      std::to_string(box.Width()) + " x " + std::to_string(box.Height()) + "; the pointer at " +
                      server->Output({"xdotool", "getmouselocation"}) + ")",
                  10000);
  }
  // Waits for the box the program is asking with, once the condition on its state holds.
  void WaitForQuestion(const std::string& caption, const std::function<bool(std::map<std::string, std::string>&)>& ok) {
    WaitForStatus([&](auto& s) { return s["state"] == "asking" && s["question"] == caption && ok(s); },
                  "the box " + caption);
  }

  // Clicks Scan and waits for the scan's end; the numbers the program has are the headless scan's.
  std::map<std::string, std::string> ScanAndCompare() {
    ClickOn(*reference->ScanButton());
    auto s = WaitForStatus([](auto& st) { return st["state"] == "scanned" && st.count("found"); }, "a scan's end");
    const desk::TScanState& want = *reference->ScanState();
    EXPECT_EQ(s["found"], std::to_string(want.Found()));
    EXPECT_EQ(s["excluded"], std::to_string(want.Excluded()));
    for (const cli::TCategoryResult& c : want.Categories)
      EXPECT_EQ(s["category " + c.Category], std::to_string(c.Findings.size() - static_cast<size_t>(c.Excluded)) +
                                                 " found, " + std::to_string(c.Excluded) + " excluded")
          << c.Category;
    return s;
  }

  // The first row shown at the start whose finding a repair removes as a whole key.
  int KeyRowShown() const {
    const desk::TFindingsList& list = reference->List();
    for (int r = 0; r < std::min(list.RowCount(), list.VisibleRows()); ++r)
      if (const auto* f = list.FindingAt(r); f && f->Error == "etKeyDelete" && !f->Excluded) return r;
    return -1;
  }

  std::unique_ptr<TXServer> server;
  std::string folder, work, status;
  std::unique_ptr<desk::TDeskSession> session;
  std::unique_ptr<desk::TMainWindow> reference;
  pid_t pid = -1;
  TRect origin;
  std::set<std::string> seen;  // the windows WindowAt gave
};

// The screen shows the program's window as it draws itself headless after a scan of the same inputs
// (--screenshot), pixel for pixel, once the pointer has left it.
void ExpectScreenShowsTheScreenshot(const TXServer& server, const TRect& window, const std::string& folder) {
  const std::string shot = folder + "/screenshot.png";
  ASSERT_EQ(server.Run({REGSWEEP_DESK_EXE, "--work", folder + "/screenshot", "--screenshot", shot}), 0);
  const TDecodedImage want = DecodePng(ReadHostFile(shot), shot);
  ASSERT_EQ(want.Width, window.Width());
  ASSERT_EQ(want.Height, window.Height());
  ASSERT_TRUE(server.Xdotool({"mousemove", std::to_string(window.Right + 100), std::to_string(window.Bottom + 100)}));
  // The window repaints what the pointer left on its own time: read until it matches, or the time is up.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::vector<uint32_t> screen;
  size_t differing = 0, first = 0;
  do {
    screen = server.Grab(window.Left, window.Top, window.Width(), window.Height());
    ASSERT_EQ(screen.size(), want.Pixels.size());
    differing = 0;
    for (size_t i = screen.size(); i-- > 0;)
      if ((screen[i] | 0xFF000000u) != (want.Pixels[i] | 0xFF000000u)) {
        ++differing;
        first = i;
      }
  } while (differing != 0 && std::chrono::steady_clock::now() < end);
  EXPECT_EQ(differing, 0u) << "first at x " << first % static_cast<size_t>(want.Width) << " y "
                           << first / static_cast<size_t>(want.Width);
  // Not an empty window that happens to match: the form's face and the list's background both show.
  const uint32_t face = ColorToPixel(ColorToRGB(clBtnFace)) | 0xFF000000u;
  EXPECT_EQ(screen[static_cast<size_t>(window.Height() - 2) * static_cast<size_t>(window.Width()) + 2] | 0xFF000000u,
            face);
  EXPECT_NE(screen[static_cast<size_t>(window.Height() - 40) * static_cast<size_t>(window.Width()) +
                   static_cast<size_t>(window.Width() / 2)] |
                0xFF000000u,
            face);
}

TEST_F(DeskFlowTest, ScanRepairTheChosenAndUndoWithTheRealPointer) {
  Launch();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(origin.Width(), desk::TMainWindow::kWidth);
  EXPECT_EQ(origin.Height(), desk::TMainWindow::kHeight);
  const std::string before = Dump(work + "/registry.reg", folder + "/before.reg");
  auto scanned = ScanAndCompare();
  ASSERT_FALSE(HasFailure());
  desk::TFindingsList& list = reference->List();
  EXPECT_EQ(scanned["chosen"], std::to_string(list.Chosen().size()));
  ExpectScreenShowsTheScreenshot(*server, origin, folder);

  // One finding unticked with a click on its check mark; the twin follows, to know what is chosen.
  const int row = KeyRowShown();
  ASSERT_GE(row, 0);
  const cli::TFindingFields left = *list.FindingAt(row);
  const std::string chosen = std::to_string(list.Chosen().size() - 1);
  ClickAt(list, list.CheckMarkAt(row));
  WaitForStatus([&](auto& s) { return s["chosen"] == chosen; }, chosen + " chosen");
  list.SetChecked(row, false);
  const std::vector<cli::TFindingFields> picked = list.Chosen();

  // Repair: the backup place's picker (the twin shows it too, laid out the same), the dry run's box confirmed.
  ClickOn(*reference->RepairButton());
  WaitForState("choosing");
  reference->ChooseBackupPlace();
  ClickOn(*reference->Picker().OkButton());
  WaitForQuestion("Repair", [](auto& s) { return !s.count("last backup"); });
  AnswerBox("Repair", MB_OKCANCEL, 0);
  auto done = WaitForStatus(
      [](auto& s) { return s["state"] == "asking" && s["question"] == "Repair" && s.count("last backup"); },
      "the repair's result");
  const std::string backup = done["last backup"];
  AnswerBox("Repair", MB_OK, 0);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(fs::path(backup).parent_path(), fs::path(work));

  // The backup holds what was chosen and nothing of the finding left alone.
  const std::set<std::string> files = Entries(backup);
  EXPECT_EQ(files, (std::set<std::string>{"manifest.json", "removed.reg"}));
  const std::string removed = LowerCase(ReadHostFile(backup + "/removed.reg"));
  // A finished backup of the registration text, which the picker will offer to undo.
  EXPECT_EQ(cli::ReadBackupManifest(backup).Command, "fix");
  for (const cli::TFindingFields& f : picked) {
    if (f.Error != "etKeyDelete" || f.Excluded) continue;
    EXPECT_NE(removed.find(LowerCase(f.Key.substr(f.Key.rfind('\\') + 1))), std::string::npos) << f.Key;
  }
  EXPECT_EQ(removed.find(LowerCase(left.Root + left.Key) + "]"), std::string::npos) << removed;

  // The scan the repair started finds the one left and those the repair did not remove.
  auto after = WaitForStatus([](auto& s) { return s["state"] == "scanned" && s.count("last backup"); },
                             "the scan after the repair");
  int repaired = 0, kept = 0, refused = 0;
  ASSERT_EQ(std::sscanf(after["last result"].c_str(), "%d repaired, %d kept, %d refused", &repaired, &kept, &refused),
            3)
      << after["last result"];
  EXPECT_EQ(static_cast<size_t>(repaired + kept + refused), picked.size());
  EXPECT_GT(repaired, 0);
  EXPECT_EQ(after["found"], std::to_string(kept + refused + 1));

  // Undo: the backup chosen in the picker (the newest first), confirmed; the registry is as it was.
  ClickOn(*reference->UndoButton());
  WaitForState("choosing");
  ClickOn(*reference->Picker().OkButton());
  WaitForQuestion("Undo", [](auto& s) { return s["last result"].rfind("put back", 0) != 0; });
  AnswerBox("Undo", MB_OKCANCEL, 0);
  WaitForQuestion("Undo", [&](auto& s) { return s["last result"] == "put back from " + backup; });
  AnswerBox("Undo", MB_OK, 0);
  auto restored = WaitForStatus(
      [](auto& s) { return s["state"] == "scanned" && s["last result"].rfind("put back", 0) == 0 && s.count("found"); },
      "the scan after the undo");
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(restored["found"], scanned["found"]);
  ASSERT_NE(restored["registry"], work + "/registry.reg");
  EXPECT_EQ(Dump(restored["registry"], folder + "/after.reg"), before);

  ASSERT_TRUE(server->RequestClose(kTitle));
  EXPECT_EQ(WaitForExit(), 0) << Errors();
}

TEST_F(DeskFlowTest, CancelOnTheConfirmationLeavesTheRegistryAndMakesNoBackup) {
  Launch();
  ASSERT_FALSE(HasFailure());
  ScanAndCompare();
  const std::string registry = ReadHostFile(work + "/registry.reg");
  const std::set<std::string> files = Entries(work);
  ClickOn(*reference->RepairButton());
  WaitForState("choosing");
  reference->ChooseBackupPlace();
  ClickOn(*reference->Picker().OkButton());
  WaitForQuestion("Repair", [](auto&) { return true; });
  AnswerBox("Repair", MB_OKCANCEL, 1);
  auto s = WaitForState("scanned");
  EXPECT_EQ(s.count("last backup"), 0u);
  EXPECT_EQ(s["registry"], work + "/registry.reg");
  EXPECT_EQ(Entries(work), files);
  EXPECT_EQ(ReadHostFile(work + "/registry.reg"), registry);
  ASSERT_TRUE(server->RequestClose(kTitle));
  EXPECT_EQ(WaitForExit(), 0) << Errors();
}

}  // namespace
}  // namespace platform
