// A private X server for the window tests: Xvfb started on a display number it picks itself (-displayfd),
// DISPLAY pointed at it while it runs, stopped at the end; xdotool and ImageMagick's import run against it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform::testing {

class TXServer {
 public:
  // Starts Xvfb with one 24-bit screen of the size given; Running() tells whether it came up, and Why()
  // why not.
  TXServer(int width = 1280, int height = 1024);
  ~TXServer();
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;

  bool Running() const { return FPid > 0; }
  const std::string& Why() const { return FWhy; }
  const std::string& Display() const { return FDisplay; }

  // Runs a program with its arguments on this server, waits for it, and gives its exit status (-1 when
  // it could not run).
  int Run(const std::vector<std::string>& argv) const;
  // Runs a program on this server and gives what it wrote on standard output; empty when it failed.
  std::string Output(const std::vector<std::string>& argv) const;
  // xdotool with the arguments; true when it succeeded.
  bool Xdotool(const std::vector<std::string>& args) const;
  // Asks the top-level window titled so to close, as a window manager's close button does
  // (WM_DELETE_WINDOW); false when no such window was found.
  bool RequestClose(const std::string& title) const;
  // The screen's pixels in a rectangle (0xAARRGGBB, row by row), through import; empty when it failed.
  std::vector<uint32_t> Grab(int left, int top, int width, int height) const;

 private:
  pid_t FPid = -1;
  std::string FDisplay;
  std::string FOldDisplay;
  bool FHadDisplay = false;
  std::string FWhy;
};

}  // namespace platform::testing
