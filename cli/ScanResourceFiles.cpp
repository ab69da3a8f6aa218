// Choosing and loading the scan resources of a command.
#include "cli/ScanResourceFiles.h"

#include <ostream>

#include "platform/Exception.h"
#include "platform/io/HostFiles.h"

namespace cli {

bool TScanResourceFiles::Open(const std::vector<TInput>& inputs, const std::string& excludes,
                              const std::string& database, std::ostream& err) {
  std::string excludesFile = excludes, databaseFile = database;
  // Naming either file turns off both sample resources: with only an exclusion list named, the
  // database path stays empty.
  if (inputs.empty() && excludesFile.empty() && databaseFile.empty()) {
    try {
      // The object is kept in a member because its destructor deletes the temporary files that the
      // two paths point at.
      FSample = std::make_unique<TSampleResources>();
    } catch (const platform::Exception& e) {
      err << "regsweep: " << e.what() << '\n';
      return false;
    }
    excludesFile = FSample->Excludes();
    databaseFile = FSample->Database();
  }
  // An empty path means that none was named, so it passes this check and is handed on as it is.
  for (const std::string* f : {&excludesFile, &databaseFile})
    if (!f->empty() && !platform::HostFileExists(*f)) {
      err << "regsweep: " << *f << ": no such file\n";
      return false;
    }
  FResources = std::make_unique<engine::TScanResources>(excludesFile, databaseFile);
  if (!FResources->LoadErrors().empty()) {
    // Every load error is printed before giving up, so that several can be mended in one go.
    for (const auto& e : FResources->LoadErrors()) err << "regsweep: " << e << '\n';
    return false;
  }
  return true;
}

}  // namespace cli
