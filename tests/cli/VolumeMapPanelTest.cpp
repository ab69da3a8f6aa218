// The colour a map cell takes from the clusters it covers, and the panel filled from a volume's map.
#include <gtest/gtest.h>

#include "cli/VolumeMapPanel.h"

using namespace platform;

TEST(VolumeMapPanel, CellTakesFragmentedFirstThenTheDominantKind) {
  // Builds a tally from the kinds named and leaves the others at zero. The counts are stored by
  // kind, so their order in a case has no influence on the result.
  const auto tally = [](std::initializer_list<std::pair<TClusterKind, int64_t>> counts) {
    TKindTally t{};
    for (const auto& [kind, n] : counts) t[kind] = n;
    return t;
  };
  struct TCase {
    const char* What;
    TKindTally Tally;
    // The expected result is given as a kind and turned into a colour by KindColorIndex, so these
    // cases test the choice of kind and stay valid if the colour numbers change.
    TClusterKind Shown;
  };
  // Fragmented wins with a single cluster, even 1 against 8. Otherwise the largest count wins, and
  // ties are settled in the order MFT, system, file, used, MFT zone, free.
  const TCase cases[] = {
      {"an empty span", tally({}), ckFree},
      {"free only", tally({{ckFree, 9}}), ckFree},
      {"one fragmented cluster among free ones", tally({{ckFree, 8}, {ckFragmented, 1}}), ckFragmented},
      {"one fragmented cluster among files", tally({{ckFile, 8}, {ckFragmented, 1}}), ckFragmented},
      {"most clusters win", tally({{ckFree, 5}, {ckFile, 4}}), ckFree},
      {"most clusters win over the MFT", tally({{ckUsed, 5}, {ckMft, 4}}), ckUsed},
      {"a tie goes to the MFT", tally({{ckSystem, 3}, {ckMft, 3}, {ckFree, 3}}), ckMft},
      {"a tie goes to system files before files", tally({{ckFile, 4}, {ckSystem, 4}}), ckSystem},
      {"a tie goes to files before used", tally({{ckUsed, 4}, {ckFile, 4}}), ckFile},
      {"a tie goes to used before the MFT zone", tally({{ckMftZone, 4}, {ckUsed, 4}}), ckUsed},
      {"a tie goes to the MFT zone before free", tally({{ckFree, 4}, {ckMftZone, 4}}), ckMftZone},
  };
  for (const auto& c : cases) EXPECT_EQ(cli::CellColorIndex(c.Tally), cli::KindColorIndex(c.Shown)) << c.What;
}

TEST(VolumeMapPanel, EveryKindHasAColourOfItsOwn) {
  // The panel's colour indexes: the map's kinds in the panel's own meaning of each colour.
  const std::pair<TClusterKind, controls::TColorIndex> expected[] = {
      {ckFree, 0}, {ckUsed, 1}, {ckFile, 2}, {ckSystem, 3}, {ckFragmented, 4}, {ckMft, 5}, {ckMftZone, 6}};
  // The seven expected indexes are all different, so matching them also proves that no two kinds
  // share a colour.
  for (const auto& [kind, index] : expected) EXPECT_EQ(cli::KindColorIndex(kind), index) << int(kind);
}
