// Running ntfsinfo and reading its answers.
#include "inputs/image/NtfsInfo.h"

#include <cstdio>
#include <regex>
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

int64_t Figure(const std::string& volume, const std::string& label) {
  const std::string text = Output("ntfsinfo -m " + Quoted(volume) + " 2>/dev/null");
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(label + R"(:\s+(\d+))"))) return -1;
  return std::stoll(m[1]);
}

}  // namespace

bool NtfsInfoFound() { return !Output("command -v ntfsinfo").empty(); }

std::vector<platform::TNtfsRun> NtfsInfoRuns(const std::string& volume, const std::string& path) {
  const std::string text = Output("ntfsinfo -v -F " + Quoted(path) + " " + Quoted(volume) + " 2>/dev/null");
  std::vector<platform::TNtfsRun> runs;
  std::istringstream in(text);
  std::string line;
  bool data = false, table = false;
  const std::regex row(R"(^\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s*$)");
  while (std::getline(in, line)) {
    if (line.rfind("Dumping attribute", 0) == 0) {
      data = line.find("$DATA") != std::string::npos;
      table = false;
    } else if (line.find("Runlist:") != std::string::npos) {
      table = data;
    } else if (std::smatch m; table && std::regex_match(line, m, row)) {
      runs.push_back({std::stoll(m[1], nullptr, 16), std::stoll(m[2], nullptr, 16)});
    } else {
      table = false;
    }
  }
  return runs;
}

int64_t NtfsInfoFreeClusters(const std::string& volume) { return Figure(volume, "Free Clusters"); }

int64_t NtfsInfoMftCluster(const std::string& volume) { return Figure(volume, "LCN of Data Attribute for FILE_MFT"); }

}  // namespace imagetest
