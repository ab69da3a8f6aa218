// The file-system manifest: a refused manifest adds nothing, and every path of an accepted one answers queries.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "inputs/manifest/FileManifest.h"
#include "platform/files/FileSystem.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::FuzzInput(data, size, "fuzz.txt", [](std::string_view text, const std::string& source) {
    TFileSystem fs;
    fs.AddFile("C:\\Before\\kept.txt");
    fs.SetRedirection("C:\\Windows\\System32", "C:\\Windows\\SysWOW64");
    try {
      LoadFileManifest(fs, text, source);
    } catch (const EInputError&) {
      fuzz::Check(fs.FileExists("C:\\Before\\kept.txt"), "a refused manifest removed a file");
      // The parts of the file added above, without the drive, in the upper-case form Normalise's
      // parts are compared with.
      const std::vector<std::string> kept = {"BEFORE", "KEPT.TXT"};
      for (const auto line : fuzz::SplitInputs(text, "\n")) {
        const auto n = TFileSystem::Normalise(line);
        if (!n || !fs.Exists(line)) continue;
        // A line is old when its parts begin kept's: the root of C: has none, C:\Before one and
        // the file two. The size test goes first, so std::equal cannot run past the end of kept.
        const bool old = n->first == 'C' && n->second.size() <= kept.size() &&
                         std::equal(n->second.begin(), n->second.end(), kept.begin());
        fuzz::Check(old, "a refused manifest added " + std::string(line));
      }
      // Thrown on, so the checks below run for an accepted manifest only.
      throw;
    }
    fuzz::Check(fs.DirectoryExists("C:\\Before"), "an accepted manifest lost a folder");
    // The raw lines serve as paths, whatever they hold; the answers are dropped, as only returning
    // matters here.
    for (const auto line : fuzz::SplitInputs(text, "\n")) {
      (void)fs.FileExists(line);
      (void)fs.DirectoryExists(line);
    }
  });
}
