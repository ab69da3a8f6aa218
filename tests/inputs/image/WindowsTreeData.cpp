// Writing the test installation into a host folder and into disk images.
#include "inputs/image/WindowsTreeData.h"

#include <filesystem>

#include "inputs/hives/HiveTestData.h"
#include "inputs/image/NtfsTestImage.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryTypes.h"

namespace imagetest {

namespace fs = std::filesystem;
using hivetest::Utf16z;
using platform::REG_DWORD;
using platform::REG_EXPAND_SZ;
using platform::REG_SZ;

// Builds a small Windows installation on the host and packs it into an NTFS volume, then into a
// partitioned disk. The three functions form a chain: the root folder returned by the first is the
// tree given to the second, and the volume file made there is the input of the third. The first
// reports failure as an empty string, which a caller must check before going on, and the others as
// false. File system errors from std::filesystem in the first step are thrown instead.
std::string WriteWindowsTree(const std::string& name) {
  const std::string system = hivetest::SharedHive("SYSTEM"), ntuser = hivetest::SharedHive("NTUSER.DAT"),
                    classes = hivetest::SharedHive("UsrClass.dat");
  // Checked before the scratch folder is asked for, so a missing hive leaves no half-built tree
  // behind.
  if (system.empty() || ntuser.empty() || classes.empty()) return {};
  const std::string root = hivetest::ScratchDirectory(name);
  fs::copy(fs::path(REGSWEEP_SOURCE_DIR) / "tests/fixtures/windows-tree", root, fs::copy_options::recursive);
  const std::string config = root + "/Windows/System32/config/";
  const std::string nt = "Microsoft\\Windows NT\\CurrentVersion", list = nt + "\\ProfileList";
  const std::string cv = "Microsoft\\Windows\\CurrentVersion";
  const auto sz = [](const std::string& s) { return Utf16z(s); };
  // The chain stops at the first hive that cannot be written. Bob's path is literal, while Alice's
  // needs %SystemDrive% expanded and spells her folder "alice", though on the host it is "Alice".
  const bool ok =
      hivetest::WriteTestHive(
          config + "SOFTWARE",
          {{nt, {{"CurrentVersion", REG_SZ, sz("6.3")}, {"SystemRoot", REG_SZ, sz("C:\\Windows")}}},
           {list + "\\S-1-5-21-7-1001",
            {{"ProfileImagePath", REG_EXPAND_SZ, sz("C:\\Users\\Bob")},
             {"LocalProfileLoadTimeHigh", REG_DWORD, platform::DwordRegData(0x01D00002)},
             {"LocalProfileLoadTimeLow", REG_DWORD, platform::DwordRegData(0)}}},
           {list + "\\S-1-5-21-7-1002", {{"ProfileImagePath", REG_EXPAND_SZ, sz("%SystemDrive%\\Users\\alice")}}},
           {cv, {{"ProgramFilesDir", REG_SZ, sz("C:\\Program Files")}}},
           {cv + "\\SharedDLLs",
            {{"C:\\Windows\\notepad.exe", REG_DWORD, platform::DwordRegData(1)},
             {"C:\\Documents and Settings\\Bob\\Desktop\\readme.txt", REG_DWORD, platform::DwordRegData(1)},
             {"C:\\Documents and Settings\\Bob\\Desktop\\gone.txt", REG_DWORD, platform::DwordRegData(1)},
             {"C:\\WINDOWS\\system32\\gone.dll", REG_DWORD, platform::DwordRegData(1)}}},
           {cv + "\\App Paths\\tool.exe", {{"", REG_SZ, sz("C:\\Program Files (x86)\\Tool\\TOOL.EXE")}}},
           {cv + "\\App Paths\\gone.exe", {{"", REG_SZ, sz("C:\\Program Files (x86)\\Gone\\gone.exe")}}},
           {"Classes\\.txt", {{"", REG_SZ, sz("txtfile")}}}}) &&
      hivetest::WriteTestHive(config + "DEFAULT", {{"Software\\DefaultUser", {}}}) &&
      hivetest::WriteTestHive(root + "/Users/Alice/NTUSER.DAT", {{"Environment", {}}}) &&
      hivetest::WriteTestHive(root + "/Users/Alice/AppData/Local/Microsoft/Windows/UsrClass.dat", {{".alice", {}}});
  if (!ok) return {};
  // copy_file without options throws when the target exists, so the fixture tree must not hold a
  // SYSTEM hive of its own.
  fs::copy_file(system, config + "SYSTEM");
  fs::copy_file(ntuser, root + "/Users/Bob/NTUSER.DAT");
  // copy_file does not create parent folders, so these must exist before UsrClass.dat is copied.
  fs::create_directories(root + "/Users/Bob/AppData/Local/Microsoft/Windows");
  fs::copy_file(classes, root + "/Users/Bob/AppData/Local/Microsoft/Windows/UsrClass.dat");
  // The target is relative and resolves against the link's own folder: "Documents and
  // Settings/Bob" leads to "Users/Bob" wherever root lies.
  fs::create_directory_symlink("Users", root + "/Documents and Settings");
  return root;
}

bool WriteWindowsVolume(const std::string& tree, const std::string& path) {
  if (!MakeVolume(path, kTestVolumeSize)) return false;
  TVolumeWriter writer(path);
  writer.AddHostTree(tree);
  writer.Close();
  return true;
}

bool WriteWindowsDisk(const std::string& volume, const std::string& path) {
  const long long sector = 512, first = 1ll << 20;
  // Starts and sizes are in sectors: the first partition gets start 1 MiB / 512 = 2048 and size
  // 2048, the second start 8192 and size 131072.
  const std::string script =
      "label: gpt\nstart=" + std::to_string(first / sector) + ", size=" + std::to_string(first / sector) +
      ", type=0FC63DAF-8483-4772-8E79-3D69D8477DE4\nstart=" + std::to_string(kWindowsPartitionOffset / sector) +
      ", size=" + std::to_string(kTestVolumeSize / sector) + ", type=EBD0A0A2-B9E5-4433-87C0-68B6B72699C7\n";
  // The image is 4 + 64 + 1 = 69 MiB; the last MiB leaves room for the backup partition table that
  // GPT keeps at the end of a disk.
  return MakeDiskImage(path, kWindowsPartitionOffset + kTestVolumeSize + (1 << 20), script,
                       {{volume, kWindowsPartitionOffset}});
}

}  // namespace imagetest
