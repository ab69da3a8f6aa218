// A hive exported by hivexregedit and saved as regedit saves Version 5.00 files (UTF-16LE, BOM, CR LF),
// loaded as registration text, equals the hive mounted directly, key by key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "HiveTestData.h"
#include "inputs/hives/HiveFile.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

using namespace platform;

namespace {

// Works in two passes: a CR goes before each LF while the text is still UTF-8, then each UTF-16
// unit is written low byte first behind the FF FE mark. "A" and a newline thus end up as 41 00 0D
// 00 0A 00. The input must have bare LF line ends, since a CR already there would be doubled.
std::string AsRegeditSaves(const std::string& utf8) {
  std::string crlf;
  for (char c : utf8) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  std::string out = "\xFF\xFE";
  for (char16_t c : ToWide(crlf)) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

// Compares two trees; returns the first difference, empty when equal.
std::string Difference(const TRegKeyNode& a, const TRegKeyNode& b, const std::string& path, size_t& keys) {
  // Counted before the first check, so for equal trees the total is the number of keys including
  // the root.
  ++keys;
  // With both counts equal, looking up a's values in b is enough, and b's subkeys can be indexed
  // by a's positions.
  if (a.Subkeys().size() != b.Subkeys().size()) return path + ": subkey count";
  if (a.Values().size() != b.Values().size()) return path + ": value count";
  for (size_t i = 0; i < a.Values().size(); ++i) {
    const TRegValue& va = a.Values()[i];
    // Values are matched by name, so their order may differ; subkeys are matched by position, so
    // theirs may not.
    const TRegValue* vb = b.FindValue(va.Name);
    if (!vb) return path + ": value '" + va.Name + "' missing";
    if (va.Type != vb->Type) return path + ": type of '" + va.Name + "'";
    if (va.Data != vb->Data) return path + ": data of '" + va.Name + "'";
  }
  for (size_t i = 0; i < a.Subkeys().size(); ++i) {
    if (a.Subkeys()[i]->Name() != b.Subkeys()[i]->Name()) return path + ": subkey " + a.Subkeys()[i]->Name();
    const std::string d = Difference(*a.Subkeys()[i], *b.Subkeys()[i], path + "\\" + a.Subkeys()[i]->Name(), keys);
    if (!d.empty()) return d;
  }
  return {};
}

}  // namespace

TEST(HiveExport, HivexregeditExportLoadsToTheSameTreeAsTheHive) {
  if (std::system("command -v hivexregedit >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "hivexregedit (package libwin-hivex-perl) is not installed";
  const std::string hive = hivetest::SharedHive("NTUSER.DAT");
  if (hive.empty()) GTEST_SKIP() << "shared hive data not found at " REGSWEEP_SHARED_DATA;
  const std::string out = hivetest::ScratchDirectory("hive-export") + "/ntuser-utf8.reg";
  const std::string cmd = "hivexregedit --export --prefix 'HKEY_CURRENT_USER' '" + hive + "' '\\' > '" + out + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(out, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // An empty or cut export stops here instead of showing up later as a puzzling subkey count.
  ASSERT_GT(text.str().size(), 100000u);

  TRegistryStore fromText, fromHive;
  LoadRegistrationText(fromText, AsRegeditSaves(text.str()), out);
  MountHive(fromHive, "HKCU", hive);
  size_t keys = 0;
  EXPECT_EQ(Difference(*fromHive.Root(HKEY_CURRENT_USER), *fromText.Root(HKEY_CURRENT_USER), "HKCU", keys), "");
  // Shows that the walk went through the whole hive and did not just find two empty trees equal.
  EXPECT_EQ(keys, 1812u);
}
