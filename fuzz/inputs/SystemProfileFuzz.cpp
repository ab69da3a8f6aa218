// The system profile JSON, and the machine set up from an accepted profile answering file queries.
#include "fuzz/FuzzInput.h"
#include "inputs/profile/ProfileJson.h"
#include "platform/Machine.h"
#include "platform/system/SystemProfile.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::FuzzInput(data, size, "fuzz.json", [](std::string_view text, const std::string& source) {
    TMachine machine;
    // The file lies in the folder WOW64 redirects System32 to, so the queries below for a.dll have
    // something to find. It is added before the profile is applied.
    machine.Files.AddFile("C:\\Windows\\SysWOW64\\a.dll");
    machine.ApplyProfile(ParseSystemProfile(text, source));
    const auto& p = machine.Profile;
    // The size is tested before Root[1] is read, so an empty root fails the check and is not
    // indexed.
    for (const auto& d : p.Drives) fuzz::Check(d.Root.size() == 3 && d.Root[1] == ':', "drive root not like C:\\");
    if (p.SystemDirectory) (void)machine.Files.Exists(*p.SystemDirectory + "\\a.dll");
    if (const auto windir = p.GetEnvironmentVariable("windir")) {
      (void)machine.Files.FileExists(*windir + "\\System32\\a.dll");
      (void)machine.Files.FileExists(*windir + "\\Sysnative\\a.dll");
    }
  });
}
