// The cluster map of a volume whose files were written in known pieces: each piece is found where the volume's
// own tool (ntfsinfo, from Debian's ntfs-3g) says it lies, and the figures agree with its own.
#include <gtest/gtest.h>

#include <numeric>

#include "inputs/hives/HiveTestData.h"
#include "inputs/image/FragmentedVolume.h"
#include "inputs/image/NtfsInfo.h"
#include "inputs/image/NtfsTestImage.h"
#include "inputs/image/NtfsVolume.h"
#include "inputs/image/VolumeMap.h"

using namespace platform;

namespace {

constexpr int64_t kVolumeSize = 32 << 20;
constexpr int64_t kCluster = imagetest::kFragmentedCluster;

std::string Slashed(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

class VolumeMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!imagetest::ImageToolsFound()) GTEST_SKIP() << "mkntfs or sfdisk not installed";
    if (!imagetest::NtfsInfoFound()) GTEST_SKIP() << "ntfsinfo not installed";
    volume = hivetest::ScratchDirectory("volume-map") + "/pieces.vol";
    ASSERT_TRUE(imagetest::WriteFragmentedVolume(volume, kVolumeSize, false));
  }
  std::string volume;
  const int64_t base = imagetest::FragmentedBase(kVolumeSize);
};

}  // namespace

TEST_F(VolumeMapTest, FragmentsLieWhereTheVolumeSaysAndNowhereElse) {
  const TNtfsVolume vol(volume, volume, 0, kVolumeSize, false);
  const TVolumeMap map = ReadVolumeMap(vol);
  ASSERT_EQ(map.Fragmented.size(), std::size(imagetest::kFragmentedFiles));
  for (size_t i = 0; i < map.Fragmented.size(); ++i) {
    const TFragmentedFile& f = map.Fragmented[i];
    const auto& expected = imagetest::kFragmentedFiles[i];
    EXPECT_EQ(f.Path, expected.Path) << "most fragmented first, then by path";
    EXPECT_EQ(f.Fragments, static_cast<int64_t>(expected.Pieces.size())) << f.Path;
    EXPECT_EQ(f.Size, expected.Clusters * kCluster) << f.Path << ": all its streams";
    std::vector<TNtfsRun> placed = expected.Pieces;
    for (auto& p : placed) p.Lcn += base;
    EXPECT_EQ(f.Pieces, placed) << f.Path << ": where they were written";
    EXPECT_EQ(f.Pieces, imagetest::NtfsInfoRuns(volume, Slashed(f.Path))) << f.Path << ": where ntfsinfo sees them";
    ASSERT_EQ(static_cast<int64_t>(f.Pieces.size()), f.Fragments) << f.Path;
    for (const TNtfsRun& piece : f.Pieces)
      for (int64_t lcn = piece.Lcn; lcn < piece.Lcn + piece.Length; ++lcn)
        ASSERT_EQ(map.KindAt(lcn), ckFragmented) << f.Path << " cluster " << lcn;
  }

  // The file written in one piece lies right behind two.bin's first piece, which it cut short.
  const TNtfsRun whole{base + imagetest::kWholeFileOffset, imagetest::kWholeFileClusters};
  EXPECT_EQ(imagetest::NtfsInfoRuns(volume, "/whole.bin"), std::vector<TNtfsRun>{whole});
  for (int64_t lcn = whole.Lcn; lcn < whole.Lcn + whole.Length; ++lcn) EXPECT_EQ(map.KindAt(lcn), ckFile) << lcn;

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
  EXPECT_EQ(map.FreeClusters, imagetest::NtfsInfoFreeClusters(volume));
  EXPECT_EQ(map.FreeClusters * kCluster, vol.FreeBytes());
  EXPECT_EQ(map.UsedClusters + map.FreeClusters, map.Clusters);
  EXPECT_EQ(map.Files, imagetest::FragmentedVolumeFiles(false)) << "folders and the volume's own files apart";
  EXPECT_EQ(map.Folders, imagetest::FragmentedVolumeFolders(false));
  EXPECT_EQ(map.FragmentedFiles, 3);
  EXPECT_EQ(map.Fragments, imagetest::kFragmentedVolumePieces);

  // The MFT and the boot sector are where the volume keeps them; the MFT zone's free clusters are told apart.
  EXPECT_EQ(map.KindAt(imagetest::NtfsInfoMftCluster(volume)), ckMft);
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
