// The image skin file: recording picture names in the XML document, loading pictures from the files it
// names, and reading and saving the document.
#include "controls/ImageSkinFile.h"

#include <algorithm>
#include <sstream>

#include "controls/ImageButton.h"
#include "controls/ImageButtonImage.h"
#include "controls/ImageSkinPaths.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"

namespace controls {

namespace {

constexpr const char* kRootElement = "Project";
constexpr const char* kProjectNameAttribute = "Name";
constexpr const char* kImageNameAttribute = "ImageName";

// 1-based line of a byte offset in text.
int LineAt(const std::string& text, ptrdiff_t offset) {
  const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// Reusing the first child of that name makes recording repeatable: a second save updates the
// element instead of adding a twin.
pugi::xml_node ChildOrAppend(pugi::xml_node parent, const std::string& name) {
  if (pugi::xml_node found = parent.child(name.c_str())) return found;
  return parent.append_child(name.c_str());
}

void SetAttribute(pugi::xml_node node, const char* name, const std::string& value) {
  pugi::xml_attribute attr = node.attribute(name);
  if (!attr) attr = node.append_attribute(name);
  attr.set_value(value.c_str());
}

}  // namespace

// The members taken from path and xmlName must be set before the body runs, because SkinFileName()
// reads them. Text that does not parse raises EInputError with the line number, so no object is
// created.
TQORImageFile::TQORImageFile(platform::TComponent* owner, const std::string& path, const std::string& xmlName,
                             bool canWrite)
    : TComponent(owner),
      FBaseFolder(SkinFolderOf(path)),
      FXMLName(xmlName),
      FProjectName(SkinFileNameOf(path)),
      FXMLDocument(std::make_unique<pugi::xml_document>()),
      FCanWrite(canWrite) {
  const std::string skin = SkinFileName();
  const auto host = SkinHostPath(skin);
  // A skin file that does not exist yet is no error: the document stays empty, reading finds no
  // elements, and the first write creates the root.
  if (!host || !platform::HostFileExists(*host)) return;
  const std::string text = platform::ReadHostFile(*host);
  // The parser never reads a document type definition or an external entity: a skin file is outside input.
  const pugi::xml_parse_result result = FXMLDocument->load_buffer(text.data(), text.size(), pugi::parse_default);
  if (!result) throw platform::EInputError(skin, LineAt(text, result.offset), result.description());
}

TQORImageFile::~TQORImageFile() = default;

// FBaseFolder is joined without a separator here and in PictureFile, so it has to end with one.
std::string TQORImageFile::SkinFileName() const { return FBaseFolder + "Images" + "\\" + FXMLName; }

// ---- writing ----

pugi::xml_node TQORImageFile::ControlElementForWriting(const std::string& containerName,
                                                       const std::string& controlName) {
  // An element needs a name: a component without one cannot be recorded.
  if (containerName.empty() || controlName.empty())
    throw platform::Exception("A control without a name cannot be recorded in " + SkinFileName());
  // The document has three levels: root, container, control. Two containers may therefore hold
  // controls of the same name without sharing an element.
  return ChildOrAppend(ChildOrAppend(ProjectElement(), containerName), controlName);
}

// An existing root is taken whatever its element name, and its project name is left as it is; only
// a new root gets FProjectName.
pugi::xml_node TQORImageFile::ProjectElement() {
  pugi::xml_node root = FXMLDocument->document_element();
  if (root) return root;
  root = FXMLDocument->append_child(kRootElement);
  SetAttribute(root, kProjectNameAttribute, FProjectName);
  return root;
}

void TQORImageFile::WriteXMLImage(const std::string& containerName, TQORImage& image) {
  SetAttribute(ControlElementForWriting(containerName, image.Name()), kImageNameAttribute, image.ImageName());
}

void TQORImageFile::WriteXMLImage(const std::string& containerName, TQORImageBtn& button) {
  pugi::xml_node node = ControlElementForWriting(containerName, button.Name());
  // Empty names are written too, so a name that was cleared replaces the one recorded earlier.
  for (int i = 0; i < TQORPngObjects::PngCount; ++i)
    SetAttribute(node, TQORPngObjects::PngNames()[static_cast<size_t>(i)], button.PngObjects().Name(i));
}

// Records the matching controls in the document in memory, then writes the whole document.
// Elements of other containers, loaded by the constructor, are kept, so several forms can share
// one skin file.
void TQORImageFile::CreateImageXML(platform::TComponent* container, TControlTypes kinds) {
  if (!FCanWrite || !container || kinds.Empty()) return;
  try {
    // Covers the components the container owns directly; it does not descend into their own
    // components.
    for (int i = 0; i < container->ComponentCount(); ++i) {
      platform::TComponent* c = container->Components(i);
      if (auto image = dynamic_cast<TQORImage*>(c); image && kinds.Contains(ctImage))
        WriteXMLImage(container->Name(), *image);
      else if (auto button = dynamic_cast<TQORImageBtn*>(c); button && kinds.Contains(ctImageBtn))
        WriteXMLImage(container->Name(), *button);
    }
  } catch (const platform::Exception&) {
    // Elements recorded before the exception stay in the document in memory, but the file on disk
    // is not touched.
    return;  // a control that cannot be recorded cancels the save
  }
  // Outside the try block, so a failure to write reaches the caller, unlike a control that cannot
  // be recorded.
  Save();
}

void TQORImageFile::Save() {
  const std::string skin = SkinFileName();
  const auto host = SkinHostPath(skin);
  if (!host) throw platform::EInputError(skin, 0, "no folder to write the skin file in");
  // A document without its root does not parse: even a skin with nothing recorded must load next time.
  ProjectElement();
  // The document is turned into text completely before the file is written.
  std::ostringstream out;
  FXMLDocument->save(out);
  platform::WriteHostFile(*host, out.str());
}

// ---- reading ----

pugi::xml_node TQORImageFile::ControlElement(const std::string& containerName, const std::string& controlName) const {
  // Unlike the writing counterpart, this creates nothing and does not raise: a nameless control or
  // a missing element gives an empty node. The chained lookup needs no check between its steps,
  // because pugixml returns an empty node for a child of an empty node.
  pugi::xml_node root = FXMLDocument->document_element();
  if (!root || containerName.empty() || controlName.empty()) return {};
  return root.child(containerName.c_str()).child(controlName.c_str());
}

// The name comes from the document, so it must pass the relative-name check before it is joined to
// the base folder. A result is given only for a file that exists, so callers can load it directly.
std::optional<std::string> TQORImageFile::PictureFile(const char* name) const {
  if (!IsSkinRelativeName(name)) return std::nullopt;
  const auto host = SkinHostPath(FBaseFolder + name);
  if (!host || !platform::HostFileExists(*host)) return std::nullopt;
  return host;
}

void TQORImageFile::ReadXMLImage(const std::string& containerName, TQORImage& image) {
  pugi::xml_node node = ControlElement(containerName, image.Name());
  if (!node) return;
  // A missing attribute reads as an empty string in pugixml, not as a null pointer. Only the
  // picture is loaded; ImageName is not set from the document.
  if (auto file = PictureFile(node.attribute(kImageNameAttribute).value())) image.Picture().LoadFromFile(*file);
}

void TQORImageFile::ReadXMLImage(const std::string& containerName, TQORImageBtn& button) {
  pugi::xml_node node = ControlElement(containerName, button.Name());
  if (!node) return;
  // Each picture is handled on its own: one without a usable file keeps its present content while
  // the others are still loaded. Png(i) cannot be null here, as i stays below PngCount.
  for (int i = 0; i < TQORPngObjects::PngCount; ++i) {
    const char* attribute = TQORPngObjects::PngNames()[static_cast<size_t>(i)];
    if (auto file = PictureFile(node.attribute(attribute).value())) button.PngObjects().Png(i)->LoadFromFile(*file);
  }
}

// Does not depend on FCanWrite, so a read-only skin can still be applied. Nothing is caught here:
// an exception from loading a picture ends the loop, and controls handled earlier keep their new
// pictures.
void TQORImageFile::LoadImageXML(platform::TComponent* container, TControlTypes kinds) {
  if (!container || kinds.Empty()) return;
  for (int i = 0; i < container->ComponentCount(); ++i) {
    platform::TComponent* c = container->Components(i);
    if (auto image = dynamic_cast<TQORImage*>(c); image && kinds.Contains(ctImage))
      ReadXMLImage(container->Name(), *image);
    else if (auto button = dynamic_cast<TQORImageBtn*>(c); button && kinds.Contains(ctImageBtn))
      ReadXMLImage(container->Name(), *button);
  }
}

}  // namespace controls
