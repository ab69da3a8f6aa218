// A backup's manifest.json of the fuzz bytes: refused with a message naming it, or read into hives whose copies
// never leave the backup folder.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cli/BackupFolder.h"
#include "fuzz/FuzzInput.h"
#include "platform/io/HostFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = "/tmp/regsweep-fuzz-backup-" + std::to_string(::getpid());
  static const bool made = std::filesystem::create_directories(dir) || std::filesystem::is_directory(dir);
  (void)made;
  const std::string file = dir + "/manifest.json";
  return fuzz::FuzzInput(data, size, file, [&](std::string_view bytes, const std::string&) {
    platform::WriteHostFile(file, bytes);
    const cli::TBackupManifest m = cli::ReadBackupManifest(dir);
    for (const auto& h : m.Hives) {
      fuzz::Check(!h.Copy.empty() && h.Copy.front() != '/' && h.Copy.find("..") == std::string::npos,
                  "a copy named outside the backup folder");
    }
  });
}
