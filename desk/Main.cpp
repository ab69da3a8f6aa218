// regsweep-desk: the desktop program that scans an offline Windows registry, shows where the findings are,
// and repairs and restores the chosen ones, in a window made of the package's own controls.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "cli/InputOptions.h"
#include "cli/RepairPaths.h"
#include "desk/MainWindow.h"
#include "desk/ScanFeed.h"
#include "desk/Screenshot.h"
#include "desk/Session.h"
#include "desk/SkinPath.h"
#include "platform/Exception.h"
#include "ui/display/MessageLoop.h"
#include "ui/display/sdl/OpenDisplay.h"
#include "ui/vcl/Application.h"

#ifndef REGSWEEP_DESK_DATADIR
#define REGSWEEP_DESK_DATADIR "/usr/local/share/regsweep-desk"
#endif

namespace {

// The window on the display the environment gives, until it is closed.
int RunWindow(desk::TDeskSession& session, const std::string& statusFile) {
  // The order of these locals matters: they are destroyed in reverse, so the window goes before
  // the loops and the loops before the display they refer to.
  std::unique_ptr<platform::TDisplay> display = platform::OpenDisplay(true);
  const char* forced = std::getenv("REGSWEEP_DISPLAY");
  // A headless display is accepted when REGSWEEP_DISPLAY names it. Otherwise nobody could see or
  // close the window, so the run ends with status 2. The pointer is tested first, as a string_view
  // cannot be made from null.
  if (std::string_view(display->Name()) == "headless" && !(forced && std::string_view(forced) == "headless")) {
    std::cerr << "regsweep-desk: the window needs a window system (DISPLAY is not set); --screenshot FILE draws "
                 "it without one\n";
    return 2;
  }
  platform::TDisplayLoops loops(*display);
  desk::TMainWindow window(session, desk::SkinPath(REGSWEEP_DESK_DATADIR));
  platform::Application().MainForm = &window;
  window.SetStatusFile(statusFile);
  window.ShowForm();
  platform::RunApplication(*display);
  // The window is a local about to be destroyed, so the application must let go of its address
  // first.
  platform::Application().MainForm = nullptr;
  return 0;
}

// Parses the options, then either opens the window or, with --screenshot, scans once and saves a
// picture. It returns 2 for bad options, a stopped scan or a platform exception.
int Run(int argc, char** argv) {
  CLI::App app{"regsweep-desk: scan, review, repair and undo in a window (the embedded sample when no input is given)"};
  app.set_version_flag("--version", "regsweep-desk 0.1.0");
  desk::TDeskOptions options;
  cli::AddInputOptions(app, options.Inputs);
  app.add_option("--excludes", options.Excludes, "packed exclusion list; \"Keep this\" adds to it");
  app.add_option("--database", options.Database, "packed unwanted-software database (see regsweep pack)");
  app.add_option("--work", options.Work,
                 "folder for the sample's working copy, backups and the exclusion list (default: beside the inputs)");
  app.add_option("--screenshot", options.Screenshot,
                 "draw the main window after a scan of the inputs into FILE, then end");
  std::string statusFile;
  app.add_option("--status-file", statusFile,
                 "keep the window's state (what runs, the findings per category, the last backup) in FILE, "
                 "rewritten whenever it changes");
  try {
    // CLI11 reports --help and --version by throwing Success, which derives from ParseError and so
    // has to be caught first. For a real error, exit() prints the message and its own code is
    // replaced by 2.
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  try {
    // The picture and the status file are written whole over what they name: never over an input.
    const auto guarded = cli::InputFiles(options.Inputs, {options.Excludes, options.Database});
    // Both checks come before the session is made, so a refused name ends the run before a scan
    // has started.
    if (!options.Screenshot.empty()) cli::RefuseOverwrite(options.Screenshot, "the screenshot", guarded);
    if (!statusFile.empty()) cli::RefuseOverwrite(statusFile, "the status file", guarded);
    desk::TDeskSession session(options);
    if (options.Screenshot.empty()) return RunWindow(session, statusFile);
    desk::TMainWindow window(session, desk::SkinPath(REGSWEEP_DESK_DATADIR));
    window.ShowForm();
    platform::Application().ProcessMessages();
    window.StartScan();
    // The scan runs on its own thread. Without this wait the state below would be read, and the
    // picture taken, before the findings had arrived.
    window.WaitForScan();
    // A scan that stopped with an error leaves no picture behind, so a script cannot take a
    // half-filled window for a result.
    if (const desk::TScanState* s = window.ScanState(); s && !s->Error.empty()) {
      std::cerr << "regsweep-desk: the scan stopped: " << s->Error << '\n';
      return 2;
    }
    desk::SaveWindowPicture(window, options.Screenshot);
  } catch (const platform::Exception& e) {
    std::cerr << "regsweep-desk: " << e.what() << '\n';
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return Run(argc, argv); }
