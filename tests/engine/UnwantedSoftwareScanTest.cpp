// The unwanted-software scan: traces named by the database, found or not as the registry holds them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ResourceFile.h"
#include "engine/ScanHarness.h"
#include "platform/io/HostFiles.h"

using namespace engine;
using namespace testing_support;

namespace {
// A browser helper object is a subkey while a toolbar is a value of the Toolbar key, so the two
// lead to different kinds of deletion. The service key "Spaced " ends in a blank on purpose.
const char* kRegistry = R"(
[HKEY_CURRENT_USER\Software\Acme]
[HKEY_LOCAL_MACHINE\SOFTWARE\Run]
"AcmeUpdate"="x"
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\AcmeSvc]
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Spaced ]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Explorer\Browser Helper Objects\{B}]
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer\Toolbar]
"{T}"=hex:00
)";

// Scans with a database made of the given XML, packed into a resource file.
TScanLog ScanWith(const std::string& xml) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  // Calls within one process reuse the name, which works because each call removes the folder at
  // its end.
  const auto dir = std::filesystem::temp_directory_path() / ("regsweep-db-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string db = (dir / "database.bin").string();
  platform::WriteHostFile(db, PackResource(xml));
  TRegistryScan scanner;
  TScanLog log;
  {
    // The inner block ends the life of the resources, which were given the database's path, before
    // the folder is removed.
    sysinfo::TSystemInfoEx info;
    TScanResources resources("", db);
    // Both callbacks append to this one list, so the log keeps progress and findings in the order
    // in which the scan raised them.
    std::vector<TEvent>& events = log.Events;
    scanner.OnScanProgress = [&](TRegistryScan*, TScanType t, int32_t c, int32_t, const std::string& text) {
      TEvent e("progress", t);
      e.Current = c;
      e.Text = text;
      events.push_back(e);
    };
    scanner.OnScanFound = [&](TRegistryScan*, TScanType t, const TFoundRec& f, void*) {
      TEvent e("found", t);
      e.Found = f;
      events.push_back(e);
    };
    scanner.Scan({stSpywareAndVirus}, &info, &resources);
  }
  std::filesystem::remove_all(dir);
  return log;
}
}  // namespace

// Ten traces give six findings. The two spellings of the Acme key yield one finding between them;
// the absent value, the blank service name and the unknown tag OTHER yield none. "Spaced " is
// found with its trailing blank intact, so service names must not be trimmed.
TEST(UnwantedSoftwareScan, EachKindOfTraceIsFoundOnlyWhenPresent) {
  TTestMachine m(kRegistry);
  const TScanLog log = ScanWith(R"(<db><e>
      <name>Acme</name>
      <regkey>HKEY_CURRENT_USER\Software\Acme</regkey>
      <REGKEY>hkey_current_user\Software\Acme</REGKEY>
      <REGVALUE>HKEY_LOCAL_MACHINE\SOFTWARE\Run\AcmeUpdate</REGVALUE>
      <REGVALUE>HKEY_LOCAL_MACHINE\SOFTWARE\Run\Missing</REGVALUE>
      <SERVICE>AcmeSvc</SERVICE>
      <SERVICE>   </SERVICE>
      <SERVICE>Spaced </SERVICE>
      <BHO>{B}</BHO>
      <TOOLBAR>{T}</TOOLBAR>
      <OTHER>HKEY_CURRENT_USER\Software\Acme</OTHER>
    </e></db>)");
  // Holds just the fields that differ from finding to finding; reason, data and extra text are the
  // same for all six and are checked directly in the loop.
  struct TRow {
    uint32_t Root;
    std::string Key, Value;
    TErrorType Error;
  };
  // Findings follow the order of the traces in the database. A REGVALUE is split at its last
  // backslash: SOFTWARE\Run\AcmeUpdate becomes the key \SOFTWARE\Run and the value AcmeUpdate.
  const std::vector<TRow> expected = {
      {0x80000001u, "\\Software\\Acme", "", etKeyDelete},
      {0x80000002u, "\\SOFTWARE\\Run", "AcmeUpdate", etValueNameDelete},
      {0x80000002u, "\\SYSTEM\\CurrentControlSet\\Services\\AcmeSvc", "", etKeyDelete},
      {0x80000002u, "\\SYSTEM\\CurrentControlSet\\Services\\Spaced ", "", etKeyDelete},
      {0x80000002u, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects\\{B}", "",
       etKeyDelete},
      {0x80000002u, "\\SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar", "{T}", etValueNameDelete},
  };
  const auto found = log.Found();
  // Fatal, because the loop indexes expected by the position in found.
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].Found.RootKey, expected[i].Root) << i;
    EXPECT_EQ(found[i].Key(), expected[i].Key) << i;
    EXPECT_EQ(found[i].Value(), expected[i].Value) << i;
    EXPECT_EQ(found[i].Found.ErrorType, expected[i].Error) << i;
    EXPECT_EQ(found[i].Found.Reason, rtUnknow);
    EXPECT_EQ(found[i].Data(), "");
    EXPECT_EQ(found[i].Found.Extra, "Acme");
  }
}

// Percentages count all four entries, so the childless second one leaves a gap: 1/4 gives 25, 3/4
// gives 75 and 4/4 gives 100, with no 50. The name does not depend on its tag: <n> serves here
// where the test above has <name>, and the third entry takes its name from the text of its
// SERVICE.
TEST(UnwantedSoftwareScan, ProgressSkipsEntriesWithoutChildrenAndAServiceCanNameTheEntry) {
  TTestMachine m(kRegistry);
  const TScanLog log = ScanWith("<db><e><n>One</n></e><e/><e><SERVICE>AcmeSvc</SERVICE></e><e><n>Four</n></e></db>");
  std::vector<std::pair<int, std::string>> progress;
  for (const auto& p : log.Progress()) progress.emplace_back(p.Current, p.Text);
  EXPECT_EQ(progress, (std::vector<std::pair<int, std::string>>{{25, "One"}, {75, "AcmeSvc"}, {100, "Four"}}));
  const auto found = log.Found();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Found.Extra, "AcmeSvc");
}

// An entry with children raises progress even when it has no trace, as "One" does above, so empty
// progress means that no entry was walked.
TEST(UnwantedSoftwareScan, NoDatabaseMeansNoEvents) {
  TTestMachine m(kRegistry);
  EXPECT_TRUE(RunScan({stSpywareAndVirus}).Progress().empty());
}
