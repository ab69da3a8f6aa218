// Bad registration text, system profiles and manifests: each is refused with an EInputError naming the file
// and, where the input has lines, the line; nothing crashes and nothing loaded before is changed.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "inputs/manifest/FileManifest.h"
#include "inputs/profile/ProfileJson.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/files/FileSystem.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"
#include "platform/system/SystemProfile.h"
#include "platform/text/Text.h"

using namespace platform;
using namespace std::string_literals;

namespace {

// Feeds malformed registration texts, system profiles and file manifests to their loaders and
// checks the error each one raises. A test lists its inputs as TBadCase rows and passes them to
// ExpectRefused with a lambda that calls the loader. The small helpers build the inputs: they cut
// a sample file, encode text as UTF-16 or repeat a piece many times. Registration and manifest
// cases share one target per test, which is checked after the last case for traces of a refused
// input. Two further tests load input at the limits or with odd line endings, to show that the
// refusals do not go too far.
struct TBadCase {
  std::string Name;
  std::string Input;
  int Line;  // 0: the input has no line to name
  std::string What;
};

// Runs load on every case and checks the error it must raise.
template <class TLoad>
void ExpectRefused(const std::vector<TBadCase>& cases, const std::string& source, TLoad&& load) {
  for (const auto& c : cases) {
    // Only EInputError is caught. Another exception type leaves the loop and fails the test at
    // that case, so a loader must turn its inner errors into EInputError.
    try {
      load(c.Input, source);
      // A non-fatal failure, so the remaining cases still run and one run reports every bad row.
      ADD_FAILURE() << c.Name << ": accepted";
    } catch (const EInputError& e) {
      EXPECT_EQ(e.Source, source) << c.Name;
      EXPECT_EQ(e.Line, c.Line) << c.Name << ": " << e.what();
      // The row holds only a fragment of the message, so wording around it may change without
      // breaking the test.
      EXPECT_NE(e.What.find(c.What), std::string::npos) << c.Name << ": " << e.what();
      // A message about an enormous line quotes only its start.
      EXPECT_LT(e.What.size(), 300u) << c.Name;
    }
  }
}

std::string Sample(const std::string& name) { return ReadHostFile(REGSWEEP_SOURCE_DIR "/resources/sample/" + name); }

// Writes each UTF-16 unit low byte first, so "R" becomes 52 00. A character outside the basic
// plane is two units, written one after the other in their order.
std::string Utf16le(std::string_view text, bool bom) {
  std::string out = bom ? "\xFF\xFE" : "";
  const std::u16string w = ToWide(text);
  for (char16_t c : w) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

// Counts from 1 and looks only at line feeds before offset: for "a\nb" and offset 2 the result is
// 2. CRLF counts once, but a lone CR does not count, so it suits only texts whose lines end in a
// line feed.
int LineAt(std::string_view text, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset; ++i) line += text[i] == '\n';
  return line;
}

// The text cut just after the first occurrence of marker, and the line the cut falls on.
std::pair<std::string, int> CutAfter(const std::string& text, std::string_view marker) {
  const size_t at = text.find(marker);
  EXPECT_NE(at, std::string::npos) << marker;
  // The line is counted up to the start of the marker. That is also the line of the cut only as
  // long as the marker holds no line break itself.
  return {text.substr(0, at + marker.size()), LineAt(text, at)};
}

// Reserves the final length first, so 100000 pieces are joined without regrowing the buffer.
// Repeat("\\k", 3) starts with a backslash and can follow a root name directly.
std::string Repeat(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

TEST(BadInput, RegistrationTextIsRefusedWithFileAndLineAndChangesNothing) {
  const std::string sample = Sample("registry.reg");
  // The marker stops in the middle of a quoted path, so the cut text has no closing quote.
  const auto [inString, inStringLine] = CutAfter(sample, "\"Startup\"=\"C:\\\\Users");
  const auto [inKey, inKeyLine] = CutAfter(sample, "[HKEY_CURRENT_USER\\Software\\Mic");
  // Two mark bytes plus two per unit make an even length; the case below drops the last byte,
  // which leaves half a unit at the end.
  const std::string u16 = Utf16le(inString, true);
  const std::vector<TBadCase> cases = {
      {"truncated inside a quoted text", inString, inStringLine, "unterminated string"},
      {"truncated inside a key line", inKey, inKeyLine, "must end with ']'"},
      {"truncated inside a continued line", "REGEDIT4\n[HKLM\\A]\n\"b\"=hex:01,02,\\\n", 3, "ends inside"},
      {"truncated UTF-16 at an odd byte", u16.substr(0, u16.size() - 1), inStringLine, "unterminated string"},
      {"empty", "", 1, "expected the header"},
      {"garbage", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, 1, "expected the header"},
      {"garbage after the header", "REGEDIT4\n\x01\x02\xFF\xFE\x7F junk\n", 2, "expected a key line"},
      {"NUL bytes after a value", "REGEDIT4\n[HKLM\\A]\n\"v\"=\"a\"\0\0x\n"s, 3, "unexpected text"},
      {"UTF-16 big-endian", "\xFE\xFF\0R\0E"s, 1, "big-endian"},
      {"UTF-16LE without a byte-order mark keeps line numbers",
       Utf16le("REGEDIT4\r\n[HKLM\\A]\r\n\"v\"=nope\r\n", false), 3, "unknown value data"},
      {"UTF-16LE keeps line numbers", Utf16le("REGEDIT4\r\n[HKLM\\A]\r\n\"v\"=nope\r\n", true), 3,
       "unknown value data"},
      {"CR line endings", "REGEDIT4\r[HKLM\\A]\r\"v\"=nope\r", 3, "unknown value data"},
      {"mixed line endings", "REGEDIT4\r\n[HKLM\\A]\n\r\"v\"=\"x\"\r\"w\"=nope\n", 5, "unknown value data"},
      {"enormous garbage line", "REGEDIT4\n" + std::string(1 << 20, 'x') + "\n", 2, "expected a key line"},
      {"enormous unterminated text", "REGEDIT4\n[HKLM\\A]\n\"v\"=\"" + std::string(1 << 20, 'x'), 3,
       "unterminated string"},
      {"enormous hex token", "REGEDIT4\n[HKLM\\A]\n\"v\"=hex:" + std::string(1 << 20, 'f'), 3, "bad hex byte"},
      {"enormous root name", "REGEDIT4\n[" + std::string(1 << 20, 'H') + "]\n", 2, "unknown root key"},
      {"key path deeper than Windows allows", "REGEDIT4\n[HKLM" + Repeat("\\k", 100000) + "]\n", 2,
       "deeper than 512 levels"},
      {"key path one level too deep", "REGEDIT4\n[HKLM" + Repeat("\\k", 513) + "]\n", 2, "deeper than 512"},
      {"key name too long", "REGEDIT4\n[HKLM\\" + std::string(256, 'k') + "]\n", 2, "longer than 255"},
      {"value name too long", "REGEDIT4\n[HKLM\\A]\n\"" + std::string(16384, 'v') + "\"=\"x\"\n", 3,
       "longer than 16383"},
  };
  TRegistryStore store;
  // Gives the store something to lose: a loader that cleared the store before failing would pass
  // unnoticed on an empty one.
  store.CreateFullName("HKLM\\Software\\Before")->SetValue("kept", REG_SZ, StringRegData("yes"));
  const std::string before = SaveRegistrationText(store);
  // All cases load into the same store, so the comparison after the loop covers them together but
  // does not tell which case left a change.
  ExpectRefused(cases, "bad.reg",
                [&](const std::string& text, const std::string& source) { LoadRegistrationText(store, text, source); });
  EXPECT_EQ(SaveRegistrationText(store), before);
}

TEST(BadInput, RegistrationTextAtTheLimitsAndOddLineEndingsLoads) {
  // The root name is not counted: 512 keys below it is the deepest path accepted, while the
  // refusal test uses 513.
  const std::string deepest = "HKEY_LOCAL_MACHINE" + Repeat("\\k", 512);
  // The last character takes three bytes, so the name is 257 bytes long. It loads only if the
  // limit is counted in characters.
  const std::string longName = "HKEY_LOCAL_MACHINE\\" + std::string(254, 'k') + "\xE6\x88\x91";  // 255 characters
  const std::string bigData(4 << 20, 'd');
  const std::string text =
      "REGEDIT4\r[" + deepest + "]\r\n[" + longName + "]\n\"" + std::string(16383, 'v') + "\"=\"" + bigData + "\"\r";
  TRegistryStore store;
  LoadRegistrationText(store, text, "limits.reg");
  EXPECT_NE(store.FindFullName(deepest), nullptr);
  const TRegKeyNode* k = store.FindFullName(longName);
  // Fatal, because k is dereferenced next; the same goes for v below.
  ASSERT_NE(k, nullptr);
  const TRegValue* v = k->FindValue(std::string(16383, 'v'));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Data, StringRegData(bigData));
  TRegistryStore again;
  LoadRegistrationText(again, SaveRegistrationText(store), "saved.reg");
  // Comparing saved texts checks writer and reader together: what was saved at the limits must
  // load again and give the same text.
  EXPECT_EQ(SaveRegistrationText(again), SaveRegistrationText(store));
}

TEST(BadInput, SystemProfileIsRefusedNamingTheFieldOrLine) {
  const std::string sample = Sample("profile.json");
  // The cut can fall anywhere in the sample, so the expected line is computed and not written as a
  // number. Editing the sample needs no change here.
  const size_t half = sample.size() / 2;
  const std::vector<TBadCase> cases = {
      {"truncated", sample.substr(0, half), LineAt(sample, half), "parse error"},
      {"empty", "", 1, "parse error"},
      {"garbage", "\x89PNG\r\n\x1a\n\0\0"s, 1, "parse error"},
      {"UTF-16LE with a byte-order mark", Utf16le("{\"win64\":true}", true), 1, "parse error"},
      {"UTF-16LE without a byte-order mark", Utf16le("{\"win64\":true}", false), 1, "parse error"},
      {"a number beyond a double", "{\"version\":{\"major\":1e328}}", 0, "number overflow"},
      {"ill-formed UTF-8 in a text", "{\"systemDirectory\":\"C:\\\\\xFF\"}", 1, "parse error"},
      {"a drive without its root", "{\"drives\":[{\"type\":\"fixed\"}]}", 0, "drives[].root is required"},
      {"version as an array", "{\"version\":[6,1]}", 0, "version must be an object"},
      {"major as a fraction", "{\"version\":{\"major\":6.1}}", 0, "version.major must be an integer"},
      {"major negative", "{\"version\":{\"major\":-1}}", 0, "version.major must be from 0 to 4294967295"},
      {"minor past 32 bits", "{\"version\":{\"minor\":4294967296}}", 0, "version.minor must be from 0"},
      {"win64 as a number", "{\"win64\":1}", 0, "win64 must be true or false"},
      {"environment as an array", "{\"environment\":[\"windir\"]}", 0, "environment must be an object"},
      {"an environment value of null", "{\"environment\":{\"windir\":null}}", 0, "environment.windir must be a string"},
      {"systemDirectory as a number", "{\"systemDirectory\":32}", 0, "systemDirectory must be a string"},
      {"drives as an object", "{\"drives\":{\"root\":\"C:\\\\\"}}", 0, "drives must be an array"},
      {"a drive as a text", "{\"drives\":[\"C:\\\\\"]}", 0, "each drive is an object"},
      {"a drive root as a number", "{\"drives\":[{\"root\":3}]}", 0, "drives[].root must be a string"},
      {"a drive type as a number", "{\"drives\":[{\"root\":\"C:\\\\\",\"type\":3}]}", 0, "drives[].type must be"},
      {"a drive size as a text", "{\"drives\":[{\"root\":\"C:\\\\\",\"size\":\"1\"}]}", 0, "drives[].size must be"},
      {"a drive size negative", "{\"drives\":[{\"root\":\"C:\\\\\",\"free\":-5}]}", 0, "drives[].free must be from 0"},
      {"a drive size past 63 bits", "{\"drives\":[{\"root\":\"C:\\\\\",\"size\":18446744073709551615}]}", 0,
       "drives[].size must be from 0"},
      {"missingFunctions as a text", "{\"missingFunctions\":\"IsWow64Process\"}", 0, "must be an array"},
      {"a missing function as an object", "{\"missingFunctions\":[{}]}", 0, "each entry is a function name"},
      {"deeply nested arrays", "{\"drives\":" + std::string(100000, '[') + std::string(100000, ']') + "}", 0,
       "each drive is an object"},
  };
  ExpectRefused(cases, "bad.json",
                [](const std::string& text, const std::string& source) { ParseSystemProfile(text, source); });
}

TEST(BadInput, ManifestIsRefusedWithFileAndLineAndAddsNothing) {
  const std::vector<TBadCase> cases = {
      {"a relative path", "C:\\ok.txt\nrelative\\path.txt\n", 2, "expected a Windows path"},
      {"a drive letter alone", "C:\\ok.txt\r\nC\r\n", 2, "expected a Windows path"},
      {"a wildcard", "# files\nC:\\Windows\\*.exe\n", 2, "expected a Windows path"},
      {"garbage", "\x89PNG\r\n\x1a\n"s, 1, "expected a Windows path"},
      {"UTF-16LE with a byte-order mark", Utf16le("C:\\a.txt\r\n", true), 1, "looks like UTF-16"},
      {"UTF-16LE without a byte-order mark", Utf16le("C:\\a.txt\r\n", false), 1, "looks like UTF-16"},
      {"CR line endings", "C:\\a.txt\rC:\\b.txt\rnot a path\r", 3, "expected a Windows path"},
      {"mixed line endings", "C:\\a.txt\r\nC:\\b.txt\n\rC:\\c.txt\rbad\n", 5, "expected a Windows path"},
      {"an enormous line", "C:\\a.txt\n" + std::string(1 << 20, 'x') + "\n", 2, "expected a Windows path"},
  };
  TFileSystem fs;
  fs.AddFile("C:\\Before\\kept.txt");
  ExpectRefused(cases, "bad.txt",
                [&](const std::string& text, const std::string& source) { LoadFileManifest(fs, text, source); });
  EXPECT_TRUE(fs.FileExists("C:\\Before\\kept.txt"));
  // Lists each valid path used in the rows above. A new row with another good path needs it added
  // here, or a partial load of it goes unseen.
  for (const char* added : {"C:\\ok.txt", "C:\\a.txt", "C:\\b.txt", "C:\\c.txt"})
    EXPECT_FALSE(fs.Exists(added)) << added;
}

TEST(BadInput, ManifestWithOddLineEndingsLoadsEveryLine) {
  TFileSystem fs;
  // Covers CR, CRLF, LF followed by CR, and a last line with no ending. The trailing backslash
  // makes C:\c a folder, hence the separate check below.
  LoadFileManifest(fs, "C:\\a.txt\rC:\\b.txt\r\nC:\\c\\\n\rC:\\d.txt", "odd.txt");
  for (const char* file : {"C:\\a.txt", "C:\\b.txt", "C:\\d.txt"}) EXPECT_TRUE(fs.FileExists(file)) << file;
  EXPECT_TRUE(fs.DirectoryExists("C:\\c"));
}
