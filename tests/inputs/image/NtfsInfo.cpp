// Running ntfsinfo and reading its answers.
#include "inputs/image/NtfsInfo.h"

#include <cstdio>
#include <sstream>

namespace imagetest {

namespace {

std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string Output(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ::pclose(p);
  return out;
}

// "\tFree Clusters: 7566 (92.4%)": the number after the label's colon.
int64_t Figure(const std::string& volume, const std::string& label) {
  const std::string text = Output("ntfsinfo -m " + Quoted(volume) + " 2>/dev/null");
  const size_t at = text.find(label + ":");
  if (at == std::string::npos) return -1;
  long long value = -1;
  return std::sscanf(text.c_str() + at + label.size() + 1, " %lld", &value) == 1 ? value : -1;
}

}  // namespace

bool NtfsInfoFound() { return !Output("command -v ntfsinfo").empty(); }

std::vector<platform::TNtfsRun> NtfsInfoRuns(const std::string& volume, const std::string& path) {
  const std::string text = Output("ntfsinfo -v -F " + Quoted(path) + " " + Quoted(volume) + " 2>/dev/null");
  std::vector<platform::TNtfsRun> runs;
  std::istringstream in(text);
  std::string line;
  bool data = false, table = false;
  while (std::getline(in, line)) {
    if (line.rfind("Dumping attribute", 0) == 0) {
      data = line.find("$DATA") != std::string::npos;
      table = false;
    } else if (line.find("Runlist:") != std::string::npos) {
      table = data;
    } else if (unsigned long long vcn, lcn, length;
               table && std::sscanf(line.c_str(), " 0x%llx 0x%llx 0x%llx", &vcn, &lcn, &length) == 3) {
      // A row of the table: VCN, LCN and length in hexadecimal (the tests' files have no holes, whose LCN is
      // not a number and would end the table here).
      runs.push_back({static_cast<int64_t>(lcn), static_cast<int64_t>(length)});
    } else {
      table = false;
    }
  }
  return runs;
}

int64_t NtfsInfoFreeClusters(const std::string& volume) { return Figure(volume, "Free Clusters"); }

int64_t NtfsInfoMftCluster(const std::string& volume) { return Figure(volume, "LCN of Data Attribute for FILE_MFT"); }

}  // namespace imagetest
