// Starting and stopping Xvfb, and running the X tools against it.
#include "XServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/io/HostFiles.h"
#include "ui/drawing/PngCodec.h"

// Gives a test its own virtual screen: the constructor learns the display number from the server
// through a pipe and puts it into DISPLAY. Child processes started later get that variable through
// environ, so the server must be up before a tool runs or a display is opened. Input goes out
// through xdotool, close requests over a separate Xlib connection, and pixels come back through a
// PNG file. The destructor stops the server and puts DISPLAY back.
extern char** environ;

namespace platform::testing {
namespace {

// The pointers lead into the caller's strings, so argv must outlive the spawn call and stay
// unchanged until then. The closing nullptr ends the list, as posix_spawnp requires.
std::vector<char*> Args(std::vector<std::string>& argv) {
  std::vector<char*> out;
  for (std::string& a : argv) out.push_back(a.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

TXServer::TXServer(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) {
    FWhy = "no pipe for Xvfb's display number";
    return;
  }
  // With -displayfd the server picks a free number itself, so several can run side by side.
  // -noreset keeps it from resetting when its last client disconnects.
  std::vector<std::string> argv = {
      "Xvfb",      "-displayfd", std::to_string(fds[1]),
      "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
      "-nolisten", "tcp",        "-noreset"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // Xvfb's own chatter stays out of the test's output.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  auto args = Args(argv);
  const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Only the child may hold the write end now; otherwise the read below would not see end of file
  // if Xvfb died early.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    FWhy = "Xvfb cannot be started (is the xvfb package installed?)";
    return;
  }
  // Xvfb writes the number of the display it took once it accepts connections.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The 10 seconds start afresh for each byte; a newline or end of file ends the loop.
  while (poll(&p, 1, 10000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    FWhy = "Xvfb started but gave no display number within 10 seconds";
    return;
  }
  FPid = pid;
  FDisplay = ":" + number;
  if (const char* old = std::getenv("DISPLAY")) {
    FHadDisplay = true;
    FOldDisplay = old;
  }
  setenv("DISPLAY", FDisplay.c_str(), 1);
}

// FPid is set only after a successful start, so a failed one leaves no process to stop and no
// DISPLAY to restore.
TXServer::~TXServer() {
  if (FPid <= 0) return;
  kill(FPid, SIGTERM);
  waitpid(FPid, nullptr, 0);
  if (FHadDisplay)
    setenv("DISPLAY", FOldDisplay.c_str(), 1);
  else
    unsetenv("DISPLAY");
}

// Returns the exit code, or -1 if the program could not be started or was ended by a signal.
int TXServer::Run(const std::vector<std::string>& argv) const {
  std::vector<std::string> copy = argv;
  auto args = Args(copy);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string TXServer::Output(const std::vector<std::string>& argv) const {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::vector<std::string> copy = argv;
  auto args = Args(copy);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  if (spawned == 0) {
    char buffer[4096];
    // Reads to end of file before waiting: a child that fills the pipe would otherwise block and
    // never exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return out;
}

bool TXServer::Xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv) == 0;
}

// Looks only at direct children of the root, where top-level windows sit without a window manager.
// True means the request was sent to the first window with this title, not that it closed.
bool TXServer::RequestClose(const std::string& title) const {
  ::Display* x = XOpenDisplay(FDisplay.c_str());
  if (!x) return false;
  const Window root = DefaultRootWindow(x);
  Window parent = 0, unused = 0, *children = nullptr;
  unsigned count = 0;
  bool sent = false;
  if (XQueryTree(x, root, &unused, &parent, &children, &count)) {
    const Atom protocols = XInternAtom(x, "WM_PROTOCOLS", False), close = XInternAtom(x, "WM_DELETE_WINDOW", False);
    for (unsigned i = 0; i < count && !sent; ++i) {
      char* name = nullptr;
      if (!XFetchName(x, children[i], &name) || !name) continue;
      if (title == name) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = children[i];
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(close);
        e.xclient.data.l[1] = CurrentTime;
        sent = XSendEvent(x, children[i], False, NoEventMask, &e) != 0;
      }
      XFree(name);
    }
    if (children) XFree(children);
  }
  XCloseDisplay(x);
  return sent;
}

std::vector<uint32_t> TXServer::Grab(int left, int top, int width, int height) const {
  const std::string file =
      (std::filesystem::temp_directory_path() / ("regsweep-grab-" + std::to_string(getpid()) + ".png")).string();
  // A 320 by 140 area at 100, 80 becomes "320x140+100+80".
  const std::string crop =
      std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(left) + "+" + std::to_string(top);
  if (Run({"import", "-display", FDisplay, "-window", "root", "-crop", crop, "+repage", file}) != 0) return {};
  TDecodedImage image = DecodePng(ReadHostFile(file), file);
  std::filesystem::remove(file);
  // An area reaching past the screen edge comes back smaller and gives an empty result.
  if (image.Width != width || image.Height != height) return {};
  for (uint32_t& px : image.Pixels) px |= 0xFF000000u;
  return image.Pixels;
}

}  // namespace platform::testing
