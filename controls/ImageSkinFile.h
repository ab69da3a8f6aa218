// TQORImageFile: the image skin file, an XML file under the host's "Images" folder that records which
// picture files a window's image controls and image buttons show, and loads those pictures back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "platform/text/Set.h"
#include "ui/vcl/Component.h"

namespace controls {

class TQORImage;
class TQORImageBtn;

enum TControlType : uint8_t { ctImage, ctImageBtn };
using TControlTypes = platform::TSet<TControlType>;

class TQORImageFile : public platform::TComponent {
 public:
  // path is typically the host program's own file: its folder becomes the base folder and its file name
  // the project name. Loads the skin file BaseFolder + "Images\" + xmlName when it exists; a skin file
  // that does not parse raises EInputError naming the file and line.
  TQORImageFile(platform::TComponent* owner, const std::string& path, const std::string& xmlName, bool canWrite);
  ~TQORImageFile() override;

  const std::string& BaseFolder() const { return FBaseFolder; }
  const std::string& XMLName() const { return FXMLName; }
  const std::string& ProjectName() const { return FProjectName; }
  bool CanWrite() const { return FCanWrite; }
  void SetCanWrite(bool value) { FCanWrite = value; }
  // BaseFolder + "Images" + "\" + XMLName.
  std::string SkinFileName() const;
  // The skin document as loaded, plus whatever was written since.
  pugi::xml_document& XMLDocument() { return *FXMLDocument; }

  // Records the pictures of the container's image controls of the given kinds and saves the skin file
  // (replacing it whole). Nothing happens unless writing is allowed, a container is given and kinds is not
  // empty; when recording a control fails nothing is saved.
  void CreateImageXML(platform::TComponent* container, TControlTypes kinds);
  // Loads the pictures of the container's image controls of the given kinds from the files the skin
  // names. Controls, pictures and files that are not there are skipped.
  void LoadImageXML(platform::TComponent* container, TControlTypes kinds);

  // One control's element under the container's element: created when missing, its attributes set.
  void WriteXMLImage(const std::string& containerName, TQORImage& image);
  void WriteXMLImage(const std::string& containerName, TQORImageBtn& button);
  // One control's pictures from the files its element names; names and repaints are left alone.
  void ReadXMLImage(const std::string& containerName, TQORImage& image);
  void ReadXMLImage(const std::string& containerName, TQORImageBtn& button);

 private:
  // The document element, "Project" with the project's name, created when the document has none.
  pugi::xml_node ProjectElement();
  pugi::xml_node ControlElementForWriting(const std::string& containerName, const std::string& controlName);
  pugi::xml_node ControlElement(const std::string& containerName, const std::string& controlName) const;
  // BaseFolder + name as a host file, when the name is a safe relative name and the file exists.
  std::optional<std::string> PictureFile(const char* name) const;
  void Save();

  std::string FBaseFolder;
  std::string FXMLName;
  std::string FProjectName;
  std::unique_ptr<pugi::xml_document> FXMLDocument;
  bool FCanWrite = false;
};

}  // namespace controls
