// The program's working inputs and the places beside them.
#include "desk/Session.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "cli/SampleSystem.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"

namespace desk {

using cli::TInput;

namespace {

// Settles at construction which inputs, folder, exclusion list and database the program works
// with, and later finds unused paths beside them. Without inputs it uses the sample in a work or
// temporary folder, and the destructor removes only the temporary one. Existence is tested with
// lstat, so a dangling link counts as a name already taken.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string FolderOfFile(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // "a.reg" gives ".", "/a.reg" gives "/" and "/x/a.reg" gives "/x".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a --hive MOUNT=FILE input names.
std::string InputFile(const TInput& in) {
  if (in.Kind == TInput::ikHive) {
    // Cut at the first equals sign, so later ones stay part of the file name.
    const size_t eq = in.Value.find('=');
    return eq == std::string::npos ? in.Value : in.Value.substr(eq + 1);
  }
  // The first two characters are dropped and a slash is added: "C:/mnt/c" becomes "/mnt/c/", from
  // which FolderOfFile returns "/mnt/c", the drive's folder and not its parent.
  if (in.Kind == TInput::ikDrive) return in.Value.size() > 2 ? in.Value.substr(2) + "/" : in.Value;
  return in.Value;
}

}  // namespace

TDeskSession::TDeskSession(const TDeskOptions& o) : FInputs(o.Inputs), FExcludes(o.Excludes), FDatabase(o.Database) {
  if (FInputs.empty()) {
    FSample = true;
    FFolder = o.Work;
    if (FFolder.empty()) {
      const char* tmp = std::getenv("TMPDIR");
      std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/regsweep-desk-XXXXXX";
      // mkdtemp writes the real name over the X's, so pattern holds the new folder's path
      // afterwards.
      if (!::mkdtemp(pattern.data())) throw platform::EInputError(pattern, 0, "cannot make a temporary folder");
      FFolder = FTemporary = pattern;
    } else if (!Exists(FFolder)) {
      platform::MakeHostDirectory(FFolder);
    }
    // A folder that holds the sample already is a session to go on with: its registry may be repaired.
    if (!Exists(FFolder + "/registry.reg"))
      for (const auto& f : cli::SampleFiles()) platform::WriteHostFile(FFolder + "/" + f.Name, f.Content);
    FInputs = {{TInput::ikReg, FFolder + "/registry.reg"},
               {TInput::ikFiles, FFolder + "/files.txt"},
               {TInput::ikProfile, FFolder + "/profile.json"}};
    // This default belongs to the sample; with inputs given, an unnamed database stays empty.
    if (FDatabase.empty()) FDatabase = FFolder + "/database.bin";
  } else if (!o.Work.empty()) {
    FFolder = o.Work;
    if (!Exists(FFolder)) platform::MakeHostDirectory(FFolder);
  } else {
    for (const auto& in : FInputs)
      if (in.Kind != TInput::ikUser) {
        const std::string file = InputFile(in);
        // The trailing slash goes first, so "/mnt/Windows/" gives "/mnt", the folder beside it.
        FFolder = in.Kind == TInput::ikWindows
                      ? FolderOfFile(file.back() == '/' ? file.substr(0, file.size() - 1) : file)
                      : FolderOfFile(file);
        break;
      }
    if (FFolder.empty()) FFolder = ".";
  }
  // Comes last because it needs the folder settled above.
  if (FExcludes.empty()) FExcludes = FFolder + "/excludes.bin";
}

TDeskSession::~TDeskSession() {
  if (FTemporary.empty()) return;
  // The overload with an error code reports a failed removal without throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(FTemporary, ignored);
}

std::string TDeskSession::ExcludesToRead() const { return Exists(FExcludes) ? FExcludes : std::string(); }

std::string TDeskSession::NewPlace(const std::string& stem, const std::string& suffix) const {
  return NewPlaceIn(FFolder, stem, suffix);
}

std::string TDeskSession::NewPlaceIn(const std::string& folder, const std::string& stem, const std::string& suffix) {
  for (int n = 1;; ++n) {
    // The root folder is written as nothing to avoid a double slash. No file is made here, so a
    // second call gives the same path until the caller creates it.
    const std::string path = (folder == "/" ? "" : folder) + "/" + stem + "-" + std::to_string(n) + suffix;
    if (!Exists(path)) return path;
  }
}

bool TDeskSession::TextOnly() const {
  for (const auto& in : FInputs)
    if (in.Kind == TInput::ikHive || in.Kind == TInput::ikWindows) return false;
  return true;
}

void TDeskSession::ReplaceRegistryInputs(const std::string& file) {
  std::vector<TInput> next;
  bool placed = false;
  for (const auto& in : FInputs) {
    // The new file takes the place of the first registration text and the others are dropped:
    // files, a.reg, profile, b.reg becomes files, new, profile. With none present it goes to the
    // front.
    if (in.Kind != TInput::ikReg) {
      next.push_back(in);
    } else if (!placed) {
      next.push_back({TInput::ikReg, file});
      placed = true;
    }
  }
  if (!placed) next.insert(next.begin(), {TInput::ikReg, file});
  FInputs = std::move(next);
}

}  // namespace desk
