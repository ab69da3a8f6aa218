// Makes the inputs of the image row of bench/run: an offline Windows installation with many files, as a host
// folder and as the same tree in an NTFS volume image written through libntfs-3g (no mounting).
//   bench_windows HIVES FILES TREE VOLUME   HIVES holds SYSTEM, NTUSER.DAT and UsrClass.dat; FILES files in all
#include <hivex.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "inputs/hives/HiveWriter.h"
#include "inputs/image/NtfsTestImage.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Utf16z(const std::string& ascii) {
  std::vector<uint8_t> out;
  for (char c : ascii) out.insert(out.end(), {static_cast<uint8_t>(c), 0});
  out.insert(out.end(), {0, 0});
  return out;
}

// A SOFTWARE hive made from a copy of a user hive, emptied: the profile of Bob, and shared DLLs and application
// paths that lead to some of the files made (and to some that are not there, for the scan to find).
void WriteSoftware(const std::string& base, const std::string& out, int files) {
  std::vector<hivetest::TTestKey> keys;
  const auto key = [&](const std::string& path, std::vector<hivetest::TTestValue> values) {
    keys.push_back({path, std::move(values)});
  };
  const std::string nt = "Microsoft\\Windows NT\\CurrentVersion", cv = "Microsoft\\Windows\\CurrentVersion";
  key(nt, {{"CurrentVersion", hive_t_REG_SZ, Utf16z("6.3")}, {"SystemRoot", hive_t_REG_SZ, Utf16z("C:\\Windows")}});
  key(nt + "\\ProfileList\\S-1-5-21-7-1001", {{"ProfileImagePath", hive_t_REG_EXPAND_SZ, Utf16z("C:\\Users\\Bob")}});
  key(cv, {{"ProgramFilesDir", hive_t_REG_SZ, Utf16z("C:\\Program Files")}});
  std::vector<hivetest::TTestValue> shared;
  const std::vector<uint8_t> one{1, 0, 0, 0};
  for (int i = 0; i < files; i += 97)
    shared.push_back({"C:\\Program Files\\App" + std::to_string(i / 1000) + "\\file" + std::to_string(i) + ".dll",
                      hive_t_REG_DWORD, one});
  for (int i = 0; i < 50; ++i)
    shared.push_back({"C:\\Program Files\\Gone\\gone" + std::to_string(i) + ".dll", hive_t_REG_DWORD, one});
  key(cv + "\\SharedDLLs", shared);
  hivetest::WriteEmptiedHive(base, out, keys);
}

void Copy(const std::string& from, const std::string& to) {
  fs::create_directories(fs::path(to).parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: bench_windows HIVES FILES TREE VOLUME\n");
    return 2;
  }
  const std::string hives = argv[1], tree = argv[3], volume = argv[4];
  const int files = std::atoi(argv[2]);
  try {
    fs::remove_all(tree);
    const std::string config = tree + "/Windows/System32/config/";
    Copy(hives + "/SYSTEM", config + "SYSTEM");
    Copy(hives + "/NTUSER.DAT", config + "DEFAULT");
    Copy(hives + "/NTUSER.DAT", tree + "/Users/Bob/NTUSER.DAT");
    Copy(hives + "/UsrClass.dat", tree + "/Users/Bob/AppData/Local/Microsoft/Windows/UsrClass.dat");
    WriteSoftware(hives + "/NTUSER.DAT", config + "SOFTWARE", files);
    // Small files, a thousand to a folder, as an installed program's are.
    for (int i = 0; i < files; ++i) {
      const std::string folder = tree + "/Program Files/App" + std::to_string(i / 1000);
      if (i % 1000 == 0) fs::create_directories(folder);
      std::ofstream(folder + "/file" + std::to_string(i) + ".dll") << "MZ" << i;
    }
    // Room for a record of a kilobyte per file and the hives, sparse.
    const int64_t size = (int64_t{files} * 2048 + (int64_t{512} << 20)) & ~int64_t{(1 << 20) - 1};
    if (!imagetest::MakeVolume(volume, size)) throw std::runtime_error("mkntfs failed on " + volume);
    imagetest::TVolumeWriter writer(volume);
    writer.AddHostTree(tree);
    writer.Close();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_windows: %s\n", e.what());
    return 1;
  }
  return 0;
}
