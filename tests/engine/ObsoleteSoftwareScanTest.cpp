// The obsolete software scan: first-level software keys with no value anywhere below them.
#include <gtest/gtest.h>

#include "engine/FindingRows.h"

using namespace engine;
using namespace testing_support;

namespace {
constexpr uint32_t kUser = 0x80000001u, kMachine = 0x80000002u;
const char* kProfile32 =
    R"({"version":{"major":6,"minor":1,"platform":"nt"},"win64":false,"drives":[{"root":"C:\\"}]})";
const char* kRegistry = R"(
[HKEY_CURRENT_USER\Software\Gone\A]
[HKEY_CURRENT_USER\Software\Gone\B]
[HKEY_CURRENT_USER\Software\Kept\A\Deep]
"x"=dword:00000001
[HKEY_CURRENT_USER\Software\pOLICIEs\Empty]
[HKEY_LOCAL_MACHINE\SOFTWARE\Acme]
"v"="1"
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\New32]
"v"="1"
[HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Old32]
)";
}  // namespace

TEST(ObsoleteSoftwareScan, On64BitTheWow6432NodeKeyIsAnEntryAndItsSubkeysAWalkOfTheirOwn) {
  TTestMachine m(kRegistry);
  const TScanLog log = RunScan({stObsoleteSoftware});
  EXPECT_EQ(FindingRows(log, stObsoleteSoftware),
            (std::vector<TFindingRow>{{kUser, "\\SOFTWARE\\Gone", "", "", rtNoData, etKeyDelete},
                                      {kMachine, "\\SOFTWARE\\Wow6432Node\\Old32", "", "", rtNoData, etKeyDelete}}));
  // The policies key counts among the entries but raises no progress of its own.
  EXPECT_EQ(ProgressRows(log, stObsoleteSoftware), (std::vector<TProgressRow>{
                                                       {11, "SOFTWARE\\Gone"},
                                                       {22, "SOFTWARE\\Kept"},
                                                       {50, "SOFTWARE\\Acme"},  // 49.5 goes to the even neighbour
                                                       {66, "SOFTWARE\\Wow6432Node"},
                                                       {83, "SOFTWARE\\Wow6432Node\\New32"},
                                                       {100, "SOFTWARE\\Wow6432Node\\Old32"},
                                                   }));
}

TEST(ObsoleteSoftwareScan, On32BitWow6432NodeIsAnOrdinaryVendorKey) {
  TTestMachine m(kRegistry, {}, kProfile32);
  const TScanLog log = RunScan({stObsoleteSoftware});
  // Wow6432Node holds a value below New32, so only the user's empty vendor key is left.
  EXPECT_EQ(FindingRows(log, stObsoleteSoftware),
            (std::vector<TFindingRow>{{kUser, "\\SOFTWARE\\Gone", "", "", rtNoData, etKeyDelete}}));
  EXPECT_EQ(
      ProgressRows(log, stObsoleteSoftware),
      (std::vector<TProgressRow>{
          {17, "SOFTWARE\\Gone"}, {33, "SOFTWARE\\Kept"}, {75, "SOFTWARE\\Acme"}, {100, "SOFTWARE\\Wow6432Node"}}));
}

TEST(ObsoleteSoftwareScan, AbortIsReadBeforeEachEntryAndEndsTheRemainingWalks) {
  TTestMachine m(kRegistry);
  // begin, then the progress of Gone: the host aborts there, Gone is still judged, nothing after it.
  const TScanLog log = RunScan({stObsoleteSoftware}, 2);
  EXPECT_EQ(EventKinds(log), (std::vector<std::string>{"begin", "progress", "found", "abort"}));
}
