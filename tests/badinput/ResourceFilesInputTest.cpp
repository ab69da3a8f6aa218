// Bad scan resource files: a decompression bomb stops at the size limit with an error naming the file, and a
// database that is not well-formed XML is refused with its file and line, loads nothing and raises nothing
// in a scan; entities and DTDs are never expanded.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "Command.h"
#include "engine/RegistryScan.h"
#include "engine/ResourceFile.h"
#include "fixtures/TestMachine.h"
#include "platform/io/HostFiles.h"
#include "sysinfo/SystemInfoEx.h"

using namespace engine;
using badinput::Regsweep;
using testing_support::TTestMachine;

namespace {

// A resource file whose content is `size` zero bytes: a few hundred kilobytes on disk.
std::string Bomb(int64_t size) {
  // Value-initialised because deflateInit reads zalloc, zfree and opaque; null there selects
  // zlib's own allocator.
  z_stream z{};
  EXPECT_EQ(deflateInit(&z, Z_BEST_COMPRESSION), Z_OK);
  // The deflate stream must start right after the resource header, so that many bytes are reserved
  // before anything is compressed.
  std::string out(kResourceHeaderSize, '\0');
  const std::string zeros(1 << 20, '\0');
  std::string piece(1 << 16, '\0');
  // Feeds the same block of zeros again and again, 1 MiB at a time, so memory use stays small
  // whatever the size. For 300 MiB the 300th pass brings left to 0, is sent with Z_FINISH and
  // leaves through the break. The test is >= and not > so that a size of 0 still gets one pass,
  // which ends the stream properly.
  for (int64_t left = size; left >= 0;) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(zeros.size())));
    left -= static_cast<int64_t>(n);
    const int flush = left > 0 ? Z_NO_FLUSH : Z_FINISH;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = static_cast<uInt>(n);
    // A completely filled piece means deflate may hold more output, so it is called again until it
    // leaves room. Only the bytes really written are appended: the piece's size less avail_out.
    do {
      z.next_out = reinterpret_cast<Bytef*>(piece.data());
      z.avail_out = static_cast<uInt>(piece.size());
      deflate(&z, flush);
      out.append(piece.data(), piece.size() - z.avail_out);
    } while (z.avail_out == 0);
    if (flush == Z_FINISH) break;
  }
  deflateEnd(&z);
  return out;
}

// What one ScanWith run showed, copied out so that the tests can check it after the scanner and
// the resources are gone.
struct TDatabaseScan {
  std::vector<std::string> LoadErrors;
  bool Loaded = false;
  std::vector<std::string> Progress;  // texts of the progress events
  int Found = 0;
};

// Loads xml, packed, as the database and runs the unwanted software scan over a registry holding its trace.
TDatabaseScan ScanWith(const std::string& dir, const std::string& xml) {
  // The registry holds the one key that a database entry must name to be found; Found above 0
  // means that a regkey resolved to exactly this path.
  TTestMachine m("[HKEY_CURRENT_USER\\Software\\Acme]\n");
  const std::string db = dir + "/database.bin";
  platform::WriteHostFile(db, PackResource(xml));
  TDatabaseScan r;
  sysinfo::TSystemInfoEx info;
  TScanResources resources("", db);
  r.LoadErrors = resources.LoadErrors();
  // A document without nodes has no first child, so this tells a database that was dropped whole
  // from one left half parsed.
  r.Loaded = static_cast<bool>(resources.SpywareXml().first_child());
  TRegistryScan scanner;
  // Both callbacks write into r by reference, so r has to be declared before the scanner and
  // outlive it.
  scanner.OnScanProgress = [&](TRegistryScan*, TScanType, int32_t, int32_t, const std::string& text) {
    r.Progress.push_back(text);
  };
  scanner.OnScanFound = [&](TRegistryScan*, TScanType, const TFoundRec&, void*) { ++r.Found; };
  scanner.Scan({stSpywareAndVirus}, &info, &resources);
  return r;
}

}  // namespace

// Unpacks and scans one bomb of 300 MiB (314572800 bytes) of zeros. Each command must give status
// 2 and name the file and the limit that applied.
TEST(ResourceFilesInput, DecompressionBombStopsAtTheLimitAndKeepsThePreviousOutput) {
  const std::string dir = badinput::Scratch("bomb");
  const std::string bomb = dir + "/bomb.bin", out = dir + "/out.txt";
  platform::WriteHostFile(bomb, Bomb(int64_t{300} << 20));
  // Checks the premise: the packed file is under 1 MiB, so a refusal can only be due to what it
  // inflates to, not to its size on disk.
  ASSERT_LT(platform::ReadHostFile(bomb).size(), 1u << 20);
  // The output exists beforehand so that the check after the failed unpack can tell an untouched
  // file from one emptied or partly written.
  platform::WriteHostFile(out, "previous");

  const auto unpack = Regsweep({"unpack", bomb, out, "--max-size", "1000000"});
  EXPECT_EQ(unpack.Status, 2) << unpack.Output;
  // Status 2 alone could come from some other failure; the full message ties it to this file and
  // to the limit given on the command line.
  EXPECT_NE(unpack.Output.find(bomb + ": inflated content exceeds the limit of 1000000 bytes"), std::string::npos)
      << unpack.Output;
  EXPECT_EQ(platform::ReadHostFile(out), "previous");

  // The scan's own limit holds without being asked for.
  const auto scan = Regsweep({"scan", "--database", bomb, "--category", "stSpywareAndVirus", "--no-progress"});
  EXPECT_EQ(scan.Status, 2) << scan.Output;
  // The expected text is built from the constant, so it follows a changed default. The bomb has to
  // stay larger than that default, or this half no longer reaches the limit.
  EXPECT_NE(scan.Output.find(bomb + ": inflated content exceeds the limit of " +
                             std::to_string(kDefaultMaxInflatedSize) + " bytes"),
            std::string::npos)
      << scan.Output;
}

// Runs each broken text through the scan classes and then one through the command, since the two
// report the failure in different ways: a list of load errors, and a status with output.
TEST(ResourceFilesInput, MalformedDatabaseIsRefusedWithFileAndLineAndScansNothing) {
  const std::string dir = badinput::Scratch("xml");
  const std::string db = dir + "/database.bin";
  const struct {
    const char* Name;
    std::string Xml;
    int Line;
  } cases[] = {
      {"truncated", "<db>\n<e><n>Acme</n>\n<regkey>HKEY_CURRENT_USER\\Software\\Ac", 3},
      {"garbage", "\x89PNG\r\n\x1a\n", 3},
      {"mismatched end tag", "<db>\n<e>\n<n>Acme</x>\n</e>\n</db>", 3},
      {"stray angle bracket", "<db>\n<e><n>Acme</n></e>\n<<\n</db>", 3},
      {"unquoted attribute", "<db><e a=1><n>Acme</n></e></db>", 1},
      {"unterminated comment", "<db>\n<!-- x\n", 2},
      {"unterminated CDATA", "<db><e><n><![CDATA[Acme</n></e></db>", 1},
      {"a second document element's end", "<db></db>\n</db>", 2},
  };
  for (const auto& c : cases) {
    const TDatabaseScan r = ScanWith(dir, c.Xml);
    // An assertion, because the checks below index the first error.
    ASSERT_EQ(r.LoadErrors.size(), 1u) << c.Name;
    const std::string prefix = dir + "/database.bin:" + std::to_string(c.Line) + ": ";
    // Searching backwards from position 0 can match only at position 0, so this means "starts
    // with".
    EXPECT_EQ(r.LoadErrors[0].rfind(prefix, 0), 0u) << c.Name << ": " << r.LoadErrors[0];
    EXPECT_NE(r.LoadErrors[0].find("(in the unpacked XML)"), std::string::npos) << c.Name;
    EXPECT_FALSE(r.Loaded) << c.Name;
    // Several of these texts hold a complete name before the break. Had the nodes read so far been
    // kept, the scan would have announced Acme here.
    EXPECT_TRUE(r.Progress.empty()) << c.Name;
    EXPECT_EQ(r.Found, 0) << c.Name;
  }
  // The command refuses to scan with it.
  platform::WriteHostFile(db, PackResource("<db>\n<e>\n<n>Acme</x>\n"));
  const auto scan = Regsweep({"scan", "--database", db, "--category", "stSpywareAndVirus", "--no-progress"});
  EXPECT_EQ(scan.Status, 2) << scan.Output;
  EXPECT_NE(scan.Output.find(db + ":3: "), std::string::npos) << scan.Output;
}

// Each case loads without error, and the scan shows its single entry by the name exactly as
// written, references included.
TEST(ResourceFilesInput, EntitiesAndDocumentTypesAreNeverExpanded) {
  const std::string dir = badinput::Scratch("entities");
  const std::string secret = dir + "/secret.txt";
  // The content is chosen to complete the regkey of the first case: expanded,
  // HKEY_CURRENT_USER\&x; would become the key that ScanWith puts in the registry, and Found would
  // be 1.
  platform::WriteHostFile(secret, "Software\\Acme");
  std::string laughs = "<!ENTITY a \"aaaaaaaaaa\">";
  // Each entity from b to j is ten references to the one before. With a at 10 characters, b would
  // expand to 100 and j to 10^10, so expansion would show up as exhausted memory or time.
  for (char e = 'b'; e <= 'j'; ++e) {
    laughs += std::string("<!ENTITY ") + e + " \"";
    // e - 1 is an int, so the cast is needed to append it as a letter: for b this writes &a; ten
    // times.
    for (int i = 0; i < 10; ++i) laughs += std::string("&") + static_cast<char>(e - 1) + ";";
    laughs += "\">";
  }
  const struct {
    const char* Name;
    std::string Xml;
    std::string DisplayName;
  } cases[] = {
      {"an external entity",
       "<!DOCTYPE db [<!ENTITY x SYSTEM \"file://" + secret + "\">]><db><e><n>&x;</n>" +
           "<regkey>HKEY_CURRENT_USER\\&x;</regkey></e></db>",
       "&x;"},
      {"an external DTD", "<!DOCTYPE db SYSTEM \"file://" + secret + "\"><db><e><n>Acme</n></e></db>", "Acme"},
      {"nested entities", "<!DOCTYPE db [" + laughs + "]><db><e><n>&j;</n></e></db>", "&j;"},
      {"a parameter entity",
       "<!DOCTYPE db [<!ENTITY % p SYSTEM \"file://" + secret + "\"> %p;]><db><e><n>N</n></e></db>", "N"},
  };
  for (const auto& c : cases) {
    const TDatabaseScan r = ScanWith(dir, c.Xml);
    EXPECT_TRUE(r.LoadErrors.empty()) << c.Name << ": " << (r.LoadErrors.empty() ? "" : r.LoadErrors[0]);
    // Every database here has one entry, so one progress text is expected, and it is indexed next.
    ASSERT_EQ(r.Progress.size(), 1u) << c.Name;
    EXPECT_EQ(r.Progress[0], c.DisplayName) << c.Name;
    EXPECT_EQ(r.Found, 0) << c.Name << ": the trace came from outside the database";
  }
}

// Code that recursed once per level while loading, walking or freeing the document would need
// 200000 nested calls. The nest stands between the name and the regkey, so the trace is found only
// if reading carries on correctly after it.
TEST(ResourceFilesInput, DeeplyNestedDatabaseLoadsWithoutExhaustingTheStack) {
  const std::string dir = badinput::Scratch("nested");
  const int depth = 200000;
  std::string xml = "<db><e><n>Acme</n>";
  for (int i = 0; i < depth; ++i) xml += "<x>";
  for (int i = 0; i < depth; ++i) xml += "</x>";
  xml += "<regkey>HKEY_CURRENT_USER\\Software\\Acme</regkey></e></db>";
  const TDatabaseScan r = ScanWith(dir, xml);
  EXPECT_TRUE(r.LoadErrors.empty());
  EXPECT_EQ(r.Progress.size(), 1u);
  EXPECT_EQ(r.Found, 1);
}
