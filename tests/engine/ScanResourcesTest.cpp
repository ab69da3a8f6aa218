// The scan resources: loading at construction, the built-in lists, reloading, the database document and
// what damaged or missing files leave behind.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ResourceFiles.h"
#include "engine/ScanResources.h"
#include "platform/Exception.h"

using namespace engine;
using engine_tests::ResourceBytes;
using engine_tests::TScratchDir;
using engine_tests::ZlibStream;
using platform::TMemoryStream;
using platform::TStringList;

namespace {
std::vector<std::string> Lines(const TStringList& list) { return list.Items(); }

// Two ENTRY elements, the second one empty. The first has one SERVICE with trailing blanks and one
// of blanks alone, so that the loading test can check that neither is trimmed.
const char* const kDatabase =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<SPYWARE>\n"
    "  <ENTRY><NAME>Acme Toolbar</NAME><REGKEY>HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme</REGKEY>"
    "<SERVICE>acmesvc  </SERVICE><SERVICE>   </SERVICE></ENTRY>\n"
    "  <ENTRY/>\n"
    "</SPYWARE>\n";

// Counts element nodes directly below the root, so text or comments between them would not change
// the result. A document without a root gives 0, because pugixml's null node has no children.
size_t EntryCount(const pugi::xml_document& doc) {
  size_t n = 0;
  for (const pugi::xml_node e : doc.document_element().children()) n += e.type() == pugi::node_element ? 1 : 0;
  return n;
}
}  // namespace

// A file that does not exist is a normal state at construction: the list and the document stay
// empty and no load error is recorded. The built-in lists do not depend on the files and are
// filled anyway.
TEST(ScanResources, MissingFilesGiveEmptyListAndDocumentAndTheBuiltInLists) {
  TScratchDir dir;
  TScanResources r(dir.File("none.dat"), dir.File("none.xml"));
  EXPECT_TRUE(r.Excludes().Empty());
  EXPECT_TRUE(r.SpywareXml().document_element().empty());
  EXPECT_TRUE(r.LoadErrors().empty());
  // The counts are asserted first because the checks below index up to the last entry, 19 and 7.
  ASSERT_EQ(r.ExcludesFF().Count(), 20);
  ASSERT_EQ(r.ExcludesFF64().Count(), 8);
  // Spellings differ between entries on purpose; they are compared as written.
  EXPECT_EQ(r.ExcludesFF()[0], "HKEY_LOCAL_MACHINE\\SOFTWARE\\CLASSES");
  EXPECT_EQ(r.ExcludesFF()[2], "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\fonts");
  EXPECT_EQ(r.ExcludesFF()[16], "HKEY_LOCAL_MACHINE\\SYSTEM");
  EXPECT_EQ(r.ExcludesFF()[18], "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
  EXPECT_EQ(r.ExcludesFF()[19], "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache");
  EXPECT_EQ(r.ExcludesFF64()[0], "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\CLASSES");
  EXPECT_EQ(r.ExcludesFF64()[7], "HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run");
  // An entry of the 64-bit list has to carry the Wow6432Node part in exactly this spelling.
  for (const std::string& e : r.ExcludesFF64()) EXPECT_NE(e.find("Wow6432Node"), std::string::npos) << e;
}

// The default constructor gives the same result as two missing paths. RunScan in the harness
// relies on this state.
TEST(ScanResources, WithoutFilesOnlyTheBuiltInListsAreFilled) {
  TScanResources r;
  EXPECT_TRUE(r.Excludes().Empty());
  EXPECT_TRUE(r.SpywareXml().document_element().empty());
  EXPECT_EQ(r.ExcludesFF().Count(), 20);
  EXPECT_EQ(r.ExcludesFF64().Count(), 8);
  EXPECT_TRUE(r.LoadErrors().empty());
}

// ResourceBytes packs plain text into the form the loader unpacks. The line starting with a
// semicolon is dropped and the carriage return is not kept, so two CRLF lines give one entry.
TEST(ScanResources, LoadsBothFilesAtConstruction) {
  TScratchDir dir;
  const std::string ex = dir.Write("ex.dat", ResourceBytes("; host list\r\nHKEY_CURRENT_USER\\Software\\Acme\r\n"));
  const std::string db = dir.Write("db.dat", ResourceBytes(kDatabase));
  TScanResources r(ex, db);
  EXPECT_EQ(Lines(r.Excludes()), std::vector<std::string>{"HKEY_CURRENT_USER\\Software\\Acme"});
  // The empty ENTRY element counts too, which makes two.
  EXPECT_EQ(EntryCount(r.SpywareXml()), 2u);
  const pugi::xml_node entry = r.SpywareXml().document_element().first_child();
  EXPECT_STREQ(entry.first_child().name(), "NAME");
  EXPECT_STREQ(entry.first_child().text().get(), "Acme Toolbar");
  // Blanks in text values are kept as written; the scan decides what they mean.
  EXPECT_STREQ(entry.child("SERVICE").text().get(), "acmesvc  ");
  EXPECT_STREQ(entry.child("SERVICE").next_sibling("SERVICE").text().get(), "   ");
  EXPECT_EQ(r.ExcludesFile(), ex);
  EXPECT_EQ(r.SpywareFile(), db);
}

namespace {
// A decode routine for the tests: it reads the raw file bytes and writes them backwards, so "abc"
// becomes "cba". It writes through packed without allocating, so the caller must pass a stream
// that already exists.
void Reverse(TMemoryStream& raw, std::unique_ptr<TMemoryStream>& packed) {
  const std::string& b = raw.Bytes();
  packed->Write(std::string(b.rbegin(), b.rend()));
}
}  // namespace

// Both files are stored backwards, so they can be unpacked only if the routine runs before the
// zlib step. Correct content in the list and in the document therefore proves that each load went
// through it.
TEST(ScanResources, DecodeRoutineIsUsedForBothFiles) {
  TScratchDir dir;
  const auto reversed = [](const std::string& s) { return std::string(s.rbegin(), s.rend()); };
  const std::string ex = dir.Write("ex.dat", reversed(ZlibStream("a\nb\n")));
  const std::string db = dir.Write("db.dat", reversed(ZlibStream(kDatabase)));
  TScanResources r(ex, db, Reverse);
  // A plain function is passed, and the hook can be compared with its address.
  EXPECT_EQ(r.DecodeHook(), &Reverse);
  EXPECT_EQ(Lines(r.Excludes()), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(EntryCount(r.SpywareXml()), 2u);

  // Without the routine the same files do not unpack.
  TScanResources plain(ex, db);
  EXPECT_TRUE(plain.Excludes().Empty());
  // Two errors, one for each file: a failure in the exclusion file does not keep the database from
  // being tried.
  EXPECT_EQ(plain.LoadErrors().size(), 2u);
}

// Two bytes are accepted as a resource with no content. For the list that means no lines, but
// empty text has no root element, so only the database reports an error.
TEST(ScanResources, TwoByteFileGivesAnEmptyList) {
  TScratchDir dir;
  TScanResources r(dir.Write("ex.dat", "\x01\x02"), dir.Write("db.dat", "\x01\x02"));
  EXPECT_TRUE(r.Excludes().Empty());
  EXPECT_TRUE(r.SpywareXml().document_element().empty());
  // An empty database is no XML document, which is reported; the exclusion file is fine.
  ASSERT_EQ(r.LoadErrors().size(), 1u);
  EXPECT_EQ(r.LoadErrors()[0].rfind(dir.File("db.dat") + ":1: ", 0), 0u) << r.LoadErrors()[0];
}

// Reloading treats its sources differently: the built-in lists go back to their defaults, while a
// list or document whose file is gone keeps what it had. Host changes to the built-in lists are
// therefore lost in the first reload, although both files are missing.
TEST(ScanResources, ReloadingKeepsWhatAMissingFileCannotReplace) {
  TScratchDir dir;
  const std::string ex = dir.Write("ex.dat", ResourceBytes("first\n"));
  const std::string db = dir.Write("db.dat", ResourceBytes(kDatabase));
  TScanResources r(ex, db);
  TStringList mine;
  mine.Add("host entry");
  r.SetExcludesFF(mine);
  r.SetExcludesFF64(mine);
  mine.Add("added later");
  // The local list has two entries by now, but the resources still hold the one that was there
  // when it was set.
  EXPECT_EQ(r.ExcludesFF().Count(), 1);  // a copy was taken

  std::filesystem::remove(ex);
  std::filesystem::remove(db);
  // Both files were removed just before, so "first" and the two database entries checked below can
  // only come from the load at construction.
  r.RestoringDefault();
  EXPECT_EQ(Lines(r.Excludes()), std::vector<std::string>{"first"});
  EXPECT_EQ(EntryCount(r.SpywareXml()), 2u);
  EXPECT_EQ(r.ExcludesFF().Count(), 20);
  EXPECT_EQ(r.ExcludesFF64().Count(), 8);

  dir.Write("ex.dat", ResourceBytes("second\n"));
  // The host's own list has two entries at this point. Since ex.dat exists again, the reload
  // replaces them with the file's single line.
  r.SetExcludes(mine);
  r.RestoringDefault();
  EXPECT_EQ(Lines(r.Excludes()), std::vector<std::string>{"second"});
}

// The counterpart to the missing file: a file that is there but cannot be read clears the earlier
// content instead of keeping it. The asserts before the damage make sure there was something to
// clear.
TEST(ScanResources, DamagedFilesLeaveListAndDocumentCleared) {
  TScratchDir dir;
  const std::string ex = dir.Write("ex.dat", ResourceBytes("entry\n"));
  const std::string db = dir.Write("db.dat", ResourceBytes(kDatabase));
  TScanResources r(ex, db);
  ASSERT_FALSE(r.Excludes().Empty());
  ASSERT_EQ(EntryCount(r.SpywareXml()), 2u);

  dir.Write("ex.dat", "xx corrupt");
  dir.Write("db.dat", ResourceBytes("<SPYWARE>\n<ENTRY>\n</SPYWARE>"));
  r.RestoringDefault();
  EXPECT_TRUE(r.Excludes().Empty());
  EXPECT_TRUE(r.SpywareXml().document_element().empty());
  // The errors come in load order, the exclusion file first and the database second.
  ASSERT_EQ(r.LoadErrors().size(), 2u);
  EXPECT_EQ(r.LoadErrors()[0].rfind(ex + ": corrupt zlib data", 0), 0u) << r.LoadErrors()[0];
  EXPECT_EQ(r.LoadErrors()[1].rfind(db + ":3: ", 0), 0u) << r.LoadErrors()[1];
}

// Here the document belongs to the caller. It is replaced only after a successful parse, so the
// KEEP root survives data that does not unpack, XML that is not well formed and a missing file.
TEST(ScanResources, FailedDatabaseLoadLeavesTheGivenDocumentAlone) {
  TScratchDir dir;
  TScanResources r(dir.File("none"), dir.File("none"));
  pugi::xml_document doc;
  doc.append_child("KEEP");
  r.LosdSpywareXml(dir.Write("bad.dat", "xxnot zlib"), doc);
  r.LosdSpywareXml(dir.Write("bad.xml", ResourceBytes("<a><b></a>")), doc);
  r.LosdSpywareXml(dir.File("missing.dat"), doc);
  EXPECT_STREQ(doc.document_element().name(), "KEEP");
  // One error for each of the three calls, collected across them. A missing file counts here,
  // whereas the two missing paths given to the constructor added nothing.
  EXPECT_EQ(r.LoadErrors().size(), 3u);

  // A successful load replaces the content instead of adding to it: the root is now SPYWARE and
  // KEEP is gone.
  r.LosdSpywareXml(dir.Write("good.dat", ResourceBytes(kDatabase)), doc);
  EXPECT_STREQ(doc.document_element().name(), "SPYWARE");
}

// The document type names an external DTD and an entity that points to a file. That file really
// exists, so if the reference were resolved the name would read SECRET and the test would fail.
TEST(ScanResources, DatabaseNeverLoadsExternalEntitiesOrDtds) {
  TScratchDir dir;
  const std::string secret = dir.Write("secret.txt", "SECRET");
  const std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE SPYWARE SYSTEM \"" + dir.File("x.dtd") +
                          "\" [<!ENTITY leak SYSTEM \"file://" + secret +
                          "\">]>\n<SPYWARE><ENTRY><NAME>&leak;</NAME></ENTRY></SPYWARE>";
  TScanResources r(dir.File("none"), dir.Write("db.dat", ResourceBytes(xml)));
  const pugi::xml_node name = r.SpywareXml().document_element().first_child().first_child();
  EXPECT_STREQ(name.name(), "NAME");
  // The reference stays as text: nothing was fetched.
  EXPECT_STREQ(name.text().get(), "&leak;");
}

// The file unpacks to 10001 bytes, 10000 letters and a line feed. This is far below the default
// limit of 256 MiB (268435456 bytes) but above the 1000 set later, so the same file loads first
// and fails on the reload.
TEST(ScanResources, SizeLimitStopsLoading) {
  TScratchDir dir;
  const std::string ex = dir.Write("ex.dat", ResourceBytes(std::string(10000, 'a') + "\n"));
  TScanResources r(ex, dir.File("none"));
  EXPECT_EQ(r.MaxInflatedSize(), int64_t{256} * 1024 * 1024);
  ASSERT_EQ(r.Excludes().Count(), 1);
  r.SetMaxInflatedSize(1000);
  r.RestoringDefault();
  // Going over the limit counts as a damaged file, not a missing one: the entry from the first
  // load is cleared.
  EXPECT_TRUE(r.Excludes().Empty());
  ASSERT_EQ(r.LoadErrors().size(), 1u);
  EXPECT_NE(r.LoadErrors()[0].find("exceeds the limit of 1000 bytes"), std::string::npos);
}

// DecryptionFile reports failure through its return value, while CompressionStream, which works on
// streams, throws. Callers need a different kind of handling for each.
TEST(ScanResources, DecryptionFileAnswersAndPositionsTheOutput) {
  TScratchDir dir;
  TScanResources r(dir.File("none"), dir.File("none"));
  TMemoryStream out;
  ASSERT_TRUE(r.DecryptionFile(dir.Write("a.dat", ResourceBytes("content")), out));
  EXPECT_EQ(out.Bytes(), "content");
  // The output is rewound, so a caller can read from the start without seeking.
  EXPECT_EQ(out.Position(), 0);

  TMemoryStream kept{std::string("before")};
  EXPECT_FALSE(r.DecryptionFile(dir.File("missing.dat"), kept));
  // The blank after the last escape matters: a hex digit in that place would be read as part of
  // the escape.
  EXPECT_FALSE(r.DecryptionFile(dir.Write("c.dat", "xx\x78\x9c garbage"), kept));
  // Only the beginning is compared: what the stream held before must still be there after both
  // failures, and whether bytes were added behind it is left open.
  EXPECT_EQ(kept.Bytes().rfind("before", 0), 0u);

  TMemoryStream in{std::string("not zlib")};
  EXPECT_THROW(r.CompressionStream(in, out), platform::EInputError);
}

// An exception from the host's decode routine does not leave the constructor. It becomes a load
// error made of the path, a colon and the exception's text. The file's content is irrelevant
// because the routine throws before anything is unpacked, and the empty database path adds no
// error of its own.
TEST(ScanResources, AFailingDecodeRoutineIsReportedWithTheFile) {
  TScratchDir dir;
  const std::string ex = dir.Write("ex.dat", "anything");
  TScanResources r(ex, "", [](platform::TMemoryStream&, std::unique_ptr<platform::TMemoryStream>&) {
    throw std::runtime_error("the key did not fit");
  });
  ASSERT_EQ(r.LoadErrors().size(), 1u);
  EXPECT_EQ(r.LoadErrors()[0], ex + ": the key did not fit");
}
