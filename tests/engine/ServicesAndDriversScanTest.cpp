// Services, device drivers and legacy virtual devices.
#include <gtest/gtest.h>

#include "engine/FindingRows.h"

using namespace engine;
using namespace testing_support;

namespace {
// The root key value that findings below HKEY_LOCAL_MACHINE carry.
constexpr uint32_t kMachine = 0x80000002u;
// The files that exist on the test machine, one path to a line. A path that is not listed here
// counts as missing.
const char* kFiles = "C:\\Windows\\System32\\svchost.exe\nC:\\Windows\\System32\\vdd.dll\n";
// Found keys start with a backslash and progress texts do not, hence the substr(1) where the texts
// are built.
const std::string kServices = "\\SYSTEM\\CurrentControlSet\\Services";
}  // namespace

// Only Gone is reported. An empty path, a key without ImagePath and a numeric ImagePath are passed
// over, and Present resolves to a listed file once %SystemRoot% is expanded and its arguments are
// left out.
TEST(WindowsServicesScan, AMissingImageDeletesTheWholeService) {
  TTestMachine m(R"(
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Empty]
"ImagePath"=""
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Gone]
"ImagePath"=str(2):"%SystemRoot%\\system32\\gone.exe -k x"
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Group]
"Start"=dword:00000001
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Number]
"ImagePath"=dword:00000001
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Present]
"ImagePath"=str(2):"%SystemRoot%\\system32\\svchost.exe -k netsvcs"
)",
                 kFiles);
  const TScanLog log = RunScan({stDeviceDrivers, stWindowsServices});
  // The data is reported as stored, with the variable unexpanded and the arguments kept. The error
  // type covers the key, not just the ImagePath value.
  EXPECT_EQ(FindingRows(log, stWindowsServices),
            (std::vector<TFindingRow>{{kMachine, kServices + "\\Gone", "ImagePath",
                                       "%SystemRoot%\\system32\\gone.exe -k x", rtImagePath, etKeyDelete}}));
  const std::string text = kServices.substr(1) + "\\";
  // Progress counts service keys, including those without a usable image: five keys give steps of
  // 100 / 5 = 20.
  EXPECT_EQ(ProgressRows(log, stWindowsServices), (std::vector<TProgressRow>{{20, text + "Empty"},
                                                                             {40, text + "Gone"},
                                                                             {60, text + "Group"},
                                                                             {80, text + "Number"},
                                                                             {100, text + "Present"}}));
  for (const auto& p : log.Progress()) EXPECT_EQ(p.Total, 100);
}

// The driver's image is missing on purpose. The category still raises no progress and no finding,
// so the exact list of event kinds is compared.
TEST(DeviceDriversScan, RaisesNothingButItsBeginAndEnd) {
  TTestMachine m(R"(
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\Gone]
"ImagePath"="C:\\gone\\driver.sys"
)",
                 kFiles);
  EXPECT_EQ(EventKinds(RunScan({stDeviceDrivers})), (std::vector<std::string>{"begin", "end"}));
}

// The first traversal covers Services\VxD, the second Control\VirtualDeviceDrivers. Any value name
// is judged, not just StaticVxD. Multi is a multi-string value: it is counted in the progress but
// not judged as a path.
TEST(VirtualDevicesScan, TwoTraversalsAtFiftyAndOneHundred) {
  const char* reg = R"(
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\VxD\Old]
"StaticVxD"="C:\\gone\\old.vxd"
"Second"="C:\\gone\\second.vxd"
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\VirtualDeviceDrivers]
"Present"="C:\\Windows\\System32\\vdd.dll"
"Gone"="C:\\gone\\vdd.dll"
"Multi"=hex(7):43,00,3a,00,5c,00,67,00,00,00,00,00
)";
  TTestMachine m(reg, kFiles);
  const TScanLog log = RunScan({stVirtualDevices});
  auto row = [](const std::string& key, const std::string& value, const std::string& data) {
    return TFindingRow{kMachine,         "\\SYSTEM\\CurrentControlSet\\" + key, value, data, rtMissingFileOrFolder,
                       etValueNameDelete};
  };
  EXPECT_EQ(FindingRows(log, stVirtualDevices),
            (std::vector<TFindingRow>{row("Services\\VxD\\Old", "StaticVxD", "C:\\gone\\old.vxd"),
                                      row("Services\\VxD\\Old", "Second", "C:\\gone\\second.vxd"),
                                      row("Control\\VirtualDeviceDrivers", "Gone", "C:\\gone\\vdd.dll")}));
  std::vector<int> currents;
  for (const auto& p : ProgressRows(log, stVirtualDevices)) currents.push_back(p.Current);
  // One event for each value at the fixed mark of its traversal: two values at 50, then three at
  // 100.
  EXPECT_EQ(currents, (std::vector<int>{50, 50, 100, 100, 100}));

  // An abort during the first traversal skips the second.
  EXPECT_EQ(EventKinds(RunScan({stVirtualDevices}, 3)),
            (std::vector<std::string>{"begin", "progress", "found", "abort"}));
}
