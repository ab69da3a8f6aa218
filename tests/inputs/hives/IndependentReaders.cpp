// Running libregf's and libhivex's tools on a hive and reading what they print.
#include "IndependentReaders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace hivetest {

namespace {

namespace fs = std::filesystem;

const char* const kPython = "/usr/bin/python3";

std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::vector<std::string> ReadLines(const std::string& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs command with its standard output to one file and its errors to another beside the hive.
TReading Run(const std::string& hive, const std::string& tool, const std::string& command) {
  static int serial = 0;
  const std::string base = hive + "." + tool + "." + std::to_string(::getpid()) + "." + std::to_string(serial++);
  const std::string out = base + ".out", err = base + ".err";
  TReading r;
  const int status = std::system((command + " > " + Quoted(out) + " 2> " + Quoted(err)).c_str());
  r.Ok = status == 0;
  r.Lines = ReadLines(out);
  r.Why = tool + " exit status " + std::to_string(status) + ": " + ReadAll(err);
  fs::remove(out);
  fs::remove(err);
  return r;
}

bool Under(const std::string& candidate, const std::string& path) {
  return candidate == path || (candidate.size() > path.size() && candidate.compare(0, path.size(), path) == 0 &&
                               candidate[path.size()] == '\\');
}

// The key line of path with one of its counts (4: subkeys, 5: values) one lower.
void LowerCount(std::vector<std::string>& dump, const std::string& path, size_t field) {
  const std::string prefix = "K\t" + path + "\t";
  for (auto& line : dump) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
      const size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    fields[field] = std::to_string(std::stoll(fields[field]) - 1);
    line.clear();
    for (size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
    return;
  }
}

std::string ParentOf(const std::string& path) {
  const size_t cut = path.rfind('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace

std::string MissingIndependentReaders() {
  std::string missing;
  if (std::system("command -v regfexport > /dev/null 2>&1") != 0) missing += " regfexport (libregf-utils)";
  if (std::system("command -v hivexregedit > /dev/null 2>&1") != 0) missing += " hivexregedit (libhivex-bin)";
  if (std::system((std::string(kPython) + " -c 'import pyregf' > /dev/null 2>&1").c_str()) != 0)
    missing += " pyregf (python3-libregf)";
  return missing.empty() ? missing : "missing:" + missing;
}

TReading RegfDump(const std::string& hive, const std::string& lookupPrefix) {
  const std::string script = std::string(REGSWEEP_SOURCE_DIR) + "/tests/inputs/hives/regf_dump.py";
  const std::string out = hive + ".dump." + std::to_string(::getpid());
  std::string command = std::string(kPython) + " " + Quoted(script) + " " + Quoted(hive) + " " + Quoted(out);
  if (lookupPrefix != std::string(1, '\x01')) command += " --lookup " + Quoted(lookupPrefix);
  TReading r = Run(hive, "regf_dump", command);
  r.Lines = ReadLines(out);
  fs::remove(out);
  return r;
}

TReading RegfExport(const std::string& hive) {
  TReading r = Run(hive, "regfexport", "regfexport " + Quoted(hive));
  // regfexport reports what it cannot read on its error output and still exits 0 for some of it.
  if (r.Ok && r.Why.find("Unable") != std::string::npos) r.Ok = false;
  return r;
}

TReading HivexExport(const std::string& hive) {
  return Run(hive, "hivexregedit", "hivexregedit --export " + Quoted(hive) + " '\\'");
}

std::vector<std::string> DumpWithout(const std::vector<std::string>& dump, const std::string& path) {
  std::vector<std::string> out;
  for (const auto& line : dump) {
    const size_t tab = line.find('\t', 2);
    if (!Under(line.substr(2, tab - 2), path)) out.push_back(line);
  }
  LowerCount(out, ParentOf(path), 4);
  return out;
}

std::vector<std::string> DumpWithoutValue(const std::vector<std::string>& dump, const std::string& path,
                                          const std::string& valueName) {
  const std::string prefix = "V\t" + path + "\t" + valueName + "\t";
  std::vector<std::string> out;
  for (const auto& line : dump)
    if (line.compare(0, prefix.size(), prefix) != 0) out.push_back(line);
  LowerCount(out, path, 5);
  return out;
}

std::vector<std::string> ExportWithout(const std::vector<std::string>& exported, const std::string& path) {
  std::vector<std::string> out;
  bool skipping = false;
  for (const auto& line : exported) {
    if (!line.empty() && line.front() == '[' && line.back() == ']')
      skipping = Under(line.substr(2, line.size() - 3), path);  // "[\path]"
    if (!skipping) out.push_back(line);
  }
  return out;
}

}  // namespace hivetest
