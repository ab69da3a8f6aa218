// Makes the inputs of bench/run from a fixed seed, and measures the reference tree of the memory row.
//   bench_data reg KEYS OUT            registration text of a synthetic registry of at least KEYS keys
//   bench_data exports MB NEW OLD      two REGEDIT4 exports of about MB megabytes differing in a few thousand lines
//   bench_data bare KEYS               bytes per key of a bare in-memory tree of the same keys and values
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/SyntheticRegistry.h"

namespace {

constexpr uint64_t kSeed = 20240601;

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// Resident size of this process in bytes.
long long ResidentBytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
  return -1;
}

// The least a program needs to hold the registry: names, typed data and the parent-child links.
struct TBareValue {
  std::string Name;
  uint32_t Type;
  std::vector<uint8_t> Data;
};
struct TBareKey {
  std::string Name;
  std::vector<std::unique_ptr<TBareKey>> Subkeys;
  std::vector<TBareValue> Values;
};

class TBareSink : public bench::TRegistrySink {
 public:
  uint32_t Key(uint32_t parent, std::string_view name) override {
    TBareKey& into = parent ? *FKeys[parent - 1] : FTop;
    into.Subkeys.push_back(std::make_unique<TBareKey>());
    into.Subkeys.back()->Name = std::string(name);
    FKeys.push_back(into.Subkeys.back().get());
    return static_cast<uint32_t>(FKeys.size());
  }
  void Value(std::string_view name, uint32_t type, const std::vector<uint8_t>& data) override {
    FKeys.back()->Values.push_back(TBareValue{std::string(name), type, data});
    ++FValues;
  }
  size_t Keys() const { return FKeys.size(); }
  size_t Values() const { return FValues; }
  // The handles are the generator's, not part of the tree.
  void ForgetHandles() { std::vector<TBareKey*>().swap(FKeys); }

 private:
  TBareKey FTop;
  std::vector<TBareKey*> FKeys;
  size_t FValues = 0;
};

int Reg(uint64_t keys, const std::string& out) {
  std::string text;
  bench::TRegistrationTextSink sink(text);
  bench::GenerateRegistry(sink, kSeed, [&](uint64_t made) { return made < keys; });
  return WriteFile(out, text) ? 0 : 1;
}

// A few thousand edits spread evenly through the newer copy: changed and added values, removed values,
// and whole keys added and removed.
int Exports(double mb, const std::string& newFile, const std::string& oldFile) {
  std::vector<std::string> older;
  bench::TExportTextSink sink(older);
  size_t bytes = 0, counted = 0;
  bench::GenerateRegistry(sink, kSeed, [&](uint64_t) {
    for (; counted < older.size(); ++counted) bytes += older[counted].size() + 2;
    return bytes < static_cast<size_t>(mb * 1e6);
  });
  std::mt19937_64 rng(kSeed + 1);
  std::vector<std::string> newer;
  newer.reserve(older.size() + older.size() / 100);
  constexpr size_t kEvery = 160;  // one edit in this many lines: about 3,000 edits in 20 MB
  size_t edits = 0;
  for (size_t i = 0; i < older.size(); ++i) {
    const std::string& line = older[i];
    const bool value = !line.empty() && line[0] == '"';
    if (i == 0 || rng() % kEvery != 0) {
      newer.push_back(line);
      continue;
    }
    ++edits;
    switch (rng() % 5) {
      case 0:  // a value whose data changed
        newer.push_back(value ? line.substr(0, line.find('=') + 1) + "\"C:\\Program Files\\Moved\\" +
                                    std::to_string(i) + ".dll\""
                              : line);
        break;
      case 1:  // a value added
        newer.push_back(line);
        if (value || (!line.empty() && line[0] == '['))
          newer.push_back("\"Added" + std::to_string(i) + "\"=dword:00000001");
        break;
      case 2:  // a value removed
        if (!value) newer.push_back(line);
        break;
      case 3:  // a key added before this line
        if (line.empty()) {
          newer.push_back("");
          newer.push_back("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Added\\Key" + std::to_string(i) + "]");
          newer.push_back("\"InstallDir\"=\"C:\\Program Files\\Added\\" + std::to_string(i) + "\"");
        }
        newer.push_back(line);
        break;
      default:  // a key removed with its values
        if (!line.empty() && line[0] == '[' && !newer.empty() && newer.back().empty()) {
          newer.pop_back();
          while (i + 1 < older.size() && !older[i + 1].empty()) ++i;
        } else {
          newer.push_back(line);
        }
        break;
    }
  }
  if (!WriteFile(oldFile, Joined(older)) || !WriteFile(newFile, Joined(newer))) return 1;
  std::printf("%zu lines, %.1f MB, %zu edits\n", older.size(), static_cast<double>(bytes) / 1e6, edits);
  return 0;
}

int Bare(uint64_t keys) {
  const long long before = ResidentBytes();
  TBareSink sink;
  bench::GenerateRegistry(sink, kSeed, [&](uint64_t made) { return made < keys; });
  const size_t made = sink.Keys(), values = sink.Values();
  sink.ForgetHandles();
  malloc_trim(0);
  const long long after = ResidentBytes();
  std::printf("%.1f bytes per key (%zu keys, %zu values)\n",
              static_cast<double>(after - before) / static_cast<double>(made), made, values);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "reg" && argc == 4) return Reg(std::strtoull(argv[2], nullptr, 10), argv[3]);
  if (mode == "exports" && argc == 5) return Exports(std::atof(argv[2]), argv[3], argv[4]);
  if (mode == "bare" && argc == 3) return Bare(std::strtoull(argv[2], nullptr, 10));
  std::fprintf(stderr, "usage: bench_data reg KEYS OUT | exports MB NEW OLD | bare KEYS\n");
  return 2;
}
