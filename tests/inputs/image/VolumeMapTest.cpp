// The cluster map of a volume whose files were written in known pieces: each piece is found where the volume's
// own tools (ntfsinfo, from Debian's ntfs-3g) say it lies, and the figures agree with theirs.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <numeric>
#include <regex>
#include <sstream>

#include "inputs/hives/HiveTestData.h"
#include "inputs/image/NtfsTestImage.h"
#include "inputs/image/NtfsVolume.h"
#include "inputs/image/VolumeMap.h"

using namespace platform;

namespace {

constexpr int kCluster = 4096;
constexpr int64_t kVolumeSize = 32 << 20;

std::string Output(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ::pclose(p);
  return out;
}

// The runs of a file's $DATA attributes (every stream, in the order ntfsinfo lists them), holes left out.
std::vector<TNtfsRun> NtfsinfoRuns(const std::string& volume, const std::string& path) {
  const std::string text = Output("ntfsinfo -v -F '" + path + "' '" + volume + "' 2>/dev/null");
  std::vector<TNtfsRun> runs;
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

int64_t NtfsinfoFreeClusters(const std::string& volume) {
  const std::string text = Output("ntfsinfo -m '" + volume + "' 2>/dev/null");
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(R"(Free Clusters:\s+(\d+))"))) return -1;
  return std::stoll(m[1]);
}

std::string Clusters(int n, char fill) { return std::string(static_cast<size_t>(n) * kCluster, fill); }

class VolumeMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!imagetest::ImageToolsFound()) GTEST_SKIP() << "mkntfs or sfdisk not installed";
    if (Output("command -v ntfsinfo").empty()) GTEST_SKIP() << "ntfsinfo not installed";
    volume = hivetest::ScratchDirectory("volume-map") + "/pieces.vol";
    ASSERT_TRUE(imagetest::MakeVolume(volume, kVolumeSize, kCluster));
    imagetest::TVolumeWriter w(volume);
    // Each file grown after another was written behind it: the growth lands past the other, in a new piece.
    w.AddFolder("Data");
    w.AddFile("two.bin", Clusters(8, 'a'));
    w.AddFile("whole.bin", Clusters(8, 'b'));
    w.AppendFile("two.bin", Clusters(4, 'a'));
    w.AddFile("Data\\three.bin", Clusters(6, 'c'));
    w.AddFile("Data\\gap1.bin", Clusters(2, 'd'));
    w.AppendFile("Data\\three.bin", Clusters(6, 'c'));
    w.AddFile("Data\\gap2.bin", Clusters(2, 'd'));
    w.AppendFile("Data\\three.bin", Clusters(6, 'c'));
    // A named stream that fragments while the unnamed data stays in one piece.
    w.AddFile("streams.bin", Clusters(3, 'e'));
    w.AppendFile("streams.bin", Clusters(5, 'f'), "side");
    w.AddFile("Data\\gap3.bin", Clusters(2, 'd'));
    w.AppendFile("streams.bin", Clusters(5, 'f'), "side");
    w.AddFile("small.txt", "resident");
    w.Close();
  }
  std::string volume;
};

}  // namespace

TEST_F(VolumeMapTest, FragmentsLieWhereTheVolumeSaysAndNowhereElse) {
  const TNtfsVolume vol(volume, volume, 0, kVolumeSize, false);
  const TVolumeMap map = ReadVolumeMap(vol);
  struct TCase {
    const char* Path;
    int64_t Fragments;
  };
  const TCase cases[] = {{"\\Data\\three.bin", 3}, {"\\streams.bin", 3}, {"\\two.bin", 2}};
  ASSERT_EQ(map.Fragmented.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TFragmentedFile& f = map.Fragmented[i];
    EXPECT_EQ(f.Path, cases[i].Path) << "most fragmented first, then by path";
    EXPECT_EQ(f.Fragments, cases[i].Fragments) << f.Path;
    std::string slashed = f.Path;
    for (char& c : slashed)
      if (c == '\\') c = '/';
    const std::vector<TNtfsRun> runs = NtfsinfoRuns(volume, slashed);
    EXPECT_EQ(f.Pieces, runs) << f.Path;
    ASSERT_EQ(static_cast<int64_t>(f.Pieces.size()), f.Fragments) << f.Path;
    for (const TNtfsRun& piece : f.Pieces)
      for (int64_t lcn = piece.Lcn; lcn < piece.Lcn + piece.Length; ++lcn)
        ASSERT_EQ(map.KindAt(lcn), ckFragmented) << f.Path << " cluster " << lcn;
  }
  EXPECT_EQ(map.Fragmented[2].Size, 12 * kCluster);
  EXPECT_EQ(map.Fragmented[1].Size, 13 * kCluster) << "both streams of streams.bin";

  // The file written in one piece lies right behind two.bin's first piece, which it cut short.
  const std::vector<TNtfsRun> whole = NtfsinfoRuns(volume, "/whole.bin");
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].Lcn, map.Fragmented[2].Pieces[0].Lcn + 8);
  for (int64_t lcn = whole[0].Lcn; lcn < whole[0].Lcn + whole[0].Length; ++lcn)
    EXPECT_EQ(map.KindAt(lcn), ckFile) << lcn;

  // Nothing else is fragmented: the clusters of that kind are exactly the pieces above.
  int64_t pieces = 0;
  for (const auto& f : map.Fragmented)
    for (const auto& p : f.Pieces) pieces += p.Length;
  int64_t marked = 0;
  for (int64_t lcn = 0; lcn < map.Clusters; ++lcn) marked += map.KindAt(lcn) == ckFragmented;
  EXPECT_EQ(marked, pieces);
}

TEST_F(VolumeMapTest, FiguresAgreeWithTheVolumesOwnCounts) {
  const TNtfsVolume vol(volume, volume, 0, kVolumeSize, false);
  const TVolumeMap map = ReadVolumeMap(vol);
  EXPECT_EQ(map.ClusterSize, kCluster);
  EXPECT_EQ(map.Clusters, vol.Size() / kCluster);
  EXPECT_EQ(map.FreeClusters, NtfsinfoFreeClusters(volume));
  EXPECT_EQ(map.FreeClusters * kCluster, vol.FreeBytes());
  EXPECT_EQ(map.UsedClusters + map.FreeClusters, map.Clusters);
  EXPECT_EQ(map.Files, 8) << "two, whole, three, gap1 to gap3, streams and small; folders and system files apart";
  EXPECT_EQ(map.Folders, 2) << "the root and Data";
  EXPECT_EQ(map.FragmentedFiles, 3);
  // 3 + 3 + 2 in the fragmented files; whole, the gaps and nothing for the resident one.
  EXPECT_EQ(map.Fragments, 3 + 3 + 2 + 1 + 3 + 0);

  // The MFT and the boot sector are where the volume keeps them; the MFT zone's free clusters are told apart.
  const std::string info = Output("ntfsinfo -m '" + volume + "' 2>/dev/null");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(info, m, std::regex(R"(LCN of Data Attribute for FILE_MFT:\s+(\d+))")));
  EXPECT_EQ(map.KindAt(std::stoll(m[1])), ckMft);
  EXPECT_EQ(map.KindAt(0), ckSystem) << "$Boot";
  ASSERT_LT(map.MftZoneStart, map.MftZoneEnd);
  for (int64_t lcn = 0; lcn < map.Clusters; ++lcn) {
    const bool zone = lcn >= map.MftZoneStart && lcn < map.MftZoneEnd;
    const TClusterKind kind = map.KindAt(lcn);
    if (map.Allocated(lcn)) {
      ASSERT_TRUE(kind != ckFree && kind != ckMftZone) << lcn;
    } else {
      ASSERT_EQ(kind, zone ? ckMftZone : ckFree) << lcn;
    }
  }
}

TEST_F(VolumeMapTest, TallyCountsEveryClusterOnceInItsSpan) {
  const TNtfsVolume vol(volume, volume, 0, kVolumeSize, false);
  const TVolumeMap map = ReadVolumeMap(vol);
  // Spans that divide the volume evenly, unevenly, one cluster each and more spans than clusters.
  for (const int64_t spans : {int64_t{1}, int64_t{7}, int64_t{1815}, map.Clusters, map.Clusters + 5}) {
    const auto tally = map.Tally(spans);
    ASSERT_EQ(static_cast<int64_t>(tally.size()), spans);
    TKindTally total{};
    for (int64_t k = 0; k < spans; ++k) {
      const int64_t first = k * map.Clusters / spans, last = (k + 1) * map.Clusters / spans;
      TKindTally expected{};
      for (int64_t lcn = first; lcn < last; ++lcn) ++expected[map.KindAt(lcn)];
      ASSERT_EQ(tally[static_cast<size_t>(k)], expected) << spans << " spans, span " << k;
      for (int i = 0; i < kClusterKinds; ++i) total[i] += expected[i];
    }
    EXPECT_EQ(std::accumulate(total.begin(), total.end(), int64_t{0}), map.Clusters) << spans;
    EXPECT_EQ(total[ckFree] + total[ckMftZone], map.FreeClusters) << spans;
  }
}
