// The scan driver: event order, abort, progress, repeated categories and the error path.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/RegistryScan.h"
#include "fixtures/TestMachine.h"
#include "sysinfo/SystemInfoEx.h"

using namespace engine;
using testing_support::TTestMachine;

namespace {

// Stands in for category checks: each run of a category reports one finding, and a chosen category raises.
class TProbeScan : public TRegistryScan {
 public:
  using TRegistryScan::Scan;
  // The default matches no category, so nothing raises unless a test sets it.
  int RaiseAt = -1;
  // The array form of Scan calls this once per entry. Declaring it would hide that overload, which
  // is why the using-declaration above is needed.
  void Scan(TScanType category) override {
    TRegistryScan::Scan(category);
    // Thrown before progress and finding are reported, so a raising category contributes no
    // "found" event and no total.
    if (category == RaiseAt) throw std::runtime_error("read of the wrong type");
    DoScanProgress(category, 50, TotalProgress(), "entry");
    DoScanFound(category,
                GetFoundRec(0x80000002u, u"\\Software\\X", u"v", u"C:\\gone.exe", rtMissingFileOrFolder, atDelete,
                            etValueNameDelete, ""),
                FData);
  }
};

// Events and Datas grow together, one data pointer per event, so the same index refers to the same
// call. Progress goes to Totals alone and does not count towards abortAt. The handlers hold
// pointers to the recorder and the scan, so both must be alive while a scan runs.
struct TRecorder {
  std::vector<std::string> Events;
  std::vector<int> Totals;
  std::vector<void*> Datas;
  void Attach(TRegistryScan& s, int abortAt = -1) {
    // Each handler takes its own copy of this lambda, since the local one is gone when Attach
    // returns.
    auto note = [this, &s, abortAt](const std::string& e) {
      Events.push_back(e);
      // The event is stored first, so abortAt counts from 1. Equality makes the request once, and
      // -1 matches no size.
      if (static_cast<int>(Events.size()) == abortAt) s.Abort();
    };
    s.OnScanBegin = [note, this](TRegistryScan*, TScanType t, void* d) {
      Datas.push_back(d);
      note("begin " + ScanTypeName(t));
    };
    s.OnScanEnd = [note, this](TRegistryScan*, TScanType t, void* d) {
      Datas.push_back(d);
      note("end " + ScanTypeName(t));
    };
    s.OnScanAbort = [note, this](TRegistryScan*, TScanType t, void* d) {
      Datas.push_back(d);
      note("abort " + ScanTypeName(t));
    };
    s.OnScanProgress = [this](TRegistryScan*, TScanType, int32_t, int32_t total, const std::string&) {
      Totals.push_back(total);
    };
    s.OnScanFound = [note, this](TRegistryScan*, TScanType t, const TFoundRec&, void* d) {
      Datas.push_back(d);
      note("found " + ScanTypeName(t));
    };
  }
};

class ScanDriver : public ::testing::Test {
 protected:
  TTestMachine Machine;
  sysinfo::TSystemInfoEx Info;
  TScanResources Resources;
};

}  // namespace

TEST_F(ScanDriver, EmptyArrayRaisesNothing) {
  TProbeScan s;
  TRecorder r;
  r.Attach(s);
  s.Scan({}, &Info, &Resources);
  EXPECT_TRUE(r.Events.empty());
  EXPECT_FALSE(s.Scanning());
  EXPECT_EQ(s.ScanCount(), 0);
  // An empty array still gets as far as creating the registry object, unlike a run without system
  // info or resources, which leaves it null.
  ASSERT_NE(s.Registry(), nullptr);
  EXPECT_EQ(s.Registry()->Access(), 0xF013Fu);
  EXPECT_TRUE(s.Registry()->IsWin64());
}

TEST_F(ScanDriver, MissingSystemInfoOrResourcesDoesNothing) {
  TProbeScan s;
  TRecorder r;
  r.Attach(s);
  s.Scan({stCustomControls}, nullptr, &Resources);
  s.Scan({stCustomControls}, &Info, nullptr);
  EXPECT_TRUE(r.Events.empty());
  EXPECT_EQ(s.Registry(), nullptr);
  EXPECT_EQ(s.Resources(), nullptr);  // still stored, whatever its value
}

TEST_F(ScanDriver, AbortInTheThirdOfFiveEndsTheRun) {
  TProbeScan s;
  TRecorder r;
  // begin, found, end per category: the 8th event is the third category's finding.
  r.Attach(s, 8);
  s.Scan({stRegistryIntegrity, stObsoleteSoftware, stCustomControls, stFileExtensions, stStartMenu}, &Info, &Resources);
  // The abort event takes the place of the third category's end event, and the two remaining
  // categories do not begin.
  EXPECT_EQ(r.Events, (std::vector<std::string>{
                          "begin stRegistryIntegrity", "found stRegistryIntegrity", "end stRegistryIntegrity",
                          "begin stObsoleteSoftware", "found stObsoleteSoftware", "end stObsoleteSoftware",
                          "begin stCustomControls", "found stCustomControls", "abort stCustomControls"}));
  EXPECT_TRUE(s.Aborted());  // kept until the next run
  EXPECT_FALSE(s.Scanning());
  // The recorder is still attached, but it already holds nine events, so its count cannot equal 8
  // again and this run is not aborted.
  s.Scan({stStartMenu}, &Info, &Resources);
  EXPECT_FALSE(s.Aborted());
}

TEST_F(ScanDriver, TotalProgressIsRoundedHalvesToEven) {
  TProbeScan s;
  TRecorder r;
  r.Attach(s);
  s.Scan({stStartMenu, stStartMenu, stStartMenu}, &Info, &Resources);
  // The running category counts as complete: 1/3 gives 33, 2/3 gives 67 and 3/3 gives 100. The 50
  // the probe reports for its own category has no part in it.
  EXPECT_EQ(r.Totals, (std::vector<int>{33, 67, 100}));
  r.Totals.clear();
  s.Scan(TScanTypeArr(8, stStartMenu), &Info, &Resources);
  EXPECT_EQ(r.Totals, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}));  // 12.5 -> 12, 37.5 -> 38
}

TEST_F(ScanDriver, RepeatedCategoryRunsTwiceAndBeginCarriesNoData) {
  TProbeScan s;
  TRecorder r;
  r.Attach(s);
  int tag = 7;
  s.SetData(&tag);
  s.Scan({stMUICache, stMUICache}, &Info, &Resources);
  ASSERT_EQ(r.Events.size(), 6u);
  // Index 3 is the second begin, so index 4 being a finding shows that the repeat was run in full
  // and not merged with the first.
  EXPECT_EQ(r.Events[4], "found stMUICache");
  // Per category the order is begin, found, end: null for begin, then the pointer given to SetData
  // for the other two.
  EXPECT_EQ(r.Datas, (std::vector<void*>{nullptr, &tag, &tag, nullptr, &tag, &tag}));
}

TEST_F(ScanDriver, ErrorInACategoryEndsItThenPassesOn) {
  TProbeScan s;
  s.RaiseAt = stCustomControls;
  TRecorder r;
  r.Attach(s);
  EXPECT_THROW(s.Scan({stObsoleteSoftware, stCustomControls, stFileExtensions}, &Info, &Resources), std::runtime_error);
  EXPECT_EQ(r.Events.back(), "end stCustomControls");
  // Three events from the first category plus begin and end of the raising one; the third category
  // does not start.
  EXPECT_EQ(r.Events.size(), 5u);
  EXPECT_FALSE(s.Scanning());

  TRecorder r2;
  // Attaching again replaces the handlers, so the first recorder receives nothing more.
  r2.Attach(s, 1);  // abort requested from the begin handler, then the category raises
  EXPECT_THROW(s.Scan({stCustomControls, stFileExtensions}, &Info, &Resources), std::runtime_error);
  // With an abort already requested, the failing category is closed by an abort event instead of
  // an end event, and the exception still reaches the caller.
  EXPECT_EQ(r2.Events, (std::vector<std::string>{"begin stCustomControls", "abort stCustomControls"}));
}

TEST_F(ScanDriver, FoundHandlerGetsAPrivateCopy) {
  TRegistryScan s;
  const TFoundRec rec = s.GetFoundRec(0x80000001u, u"\\K", u"V", u"D", rtNoData, atDelete, etKeyDelete, "extra");
  const TFoundRec* seen = nullptr;
  TFoundRec got;
  s.OnScanFound = [&](TRegistryScan* sender, TScanType t, const TFoundRec& f, void* d) {
    EXPECT_EQ(sender, &s);
    EXPECT_EQ(t, stMUICache);
    EXPECT_EQ(d, nullptr);
    // Just the address is kept, for comparison after the call. The contents are copied separately,
    // because the record passed to the handler need not outlive it.
    seen = &f;
    got = f;
  };
  // Called directly with no run in progress; the null data pointer is passed on unchanged.
  s.DoScanFound(stMUICache, rec, nullptr);
  EXPECT_NE(seen, &rec);
  EXPECT_EQ(got.KeyName, u"\\K");
  EXPECT_EQ(got.ValueName, u"V");
  EXPECT_EQ(got.Data, u"D");
  EXPECT_EQ(got.Reason, rtNoData);
  EXPECT_EQ(got.ErrorType, etKeyDelete);
  EXPECT_EQ(got.Extra, "extra");
}

TEST_F(ScanDriver, SettersAndOutOfRangeCategory) {
  TRegistryScan s;
  EXPECT_TRUE(s.ScanOptions().Empty());
  s.SetScanOptions({soFilesAndFolders});
  EXPECT_TRUE(s.ScanOptions().Contains(soFilesAndFolders));
  s.SetAborted(true);
  EXPECT_TRUE(s.Aborted());
  s.SetAborted(false);
  EXPECT_FALSE(s.Aborted());
  TRecorder r;
  r.Attach(s);
  // Values without a name yield an empty string, hence the bare "begin " and "end ". Such a
  // category is still opened and closed, and it reports no finding.
  s.Scan({static_cast<TScanType>(23), static_cast<TScanType>(200)}, &Info, &Resources);
  EXPECT_EQ(r.Events, (std::vector<std::string>{"begin ", "end ", "begin ", "end "}));
}

TEST(ScanTypeNames, EveryValueHasItsName) {
  EXPECT_EQ(ScanTypeName(stRegistryIntegrity), "stRegistryIntegrity");
  EXPECT_EQ(ScanTypeName(stMUICache), "stMUICache");
  EXPECT_EQ(ReasonTypeName(rtFileIsAassociated), "rtFileIsAassociated");
  EXPECT_EQ(ReasonTypeName(rtMissingMUIReference), "rtMissingMUIReference");
  EXPECT_EQ(ErrorTypeName(etShortcutsDelete), "etShortcutsDelete");
  TScanType t;
  // The assertion stops the test on failure, because t is uninitialised until a lookup succeeds.
  // Matching is case-sensitive, as the last check shows.
  ASSERT_TRUE(ScanTypeFromName("stARPCache", t));
  EXPECT_EQ(t, stARPCache);
  EXPECT_FALSE(ScanTypeFromName("starpcache", t));
}
