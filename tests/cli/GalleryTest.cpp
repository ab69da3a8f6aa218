// The gallery command: every listed picture is written, decodes at its size and shows something; the page
// shows each picture once, in its control's section, with its caption escaped; a folder that cannot be
// written gives exit status 2 and leaves an earlier gallery whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/GalleryCommand.h"
#include "cli/GalleryPage.h"
#include "cli/GalleryPictures.h"
#include "platform/io/HostFiles.h"
#include "ui/drawing/PngCodec.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// The process number keeps test runs at the same time apart. Within one process the same name
// gives the same path, so each test uses its own name and first clears what an earlier run may
// have left.
fs::path TempPath(const std::string& name) {
  return fs::temp_directory_path() / ("regsweep-gallery-" + std::to_string(::getpid()) + "-" + name);
}

// Counts matches that do not overlap, as the search goes on behind each match: "aa" occurs twice
// in "aaaa". The part must not be empty, or the search would never move on.
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Writes the gallery once and lets the tests look at the result, so they must only read the folder
// and the shared strings. The setup checks nothing itself: it keeps the status and messages, and
// each test asserts the status first.
class GalleryTest : public ::testing::Test {
 protected:
  // One gallery for the whole suite, in a folder that does not exist yet (its parent neither).
  static void SetUpTestSuite() {
    root = new fs::path(TempPath("suite"));
    fs::remove_all(*root);
    dir = new fs::path(*root / "nested" / "gallery");
    std::ostringstream out, err;
    rc = RunGallery(dir->string(), out, err);
    messages = new std::string(err.str());
    // After a failure there may be no page to read, so the string stays empty and the tests stop
    // at the status.
    page = new std::string(rc == TExitStatus::Success ? platform::ReadHostFile((*dir / "index.html").string()) : "");
  }
  static void TearDownTestSuite() {
    // Removing root takes the nested gallery folder along. It has to happen before the path is
    // deleted.
    fs::remove_all(*root);
    delete root;
    delete dir;
    delete messages;
    delete page;
  }
  static inline fs::path* root = nullptr;
  static inline fs::path* dir = nullptr;
  static inline TExitStatus rc = TExitStatus::Failed;
  static inline std::string* messages = nullptr;
  static inline std::string* page = nullptr;
};

TEST_F(GalleryTest, WritesEveryListedPictureAtItsSizeWithSomethingOnIt) {
  ASSERT_EQ(rc, TExitStatus::Success) << *messages;
  EXPECT_EQ(*messages, "");
  // Starts with the page and gains each listed picture. The comparison with the folder at the end
  // therefore finds missing files as well as extra ones.
  std::set<std::string> expected = {"index.html"};
  std::map<std::vector<uint32_t>, std::string> seen;  // pixels to the first file that had them
  for (const TGalleryGroup& g : GalleryGroups()) {
    EXPECT_FALSE(g.Pictures.empty()) << g.Title;
    for (const TGalleryPicture& p : g.Pictures) {
      // The pictures of all groups share one folder, so a name used twice, even in different
      // groups, would overwrite a picture.
      EXPECT_TRUE(expected.insert(p.File).second) << "listed twice: " << p.File;
      const std::string bytes = platform::ReadHostFile((*dir / p.File).string());
      const platform::TDecodedImage image = platform::DecodePng(bytes, p.File);
      // The listed size is that of the file itself. A group's zoom only changes the size shown on
      // the page.
      EXPECT_EQ(image.Width, p.Width) << p.File;
      EXPECT_EQ(image.Height, p.Height) << p.File;
      // An empty picture has one colour throughout, so two different pixel values are the least
      // that shows something was drawn.
      const std::set<uint32_t> colours(image.Pixels.begin(), image.Pixels.end());
      EXPECT_GE(colours.size(), 2u) << p.File << " is a single colour";
      // Each picture shows a state of its own: a state that did not take (a hover that missed the
      // control, a press that did nothing) would repeat another picture.
      const auto [at, fresh] = seen.emplace(image.Pixels, p.File);
      EXPECT_TRUE(fresh) << p.File << " is the same picture as " << at->second;
    }
  }
  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(*dir)) written.insert(entry.path().filename().string());
  EXPECT_EQ(written, expected);
}

TEST_F(GalleryTest, PageShowsEachPictureOnceInItsGroupWithItsCaption) {
  ASSERT_EQ(rc, TExitStatus::Success) << *messages;
  const std::vector<TGalleryGroup> groups = GalleryGroups();
  size_t pictures = 0;
  for (size_t i = 0; i < groups.size(); ++i) {
    const TGalleryGroup& g = groups[i];
    const size_t begin = page->find("<section id=\"" + g.Id + "\">");
    ASSERT_NE(begin, std::string::npos) << g.Id;
    // A section reaches to the start of the next group's section, or to the end of the page for
    // the last one, so the page must keep the order of GalleryGroups. If the next section is
    // missing, end is npos and passes here; the next round's check for begin then fails.
    const size_t end = i + 1 < groups.size() ? page->find("<section id=\"" + groups[i + 1].Id + "\">") : page->size();
    ASSERT_GT(end, begin) << g.Id;
    const std::string section = page->substr(begin, end - begin);
    EXPECT_NE(section.find("<h2>" + HtmlEscape(g.Title) + "</h2>"), std::string::npos) << g.Id;
    for (const TGalleryPicture& p : g.Pictures) {
      ++pictures;
      // Once on the whole page and once as a source within this section means that the picture is
      // in no other section. The quotes keep a name from matching the end of a longer one.
      EXPECT_EQ(Occurrences(*page, "\"" + p.File + "\""), 1u) << p.File;
      EXPECT_EQ(Occurrences(section, "src=\"" + p.File + "\""), 1u) << p.File << " outside " << g.Id;
      EXPECT_NE(section.find("<figcaption>" + HtmlEscape(p.Caption) + "</figcaption>"), std::string::npos) << p.Caption;
    }
  }
  // Nothing else is referenced.
  EXPECT_EQ(Occurrences(*page, "src=\""), pictures);
  // Also rules out a picture's file name appearing outside a src attribute, such as in a link.
  EXPECT_EQ(Occurrences(*page, ".png"), pictures);
}

TEST(GalleryPageTest, CaptionsAndTitlesAreEscaped) {
  // The ampersands of the new entities must not be escaped again: "<" becomes "&lt;" and not
  // "&amp;lt;".
  EXPECT_EQ(HtmlEscape("a<b>&\"c\"'d'"), "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;");
  // The 2 is the zoom, so the picture of 10 by 5 is shown at 20 by 10. The page needs only texts
  // and sizes, so the picture's last field can be null.
  TGalleryGroup g{"g1", "Tom & <Jerry>", "", 2, {{"x.png", "Kind \"&Help\" <b>", 10, 5, nullptr}}};
  const std::string html = GalleryPage({g});
  EXPECT_NE(html.find("<h2>Tom &amp; &lt;Jerry&gt;</h2>"), std::string::npos);
  EXPECT_NE(html.find("<figcaption>Kind &quot;&amp;Help&quot; &lt;b&gt;</figcaption>"), std::string::npos);
  EXPECT_NE(html.find("alt=\"Kind &quot;&amp;Help&quot; &lt;b&gt;\""), std::string::npos);
  // The caption appears in two places, as text and as the alt attribute, and neither may hold the
  // raw tag.
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_NE(html.find("width=\"20\" height=\"10\""), std::string::npos);  // shown at the group's zoom
}

// In both cases a plain file stands where a folder is needed: at the gallery's path itself, or as
// its parent.
TEST(GalleryCommandTest, AFolderThatCannotBeWrittenGivesTwo) {
  const fs::path base = TempPath("unwritable");
  fs::remove_all(base);
  fs::create_directories(base);
  const fs::path file = base / "plain-file";
  platform::WriteHostFile(file.string(), "not a folder");
  const struct {
    const char* Name;
    fs::path Dir;
  } cases[] = {
      {"a file", file},
      {"below a file", file / "gallery"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunGallery(c.Dir.string(), out, err), TExitStatus::Failed) << c.Name;
    // The message must name the folder as it was passed in.
    EXPECT_NE(err.str().find(c.Dir.string()), std::string::npos) << c.Name << ": " << err.str();
    EXPECT_EQ(out.str(), "") << c.Name;
  }
  EXPECT_EQ(platform::ReadHostFile(file.string()), "not a folder");
  fs::remove_all(base);
}

TEST(GalleryCommandTest, AFailedWriteGivesTwoAndLeavesTheEarlierGalleryWhole) {
  const fs::path dir = TempPath("failing");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string index = (dir / "index.html").string();
  platform::WriteHostFile(index, "earlier page");
  // Makes all writes through WriteHostFile fail. It is set after the earlier page is written,
  // which would otherwise fail too, and cleared before the checks so that no later test inherits
  // it.
  platform::SetHostWriteHook([](const std::string&, std::string_view) { return false; });
  std::ostringstream out, err;
  const TExitStatus status = RunGallery(dir.string(), out, err);
  platform::SetHostWriteHook({});
  EXPECT_EQ(status, TExitStatus::Failed);
  // The error names the first picture, so pictures are written before the page, and a failure
  // among them leaves the old index.html in place.
  const std::string first = GalleryGroups().front().Pictures.front().File;
  EXPECT_NE(err.str().find(first), std::string::npos) << err.str();  // names the file
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(platform::ReadHostFile(index), "earlier page");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cli
