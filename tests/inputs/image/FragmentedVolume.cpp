// Writing files in known pieces: every allocation is sought from a cluster chosen here, so a file grown after
// another was placed behind it continues past that one, in a piece of its own.
#include "inputs/image/FragmentedVolume.h"

#include "inputs/image/NtfsTestImage.h"

namespace imagetest {

const TFragmentedFileCase kFragmentedFiles[3] = {
    {"\\Data\\three.bin", 24, {{96, 8}, {112, 8}, {128, 8}}},
    {"\\streams.bin", 24, {{192, 8}, {200, 8}, {216, 8}}},
    {"\\two.bin", 16, {{0, 8}, {16, 8}}},
};

int64_t FragmentedBase(int64_t volumeSize) { return volumeSize / kFragmentedCluster * 3 / 4; }

namespace {

std::string Clusters(int n, char fill) { return std::string(static_cast<size_t>(n) * kFragmentedCluster, fill); }

}  // namespace

bool WriteFragmentedVolume(const std::string& path, int64_t size, bool windows) {
  if (!MakeVolume(path, size, kFragmentedCluster)) return false;
  const int64_t base = FragmentedBase(size);
  TVolumeWriter w(path);
  if (windows) {
    w.AddFolder("Windows");
    w.AddFolder("Windows\\System32");
    w.AddFolder("Windows\\System32\\config");
    w.AddFile("Windows\\System32\\config\\SYSTEM", "regf");
  }
  w.AddFolder("Data");
  // Where the next piece is sought from. The library looks for free clusters eight at a time (a byte of the
  // bitmap), so every piece starts and ends at a multiple of eight.
  const auto at = [&](int64_t offset) { w.PlaceNext(base + offset); };
  at(0);
  w.AddFile("two.bin", Clusters(8, 'a'));
  at(8);
  w.AddFile("whole.bin", Clusters(8, 'b'));
  at(16);
  w.AppendFile("two.bin", Clusters(8, 'a'));
  at(96);
  w.AddFile("Data\\three.bin", Clusters(8, 'c'));
  at(104);
  w.AddFile("Data\\gap1.bin", Clusters(8, 'd'));
  at(112);
  w.AppendFile("Data\\three.bin", Clusters(8, 'c'));
  at(120);
  w.AddFile("Data\\gap2.bin", Clusters(8, 'd'));
  at(128);
  w.AppendFile("Data\\three.bin", Clusters(8, 'c'));
  at(192);
  w.AddFile("streams.bin", Clusters(8, 'e'));
  at(200);
  w.AppendFile("streams.bin", Clusters(8, 'f'), "side");
  at(208);
  w.AddFile("Data\\gap3.bin", Clusters(8, 'd'));
  at(216);
  w.AppendFile("streams.bin", Clusters(8, 'f'), "side");
  w.AddFile("small.txt", "resident");
  w.Close();
  return true;
}

}  // namespace imagetest
