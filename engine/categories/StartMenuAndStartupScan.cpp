// Start menu order entries whose folder is gone, and startup programs that are missing.
#include "engine/categories/CategoryCheck.h"
#include "platform/Machine.h"
#include "platform/files/FileQuestions.h"
#include "platform/text/Text.h"
#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"

namespace engine {

namespace {
constexpr uint32_t kUser = platform::HKEY_CURRENT_USER;
constexpr uint32_t kMachine = platform::HKEY_LOCAL_MACHINE;
const std::string kMenuBase =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MenuOrder\\Start Menu2\\Programs";
constexpr const char* kRun = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kRun32 = "\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";

constexpr TWalkRow kRunWalks[] = {
    {TWin64::On, kUser, kRun, 0, 33},  {TWin64::On, kMachine, kRun, 33, 33},  {TWin64::On, kMachine, kRun32, 66, 34},
    {TWin64::Off, kUser, kRun, 0, 50}, {TWin64::Off, kMachine, kRun, 50, 50},
};

// Progress for each menu entry comes before its key is opened; each call counts its own entries.
constexpr TWalkShape kMenuShape{stStartMenu, TListing::Subkeys, TEntryKey::AfterProgress};
// A Run key is read value by value with the key open.
constexpr TWalkShape kRunShape{stStartupPrograms, TListing::OpenValueNames};

class TStartMenuAndStartupCheck : public TCategoryCheck {
 public:
  using TCategoryCheck::TCategoryCheck;
  void ScanStartMenu();
  void ScanStartupPrograms();

 private:
  // One call per menu key, depth first, each with a registry object of its own.
  void MenuWalk(const std::string& keyPath);
};
}  // namespace

void TStartMenuAndStartupCheck::ScanStartMenu() { MenuWalk(kMenuBase); }

void TStartMenuAndStartupCheck::MenuWalk(const std::string& k) {
  const std::unique_ptr<sysinfo::TRegistryEx> reg = NewRegistry();
  // The key's path below the base: what the folder under each profile's programs folder is called.
  const std::string relative = k.size() > kMenuBase.size() ? k.substr(kMenuBase.size()) : std::string();
  Walk(*reg, kMenuShape, kUser, k, 0, 100, [&](const TWalkEntry& entry) {
    if (reg->HasSubKeys()) {
      MenuWalk(entry.Key);
      return;
    }
    const std::string tail = "\\Start Menu\\Programs\\" + relative + "\\" + entry.Name;
    const platform::IFileQuestions& files = platform::CurrentMachine().Files;
    const bool exists = files.DirectoryExists(SystemInfo().AllUsersProfile() + tail) ||
                        files.DirectoryExists(SystemInfo().UserProfile() + tail);
    if (!exists)
      Report(stStartMenu, kUser, entry.Key, "", "", rtStartMenuFolder);
    else if (!reg->ValueExists("Order"))
      Report(stStartMenu, kUser, entry.Key, "", "", rtNoData);
  });
}

void TStartMenuAndStartupCheck::ScanStartupPrograms() {
  sysinfo::TRegistryEx& reg = Registry();
  ForEachWalk(kRunWalks, [&](const TWalkRow& walk) {
    Walk(reg, kRunShape, walk, [&](const TWalkEntry& entry) {
      std::string text;
      if (!StringValue(reg, entry.Name, text) || !PathFails(text)) return;
      Report(stStartupPrograms, walk.Root, walk.KeyPath, entry.Name, text, rtMissingProgram, etValueNameDelete);
    });
  });
}

void TRegistryScan::ScanStartMenu() { TStartMenuAndStartupCheck(*this).ScanStartMenu(); }
void TRegistryScan::ScanStartupPrograms() { TStartMenuAndStartupCheck(*this).ScanStartupPrograms(); }

}  // namespace engine
