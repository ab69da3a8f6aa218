// Writing the sample system's input files.
#include "cli/SampleCommand.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string_view>

#include "embedded/sample_files.h"
#include "embedded/sample_profile.h"
#include "embedded/sample_registry.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"

namespace cli {

int RunSample(const std::string& directory, std::ostream& out, std::ostream& err) {
  if (::mkdir(directory.c_str(), 0755) != 0 && errno != EEXIST) {
    err << "regsweep: " << directory << ": " << std::strerror(errno) << '\n';
    return 2;
  }
  const struct {
    const char* Name;
    const uint8_t* Data;
    size_t Size;
  } files[] = {{"registry.reg", sample_registry, sample_registry_size},
               {"files.txt", sample_files, sample_files_size},
               {"profile.json", sample_profile, sample_profile_size}};
  try {
    for (const auto& f : files) {
      const std::string path = directory + "/" + f.Name;
      platform::WriteHostFile(path, std::string_view(reinterpret_cast<const char*>(f.Data), f.Size));
      out << path << '\n';
    }
  } catch (const platform::Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return 2;
  }
  out << "scan them with: regsweep scan --reg " << directory << "/registry.reg --files " << directory
      << "/files.txt --profile " << directory << "/profile.json\n";
  return 0;
}

}  // namespace cli
