// Writing the sample system's input files.
#include "cli/SampleCommand.h"

#include <ostream>

#include "cli/SampleSystem.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"

namespace cli {

TExitStatus RunSample(const std::string& directory, std::ostream& out, std::ostream& err) {
  try {
    platform::MakeHostDirectory(directory);
    // A path is printed only after its file is written, so when a write fails, the lines on out
    // show which files were made. Those files stay in the folder.
    for (const auto& f : SampleFiles()) {
      const std::string path = directory + "/" + f.Name;
      platform::WriteHostFile(path, f.Content);
      out << path << '\n';
    }
  } catch (const platform::Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return TExitStatus::Failed;
  }
  // The suggested command names the packed .bin forms, which the scan loads, and not excludes.txt
  // or database.xml.
  out << "scan them with: regsweep scan --reg " << directory << "/registry.reg --files " << directory
      << "/files.txt --profile " << directory << "/profile.json --excludes " << directory << "/excludes.bin --database "
      << directory << "/database.bin\n";
  return TExitStatus::Success;
}

}  // namespace cli
