// Writing the window's state for those who watch it.
#include "desk/StatusFile.h"

#include <iostream>

#include "desk/ScanFeed.h"
#include "platform/Exception.h"
#include "platform/io/FileReplace.h"

namespace desk {

// Formats a status as lines of text and writes it to the file when it has changed. Write compares
// with the last text that reached the file, so after a failure the same text is tried again at the
// next call.
std::string StatusText(const TStatus& s) {
  std::string out = "state: " + s.State + "\n";
  if (!s.Question.empty()) out += "question: " + s.Question + "\n";
  // Aborted and failed scans are finished too, so their counts so far are shown.
  if (s.Scan && s.Scan->Finished) {
    out += "found: " + std::to_string(s.Scan->Found()) + "\n";
    out += "excluded: " + std::to_string(s.Scan->Excluded()) + "\n";
    // Findings include the excluded ones: 5 with 2 excluded reads "3 found, 2 excluded".
    for (const cli::TCategoryResult& c : s.Scan->Categories)
      out += "category " + c.Category + ": " + std::to_string(c.Findings.size() - static_cast<size_t>(c.Excluded)) +
             " found, " + std::to_string(c.Excluded) + " excluded\n";
    if (!s.Scan->Error.empty()) out += "error: " + s.Scan->Error + "\n";
  }
  out += "chosen: " + std::to_string(s.Chosen) + "\n";
  if (!s.LastResult.empty()) out += "last result: " + s.LastResult + "\n";
  if (!s.LastBackup.empty()) out += "last backup: " + s.LastBackup + "\n";
  for (const std::string& r : s.Registry) out += "registry: " + r + "\n";
  out += "folder: " + s.Folder + "\n";
  return out;
}

void TStatusFile::Write(const std::string& text) {
  if (text == FLast) return;
  try {
    platform::ReplaceOrCreateFile(FPath, text);
    // Stored only after the write succeeded.
    FLast = text;
  } catch (const platform::Exception& e) {
    if (!FFailed) std::cerr << "regsweep-desk: the status file is not kept: " << e.what() << '\n';
    FFailed = true;
  }
}

}  // namespace desk
