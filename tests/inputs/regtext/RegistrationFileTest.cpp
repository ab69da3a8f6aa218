// Registration text loaded from a file a piece at a time: the same store as the text loaded from memory
// whatever falls on the edge of a piece, and errors that name the file and line and change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

using namespace platform;

namespace {
namespace fs = std::filesystem;

class RegistrationFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test, as ctest runs them side by side.
    FDir = fs::path(REGSWEEP_BINARY_DIR) /
           ("registration-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(FDir);
    fs::create_directories(FDir);
  }
  void TearDown() override { fs::remove_all(FDir); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = (FDir / name).string();
    WriteHostFile(path, bytes);
    return path;
  }
  fs::path FDir;
};

std::string Utf16le(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (const char16_t u : ToWide(utf8)) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  return out;
}

// A text whose padding line ends `shift` bytes from the first megabyte boundary of the file; over a range
// of shifts a CR LF, a line and a surrogate pair (in UTF-16) each land across the edge of a piece.
std::string Shifted(int shift, size_t bytesPerChar) {
  const std::string head = "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\Edge]\r\n;";
  const size_t boundary = size_t(1) << 20;
  const size_t at = (boundary + static_cast<size_t>(8 + shift)) / bytesPerChar;
  std::string text = head + std::string(at - head.size() - 2, 'p') + "\r\n";
  text += "\"pair\"=\"a\xF0\x9F\x98\x80z\"\r\n\"after\"=dword:00000007\r\n[HKEY_CURRENT_USER\\Edge\\Sub]\r\n";
  return text;
}

int ErrorLine(const std::function<void()>& load) {
  try {
    load();
  } catch (const EInputError& e) {
    return e.Line;
  }
  return 0;
}

TEST_F(RegistrationFile, LoadsAsTheSameTextInMemoryWhateverFallsOnAPieceEdge) {
  for (int shift = -26; shift <= 6; ++shift) {
    for (const bool wide : {false, true}) {
      const std::string utf8 = Shifted(shift, wide ? 2 : 1);
      TRegistryStore expected, loaded;
      LoadRegistrationText(expected, utf8, "memory.reg");
      LoadRegistrationFile(loaded, Write("edge.reg", wide ? Utf16le(utf8) : utf8));
      EXPECT_EQ(SaveRegistrationText(loaded), SaveRegistrationText(expected)) << shift << " " << wide;
      // Lines are counted alike past the edge.
      const std::string bad = utf8 + "\"v\"=wat\r\n";
      const std::string path = Write("bad.reg", wide ? Utf16le(bad) : bad);
      TRegistryStore a, b;
      const int line = ErrorLine([&] { LoadRegistrationText(a, bad, "memory.reg"); });
      EXPECT_EQ(line, 7);
      EXPECT_EQ(ErrorLine([&] { LoadRegistrationFile(b, path); }), line) << shift << " " << wide;
    }
  }
}

// A hex list of n bytes continued over lines of 25 bytes.
std::string ContinuedHex(size_t n) {
  std::string out = "\"h\"=hex:";
  for (size_t i = 0; i < n; ++i) out += i + 1 == n ? "ab" : (i % 25 == 24 ? "ab,\\\n  " : "ab,");
  return out + "\n";
}

TEST_F(RegistrationFile, LinesLongerThanAPieceAndEveryLineBreakKind) {
  const std::string big(3 << 20, 'x');
  const struct {
    const char* What;
    std::string Text;
  } cases[] = {
      {"a value line of several pieces",
       "REGEDIT4\r\n[HKEY_CURRENT_USER\\Big]\r\n\"v\"=\"" + big + "\"\r\n\"w\"=\"after\"\r\n"},
      {"a continued hex line across pieces", "REGEDIT4\n[HKEY_CURRENT_USER\\Big]\n" + ContinuedHex(400000)},
      {"CR, LF and CR LF breaks, BOM, no final break",
       "\xEF\xBB\xBFREGEDIT4\r[HKEY_CURRENT_USER\\A]\n\"v\"=\"1\"\r\n[HKEY_CURRENT_USER\\B]"},
  };
  for (const auto& c : cases) {
    TRegistryStore expected, loaded;
    LoadRegistrationText(expected, c.Text, "memory.reg");
    LoadRegistrationFile(loaded, Write("case.reg", c.Text));
    EXPECT_EQ(SaveRegistrationText(loaded), SaveRegistrationText(expected)) << c.What;
  }
  TRegistryStore s;
  LoadRegistrationFile(s, Write("big.reg", cases[0].Text));
  ASSERT_NE(s.FindFullName("HKCU\\Big"), nullptr);
  EXPECT_EQ(s.FindFullName("HKCU\\Big")->FindValue("v")->Data.size(), 2 * (big.size() + 1));
  EXPECT_NE(s.FindFullName("HKCU\\Big")->FindValue("w"), nullptr);
}

TEST_F(RegistrationFile, ErrorsNameTheFileAndLineAndLeaveTheStoreAlone) {
  const struct {
    const char* What;
    std::string Text;
    int Line;
  } cases[] = {
      {"a bad line after a megabyte of good ones",
       "REGEDIT4\r\n[HKEY_CURRENT_USER\\Good]\r\n" + std::string(1 << 20, ';') + "\r\n\"v\"=wat\r\n", 4},
      {"a bad header", "REGEDIT5\r\n[HKEY_CURRENT_USER\\Good]\r\n", 1},
      {"a bad line in UTF-16", Utf16le("REGEDIT4\r\n[HKEY_CURRENT_USER\\Good]\r\n\"v\"=\"open\r\n"), 3},
  };
  for (const auto& c : cases) {
    TRegistryStore s;
    s.CreateFullName("HKLM\\Before");
    const std::string before = SaveRegistrationText(s);
    const std::string path = Write("bad.reg", c.Text);
    try {
      LoadRegistrationFile(s, path);
      ADD_FAILURE() << "accepted: " << c.What;
    } catch (const EInputError& e) {
      EXPECT_EQ(e.Source, path) << c.What;
      EXPECT_EQ(e.Line, c.Line) << c.What;
    }
    EXPECT_EQ(SaveRegistrationText(s), before) << c.What;
  }
  TRegistryStore s;
  try {
    LoadRegistrationFile(s, (FDir / "missing.reg").string());
    ADD_FAILURE() << "a missing file was accepted";
  } catch (const EInputError& e) {
    EXPECT_EQ(e.Source, (FDir / "missing.reg").string());
  }
}

}  // namespace
