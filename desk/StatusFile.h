// The window's state as a small text file rewritten whenever it changes (--status-file): what the program is
// doing, the findings per category once a scan has ended, the last repair's result and backup, and the
// registry file in use, one "name: value" line each, for a person or a script that watches the program.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace desk {

struct TScanState;

struct TStatus {
  // ready, scanning, scanned, aborted, failed, choosing, checking, repairing, undoing or asking.
  std::string State;
  std::string Question;              // the open box's caption, while asking
  const TScanState* Scan = nullptr;  // the last scan, once one has run
  int Chosen = 0;                    // findings ticked for repair
  std::string LastResult, LastBackup;
  std::vector<std::string> Registry;  // the registration text files the registry is read from
  std::string Folder;                 // where backups go
};

std::string StatusText(const TStatus& status);

// Rewrites the file, whole, when the text differs from what it holds; a failed write is reported once on
// standard error and leaves the window working.
class TStatusFile {
 public:
  explicit TStatusFile(std::string path) : FPath(std::move(path)) {}
  void Write(const std::string& text);
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath, FLast;
  bool FFailed = false;
};

}  // namespace desk
