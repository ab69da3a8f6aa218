// The image skin file: where it lives, recording a form's image controls and buttons (in place, without
// duplicates), loading their pictures back, and the refusals: no writing, kinds, missing controls and
// files, a file that does not parse, picture names outside the base folder, a failed save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ImageButtonTestSupport.h"
#include "controls/ImageSkinPaths.h"
#include "controls/QORImageBtn.h"
#include "platform/Machine.h"
#include "platform/io/HostFiles.h"
#include "ui/drawing/PngImage.h"

namespace controls {
namespace {

namespace fs = std::filesystem;
using namespace platform;

// Drive C: is a scratch folder of the build tree holding App\Images; the form holds two buttons and an
// image with picture names relative to C:\App.
class ImageSkinFileTest : public ::testing::Test {
 protected:
  // Order matters: the drive is mounted before a test can open a skin file, and the form exists
  // before the controls that take it as owner. The controls are made as ScanBtn, FixBtn, Logo, and
  // the recording tests expect new elements in that same order.
  void SetUp() override {
    Application().Reset();
    // The test name and process id make the folder unique, so tests running in parallel processes
    // do not share a Skin.xml. Leftovers of an earlier process with the same id are removed before
    // use.
    root = fs::path(REGSWEEP_BINARY_DIR) / "test-files" / "image-skin" /
           (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." +
            std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "App" / "Images");
    // From here C:\App\Images\Skin.xml and root/App/Images/Skin.xml name the same file: the tests
    // hand the first form to the code and check the second on the host.
    machine.Files.MountHostDirectory('C', root.string());
    form = std::make_unique<TForm>(nullptr);
    form->SetName("MainForm");
    scan = AddButton("ScanBtn", "Images\\scan");
    fix = AddButton("FixBtn", "Images\\fix");
    logo = new TQORImage(form.get());
    logo->SetName("Logo");
    logo->SetParent(form.get());
    logo->SetImageName("Images\\logo.png");
  }
  void TearDown() override {
    // The form owns the buttons and the image, so scan, fix and logo dangle from here on.
    form.reset();
    // Cleared here as well as in the test that sets it, so that a hook left behind by a test that
    // ended early cannot make later writes fail.
    SetHostWriteHook({});
    Application().Reset();
    fs::remove_all(root);
  }
  // The suffix order must match the picture index: 0 disabled, 1 down, 2 hot, 3 up, 4 icon. With
  // stem Images\scan, index 3 becomes Images\scan_up.png. PngCount may not exceed the five
  // suffixes, or the loop reads past the array.
  TQORImageBtn* AddButton(const std::string& name, const std::string& stem) {
    auto* b = new TQORImageBtn(form.get());
    b->SetName(name);
    b->SetParent(form.get());
    const char* suffix[] = {"_disabled.png", "_down.png", "_hot.png", "_up.png", "_icon.png"};
    for (int i = 0; i < TQORPngObjects::PngCount; ++i) b->PngObjects().SetName(i, stem + suffix[i]);
    return b;
  }
  // Binary mode keeps \r\n and zero bytes as given. The temporary stream closes at the end of the
  // statement, so the file is complete before the next step reads it. The folder must exist
  // already: a failed open is silent.
  void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  // A file that cannot be opened reads as an empty string.
  std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path SkinPath() const { return root / "App" / "Images" / "Skin.xml"; }
  // The constructor already reads the skin file, so a test must write Skin.xml before calling
  // this. Each call acts as a new run of the program, with nothing kept in memory from the one
  // before.
  std::unique_ptr<TQORImageFile> Open(bool canWrite = true) {
    return std::make_unique<TQORImageFile>(nullptr, "C:\\App\\Tool.exe", "Skin.xml", canWrite);
  }
  // The element path and attributes of the saved skin file, one line per element, in document order.
  std::string Outline() {
    // Parsed again from disk rather than taken from XMLDocument(), so the tests compare what was
    // really saved. A load failure is recorded without stopping the test, and the outline is then
    // empty.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(SkinPath().c_str()));
    std::string out;
    // A std::function, because the lambda has to call itself through the captured reference.
    std::function<void(pugi::xml_node, const std::string&)> walk = [&](pugi::xml_node n, const std::string& at) {
      for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        // Text between the tags must not show up as a line of the outline.
        if (c.type() != pugi::node_element) continue;
        // The root has no prefix, so the paths grow as Project, then Project/MainForm, then
        // Project/MainForm/Logo.
        const std::string path = at.empty() ? c.name() : at + "/" + c.name();
        out += path;
        for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute())
          out += std::string(" ") + a.name() + "=" + a.value();
        out += "\n";
        walk(c, path);
      }
    };
    walk(doc, "");
    return out;
  }

  TMachine machine;
  // Declared after machine, so it is constructed after it and destroyed before it. Both exist
  // before SetUp runs.
  TScopedMachine scope{machine};
  fs::path root;
  std::unique_ptr<TForm> form;
  TQORImageBtn* scan = nullptr;
  TQORImageBtn* fix = nullptr;
  TQORImage* logo = nullptr;
};

TEST_F(ImageSkinFileTest, FolderNameAndSkinFileComeFromTheProgramPath) {
  const struct {
    const char* Path;
    const char* Folder;
    const char* Project;
  } cases[] = {
      {"C:\\App\\Tool.exe", "C:\\App\\", "Tool.exe"},
      {"C:\\Tool.exe", "C:\\", "Tool.exe"},
      {"C:Tool.exe", "C:", "Tool.exe"},
      {"Tool.exe", "", "Tool.exe"},
      {"/opt/app/tool", "/opt/app/", "tool"},
      {"C:\\App\\", "C:\\App\\", ""},
  };
  for (const auto& c : cases) {
    TQORImageFile skin(nullptr, c.Path, "Skin.xml", true);
    EXPECT_EQ(skin.BaseFolder(), c.Folder) << c.Path;
    EXPECT_EQ(skin.ProjectName(), c.Project) << c.Path;
    EXPECT_EQ(skin.XMLName(), "Skin.xml");
    EXPECT_EQ(skin.SkinFileName(), std::string(c.Folder) + "Images\\Skin.xml");
  }
  auto skin = Open(false);
  EXPECT_EQ(skin->SkinFileName(), "C:\\App\\Images\\Skin.xml");
  EXPECT_FALSE(skin->CanWrite());
  EXPECT_FALSE(skin->XMLDocument().document_element());  // no skin file yet: an empty document
}

// The root carries the program's file name, the form becomes an element named after it, and the
// controls become its children. A button always gets its five attributes in picture index order,
// an image just ImageName.
TEST_F(ImageSkinFileTest, RecordingWritesTheLayout) {
  auto skin = Open();
  skin->CreateImageXML(form.get(), {ctImage, ctImageBtn});
  EXPECT_EQ(Outline(),
            "Project Name=Tool.exe\n"
            "Project/MainForm\n"
            "Project/MainForm/ScanBtn Disabled=Images\\scan_disabled.png Down=Images\\scan_down.png "
            "Hot=Images\\scan_hot.png Up=Images\\scan_up.png Icon=Images\\scan_icon.png\n"
            "Project/MainForm/FixBtn Disabled=Images\\fix_disabled.png Down=Images\\fix_down.png "
            "Hot=Images\\fix_hot.png Up=Images\\fix_up.png Icon=Images\\fix_icon.png\n"
            "Project/MainForm/Logo ImageName=Images\\logo.png\n");
}

TEST_F(ImageSkinFileTest, RecordingTwiceUpdatesInPlace) {
  // A skin file another tool wrote: a second container and an extra attribute that must stay.
  WriteFile(SkinPath(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Project Name=\"Old.exe\">\r\n"
            "  <About><Banner ImageName=\"Images\\banner.png\"/></About>\r\n"
            "  <MainForm><Logo ImageName=\"Images\\old.png\" Note=\"keep\"/></MainForm>\r\n</Project>\r\n");
  auto skin = Open();
  // The first pass already replaces old.png with logo.png and appends the two buttons. The second
  // pass must find those elements again by name instead of adding another set.
  skin->CreateImageXML(form.get(), {ctImage, ctImageBtn});
  scan->PngObjects().SetUpName("Images\\scan_up2.png");
  logo->SetImageName("Images\\logo2.png");
  skin->CreateImageXML(form.get(), {ctImage, ctImageBtn});
  // Old.exe stays, so an existing project name is not overwritten. Logo keeps its place ahead of
  // the buttons because it was in the file first, while the buttons follow in the form's order.
  EXPECT_EQ(Outline(),
            "Project Name=Old.exe\n"
            "Project/About\n"
            "Project/About/Banner ImageName=Images\\banner.png\n"
            "Project/MainForm\n"
            "Project/MainForm/Logo ImageName=Images\\logo2.png Note=keep\n"
            "Project/MainForm/ScanBtn Disabled=Images\\scan_disabled.png Down=Images\\scan_down.png "
            "Hot=Images\\scan_hot.png Up=Images\\scan_up2.png Icon=Images\\scan_icon.png\n"
            "Project/MainForm/FixBtn Disabled=Images\\fix_disabled.png Down=Images\\fix_down.png "
            "Hot=Images\\fix_hot.png Up=Images\\fix_up.png Icon=Images\\fix_icon.png\n");
}

// Three separate refusals: a file object opened without write permission, a null container and an
// empty set of kinds. None may leave a file on disk or even a root element in memory.
TEST_F(ImageSkinFileTest, NothingIsWrittenWithoutPermissionContainerOrKinds) {
  auto locked = Open(false);
  locked->CreateImageXML(form.get(), {ctImage, ctImageBtn});
  auto skin = Open();
  skin->CreateImageXML(nullptr, {ctImage, ctImageBtn});
  skin->CreateImageXML(form.get(), {});
  EXPECT_FALSE(fs::exists(SkinPath()));
  EXPECT_FALSE(locked->XMLDocument().document_element());
  EXPECT_FALSE(skin->XMLDocument().document_element());
}

TEST_F(ImageSkinFileTest, KindsChooseWhichControlsAreRecorded) {
  auto skin = Open();
  // The two buttons are named and belong to the form, yet leave no trace, since their kind was not
  // asked for.
  skin->CreateImageXML(form.get(), {ctImage});
  EXPECT_EQ(Outline(), "Project Name=Tool.exe\nProject/MainForm\nProject/MainForm/Logo ImageName=Images\\logo.png\n");
}

TEST_F(ImageSkinFileTest, ASkinSavedWithNothingToRecordLoadsAgain) {
  // No skin file yet, and nothing of the kinds asked for: a form without image controls, and the main
  // form asked for images only after its image has gone.
  TForm about(nullptr);
  about.SetName("About");
  TForm buttonsOnly(nullptr);
  buttonsOnly.SetName("MainForm");
  // The button has no name, but that does not cancel the save here: the case asks for images, so
  // the button is not looked at.
  new TQORImageBtn(&buttonsOnly);
  const struct {
    const char* Name;
    TComponent* Container;
    TControlTypes Kinds;
  } cases[] = {
      {"no image controls", &about, {ctImage, ctImageBtn}},
      {"buttons only, images asked", &buttonsOnly, {ctImage}},
  };
  for (const auto& c : cases) {
    // The previous case left a skin file with MainForm in it; each case has to start without one.
    fs::remove(SkinPath());
    Open()->CreateImageXML(c.Container, c.Kinds);
    ASSERT_TRUE(fs::exists(SkinPath())) << c.Name;
    std::unique_ptr<TQORImageFile> next;
    // pugixml reports an input without a root element as a parse error, which would make the
    // constructor throw. The root therefore has to be written even when there is nothing to put
    // under it.
    ASSERT_NO_THROW(next = Open()) << c.Name << "\n" << ReadFile(SkinPath());
    EXPECT_EQ(Outline(), "Project Name=Tool.exe\n") << c.Name;
    // The next run records and reads on top of it.
    next->CreateImageXML(form.get(), {ctImage});
    EXPECT_EQ(Outline(), "Project Name=Tool.exe\nProject/MainForm\nProject/MainForm/Logo ImageName=Images\\logo.png\n")
        << c.Name;
    // The pictures named in the skin do not exist on disk, and loading passes over them without an
    // error.
    ASSERT_NO_THROW(Open()->LoadImageXML(form.get(), {ctImage, ctImageBtn})) << c.Name;
  }
}

// An element takes its name from its control, so a control without one cannot be recorded. The
// whole save is dropped, including the named controls of the form, rather than writing a partial
// skin.
TEST_F(ImageSkinFileTest, AControlWithoutANameCancelsTheSave) {
  auto* unnamed = new TQORImage(form.get());
  unnamed->SetImageName("Images\\x.png");
  auto skin = Open();
  skin->CreateImageXML(form.get(), {ctImage, ctImageBtn});
  EXPECT_FALSE(fs::exists(SkinPath()));
}

TEST_F(ImageSkinFileTest, AFailedSaveLeavesTheOldFileWhole) {
  const std::string old = "<Project Name=\"Tool.exe\"><MainForm/></Project>";
  WriteFile(SkinPath(), old);
  auto skin = Open();
  // A hook returning false makes the write fail, as a full disk would.
  SetHostWriteHook([](const std::string&, std::string_view) { return false; });
  EXPECT_THROW(skin->CreateImageXML(form.get(), {ctImage, ctImageBtn}), EInputError);
  SetHostWriteHook({});
  // Compared byte for byte: a save that truncated or rewrote the old file before failing would
  // show here.
  EXPECT_EQ(ReadFile(SkinPath()), old);
  std::vector<fs::path> left;
  for (const auto& e : fs::directory_iterator(root / "App" / "Images")) left.push_back(e.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{"Skin.xml"});  // no temporary file stays behind

  // Without an Images folder there is nowhere to save: the error names the skin file.
  TQORImageFile elsewhere(nullptr, "C:\\Other\\Tool.exe", "Skin.xml", true);
  // A try block instead of EXPECT_THROW, because the error's Source has to be examined too.
  try {
    elsewhere.CreateImageXML(form.get(), {ctImageBtn});
    FAIL();
  } catch (const EInputError& e) {
    EXPECT_EQ(e.Source, "C:\\Other\\Images\\Skin.xml");
  }
}

TEST_F(ImageSkinFileTest, RecordedFormLoadsItsPicturesBack) {
  // One colour per picture index, so a mixed-up order would be noticed. The icon's 0x80 alpha also
  // checks that transparency survives the round trip.
  const uint32_t colours[] = {0xFF808080, 0xFF0000C0, 0xFFFFFF00, 0xFF00C000, 0x80FF0000};
  const char* suffix[] = {"_disabled.png", "_down.png", "_hot.png", "_up.png", "_icon.png"};
  // Inside namespace controls, testing:: means controls::testing; Google Test itself is reached as
  // ::testing.
  for (int i = 0; i < TQORPngObjects::PngCount; ++i)
    WriteFile(root / "App" / "Images" / (std::string("scan") + suffix[i]), testing::SolidPngBytes(80, 30, colours[i]));
  // Upper case on disk, while the skin records Images\logo.png.
  WriteFile(root / "App" / "Images" / "LOGO.PNG", testing::SolidPngBytes(12, 10, 0xFF123456));
  Open()->CreateImageXML(form.get(), {ctImage, ctImageBtn});

  // Another run of the program: fresh controls with the same names and no pictures.
  TForm again(nullptr);
  // The container is looked up by its name, so this must equal the name of the form that was
  // recorded.
  again.SetName("MainForm");
  // Owner but no SetParent call: being owned by the form is enough for loading to find these
  // controls.
  auto* scan2 = new TQORImageBtn(&again);
  scan2->SetName("ScanBtn");
  auto* fix2 = new TQORImageBtn(&again);
  fix2->SetName("FixBtn");
  auto* logo2 = new TQORImage(&again);
  logo2->SetName("Logo");
  auto skin = Open(false);  // reading needs no permission to write
  skin->LoadImageXML(&again, {ctImage, ctImageBtn});
  for (int i = 0; i < TQORPngObjects::PngCount; ++i) {
    EXPECT_EQ(scan2->PngObjects().Png(i)->PixelARGB(3, 3), colours[i]) << i;
    EXPECT_EQ(scan2->PngObjects().Name(i), "");       // names are not changed by reading
    EXPECT_TRUE(fix2->PngObjects().Png(i)->Empty());  // its files are not there
  }
  ASSERT_NE(logo2->Picture().Graphic(), nullptr);  // the host's spelling of the name is found
  EXPECT_EQ(logo2->Picture().Width(), 12);
  EXPECT_EQ(logo2->ImageName(), "");
}

TEST_F(ImageSkinFileTest, LoadingOnlyButtonsLeavesImagesAlone) {
  WriteFile(root / "App" / "Images" / "btn_up.png", testing::SolidPngBytes(80, 30, 0xFF00C000));
  WriteFile(root / "App" / "Images" / "logo.png", testing::SolidPngBytes(8, 8, 0xFF000000));
  // The empty attributes stand for states without a picture; they load nothing and raise no error.
  WriteFile(SkinPath(),
            "<Project Name=\"Tool.exe\"><MainForm>"
            "<ScanBtn Disabled=\"\" Down=\"\" Hot=\"\" Up=\"Images\\btn_up.png\" Icon=\"\"/>"
            "<Logo ImageName=\"Images\\logo.png\"/></MainForm></Project>");
  auto skin = Open();
  skin->LoadImageXML(form.get(), {ctImageBtn});
  EXPECT_EQ(scan->PngObjects().Up().PixelARGB(0, 0), 0xFF00C000u);  // C:\App\Images\btn_up.png
  EXPECT_TRUE(scan->PngObjects().Down().Empty());
  EXPECT_EQ(logo->Picture().Graphic(), nullptr);
  // An empty set of kinds and a null container are both quiet no-ops.
  skin->LoadImageXML(form.get(), {});
  skin->LoadImageXML(nullptr, {ctImage});
  EXPECT_EQ(logo->Picture().Graphic(), nullptr);
  // The same object can load repeatedly. This call proves that the logo picture was loadable, so
  // the earlier null results came from the kinds.
  skin->LoadImageXML(form.get(), {ctImage});
  EXPECT_EQ(logo->Picture().Width(), 8);
}

TEST_F(ImageSkinFileTest, ControlsAndFilesMissingFromTheSkinKeepTheirPictures) {
  WriteFile(SkinPath(),
            "<Project Name=\"Tool.exe\"><MainForm><ScanBtn Up=\"Images\\gone.png\"/></MainForm>"
            "<Other><FixBtn Up=\"Images\\fix_up.png\"/></Other></Project>");
  // This file does exist, so FixBtn keeps its picture purely because its entry sits under Other
  // and not under MainForm.
  WriteFile(root / "App" / "Images" / "fix_up.png", testing::SolidPngBytes(4, 4, 0xFF0000FF));
  auto keep = testing::SolidPng(2, 2, 0xFFABCDEF);
  // Index 3 is the up picture, the one both skin entries name. Its colour differs from that of
  // fix_up.png, so an unwanted load would be visible.
  scan->PngObjects().SetPng(3, keep.get());
  fix->PngObjects().SetPng(3, keep.get());
  auto skin = Open();
  skin->LoadImageXML(form.get(), {ctImage, ctImageBtn});
  EXPECT_EQ(scan->PngObjects().Up().PixelARGB(1, 1), 0xFFABCDEFu);  // its file is not there
  EXPECT_EQ(fix->PngObjects().Up().PixelARGB(1, 1), 0xFFABCDEFu);   // recorded for another container only

  // A skin file with another root and no elements at all reads nothing either.
  WriteFile(SkinPath(), "<Skin/>");
  Open()->LoadImageXML(form.get(), {ctImage, ctImageBtn});
  EXPECT_EQ(fix->PngObjects().Up().PixelARGB(1, 1), 0xFFABCDEFu);
}

// Unlike a missing file, which is passed over, a file that exists but is no picture raises an
// error naming it. The button keeps the picture it had before.
TEST_F(ImageSkinFileTest, ABadPictureFileIsReportedByName) {
  WriteFile(root / "App" / "Images" / "broken.png", "not a picture");
  WriteFile(SkinPath(), "<Project><MainForm><ScanBtn Up=\"Images\\broken.png\"/></MainForm></Project>");
  auto keep = testing::SolidPng(2, 2, 0xFFABCDEF);
  scan->PngObjects().SetPng(3, keep.get());
  try {
    Open()->LoadImageXML(form.get(), {ctImageBtn});
    FAIL();
  } catch (const EInputError& e) {
    EXPECT_NE(e.Source.find("broken.png"), std::string::npos) << e.what();
  }
  EXPECT_EQ(scan->PngObjects().Up().PixelARGB(1, 1), 0xFFABCDEFu);
}

TEST_F(ImageSkinFileTest, ASkinFileThatDoesNotParseFailsTheConstructor) {
  WriteFile(SkinPath(), "<Project Name=\"Tool.exe\">\n  <MainForm>\n    <ScanBtn Up=\"x\">\n</Project>\n");
  try {
    Open();
    FAIL();
  } catch (const EInputError& e) {
    EXPECT_EQ(e.Source, "C:\\App\\Images\\Skin.xml");
    EXPECT_EQ(e.Line, 4);
    EXPECT_EQ(e.What, "Start-end tags mismatch");
  }
}

TEST_F(ImageSkinFileTest, DocumentTypeDefinitionsAndEntitiesAreNeverLoaded) {
  WriteFile(root / "secret.png", testing::SolidPngBytes(2, 2, 0xFFFFFFFF));
  WriteFile(SkinPath(),
            "<?xml version=\"1.0\"?>\n<!DOCTYPE Project [<!ENTITY up SYSTEM \"file:///etc/passwd\">"
            "<!ENTITY name \"Images\\btn_up.png\">]>\n"
            "<Project><MainForm><ScanBtn Up=\"&name;\" Down=\"&up;\"/></MainForm></Project>\n");
  // The target of the name entity is a real picture in the right place. If the entity were
  // expanded, Up would load it and the check below would fail.
  WriteFile(root / "App" / "Images" / "btn_up.png", testing::SolidPngBytes(2, 2, 0xFF00FF00));
  auto skin = Open();
  pugi::xml_node node = skin->XMLDocument().document_element().child("MainForm").child("ScanBtn");
  // pugixml does not process the document type, so references to entities declared there stay as
  // literal text. That text then names no existing picture.
  EXPECT_STREQ(node.attribute("Up").value(), "&name;");
  EXPECT_STREQ(node.attribute("Down").value(), "&up;");
  skin->LoadImageXML(form.get(), {ctImageBtn});
  EXPECT_TRUE(scan->PngObjects().Up().Empty());
  EXPECT_TRUE(scan->PngObjects().Down().Empty());
}

TEST_F(ImageSkinFileTest, PictureNamesOutsideTheBaseFolderAreNotLoaded) {
  // A valid picture just above the base folder: the empty results below must come from refusing
  // the names, not from a missing or broken file.
  WriteFile(root / "secret.png", testing::SolidPngBytes(2, 2, 0xFFFFFFFF));
  WriteFile(root / "App" / "Images" / "ok.png", testing::SolidPngBytes(2, 2, 0xFF00FF00));
  const std::string host = (root / "secret.png").string();
  WriteFile(SkinPath(),
            "<Project><MainForm><ScanBtn Disabled=\"..\\secret.png\" Down=\"Images\\..\\..\\secret.png\" "
            "Hot=\"C:\\secret.png\" Up=\"Images\\.\\..\\Images\\ok.png\" Icon=\"" +
                host +
                "\"/>"
                "<Logo ImageName=\"\\secret.png\"/></MainForm></Project>");
  auto skin = Open();
  // Refused names raise no error and do not stop the others. From C:\App, Images\..\..\secret.png
  // goes down one level, back, then out of the base folder. Images\.\..\Images\ok.png only returns
  // to the base folder itself and still loads.
  skin->LoadImageXML(form.get(), {ctImage, ctImageBtn});
  EXPECT_TRUE(scan->PngObjects().Disabled().Empty());
  EXPECT_TRUE(scan->PngObjects().Down().Empty());
  EXPECT_TRUE(scan->PngObjects().Hot().Empty());
  EXPECT_EQ(scan->PngObjects().Up().PixelARGB(0, 0), 0xFF00FF00u);  // climbs within the base folder only
  EXPECT_TRUE(scan->PngObjects().Icon().Empty());
  EXPECT_EQ(logo->Picture().Graphic(), nullptr);
}

// A plain check on strings, needing no drive or form. Both slashes separate parts, and going above
// the start at any point refuses the name: a\..\b.png runs 1, 0 and passes, a/../../x.png runs 1,
// 0, -1 and fails. Drive prefixes are refused even without a slash, as C:x.png is. Parts such as
// "..." and ".. " are refused too, since Windows drops trailing dots and spaces.
TEST(ImageSkinPathsTest, RelativeNamesStayInsideTheBaseFolder) {
  const struct {
    const char* Name;
    bool Safe;
  } cases[] = {
      {"Images\\btn_up.png", true}, {"btn.png", true},           {"a/b/c.png", true},
      {"a\\..\\b.png", true},       {"Images\\.\\x.png", true},  {"", false},
      {"..\\x.png", false},         {"a\\..\\..\\x.png", false}, {"...\\x.png", false},
      {".. \\x.png", false},        {"\\x.png", false},          {"/etc/x.png", false},
      {"C:\\x.png", false},         {"C:x.png", false},          {"\\\\server\\share\\x.png", false},
      {"a/../../x.png", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSkinRelativeName(c.Name), c.Safe) << c.Name;
}

TEST_F(ImageSkinFileTest, NativePathsWorkAsTheyAre) {
  fs::create_directories(root / "native" / "Images");
  WriteFile(root / "native" / "Images" / "up.png", testing::SolidPngBytes(3, 3, 0xFF0000FF));
  const std::string program = (root / "native" / "tool").string();
  scan->PngObjects().SetUpName("Images\\up.png");
  TQORImageFile writer(nullptr, program, "Skin.xml", true);
  writer.CreateImageXML(form.get(), {ctImageBtn});
  EXPECT_TRUE(fs::exists(root / "native" / "Images" / "Skin.xml"));
  // A second object without write permission, so the picture name has to come from the file the
  // writer saved.
  TQORImageFile reader(nullptr, program, "Skin.xml", false);
  reader.LoadImageXML(form.get(), {ctImageBtn});
  EXPECT_EQ(scan->PngObjects().Up().PixelARGB(1, 1), 0xFF0000FFu);
}

TEST_F(ImageSkinFileTest, SkinFilesInUtf16AreRead) {
  WriteFile(root / "App" / "Images" / "up.png", testing::SolidPngBytes(3, 3, 0xFF0000FF));
  const std::string text = "<Project Name=\"Tool.exe\"><MainForm><ScanBtn Up=\"Images\\up.png\"/></MainForm></Project>";
  // The byte order mark of little-endian UTF-16.
  std::string utf16 = "\xFF\xFE";
  // Adding a zero high byte is a correct conversion only because the text is plain ASCII: <
  // becomes 3C 00.
  for (char c : text) {
    utf16 += c;
    utf16 += '\0';
  }
  WriteFile(SkinPath(), utf16);
  Open()->LoadImageXML(form.get(), {ctImageBtn});
  EXPECT_EQ(scan->PngObjects().Up().PixelARGB(1, 1), 0xFF0000FFu);
}

}  // namespace
}  // namespace controls
