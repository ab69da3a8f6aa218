// The embedded sample system: a Windows 7 64-bit machine with a broken entry in every category that can report,
// its exclusion list and its unwanted-software database.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Machine.h"

namespace cli {

void LoadSampleSystem(platform::TMachine& machine);

struct TSampleFile {
  const char* Name;
  std::string Content;
};
// The files a user would pass for the sample system: registry.reg, files.txt, profile.json, the packed
// excludes.bin and database.bin, and the unpacked excludes.txt and database.xml beside them.
std::vector<TSampleFile> SampleFiles();

// The packed sample resources in a private temporary folder, removed with this object.
class TSampleResources {
 public:
  TSampleResources();
  ~TSampleResources();
  TSampleResources(const TSampleResources&) = delete;
  TSampleResources& operator=(const TSampleResources&) = delete;
  std::string Excludes() const { return FDir + "/excludes.bin"; }
  std::string Database() const { return FDir + "/database.bin"; }

 private:
  std::string FDir;
};

}  // namespace cli
