// TQORPngObjects: the picture set of an image button. Five PNG pictures (disabled, down, hot, up, icon)
// that always exist, only empty, and the file names they were loaded from, relative to the skin's folder.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "ui/base/Persistent.h"
#include "ui/drawing/PngImage.h"

namespace controls {

class TQORPngObjects : public platform::TPersistent {
 public:
  // Indexes of the pictures, as SetPng and SetName take them.
  static constexpr int PngCount = 5;
  // "Disabled", "Down", "Hot", "Up", "Icon": the names of the pictures by index.
  static const std::array<const char*, PngCount>& PngNames();

  TQORPngObjects();
  ~TQORPngObjects() override;

  platform::TPNGObject& Disabled() { return *FPictures[0]; }
  platform::TPNGObject& Down() { return *FPictures[1]; }
  platform::TPNGObject& Hot() { return *FPictures[2]; }
  platform::TPNGObject& Up() { return *FPictures[3]; }
  platform::TPNGObject& Icon() { return *FPictures[4]; }
  // The picture of an index, or nullptr outside 0..4.
  platform::TPNGObject* Png(int index);

  const std::string& DisabledName() const { return FNames[0]; }
  const std::string& DownName() const { return FNames[1]; }
  const std::string& HotName() const { return FNames[2]; }
  const std::string& UpName() const { return FNames[3]; }
  const std::string& IconName() const { return FNames[4]; }
  void SetDisabledName(const std::string& value) { SetName(0, value); }
  void SetDownName(const std::string& value) { SetName(1, value); }
  void SetHotName(const std::string& value) { SetName(2, value); }
  void SetUpName(const std::string& value) { SetName(3, value); }
  void SetIconName(const std::string& value) { SetName(4, value); }
  // The name of an index; empty outside 0..4.
  const std::string& Name(int index) const;

  // The indexed picture takes a copy of png, or becomes empty when png is nullptr; other indexes do nothing.
  void SetPng(int index, const platform::TPNGObject* png);
  void SetName(int index, const std::string& value);
  // Raises OnChange with the set as sender; nothing in the set calls it, its owner does.
  void Changed(platform::TObject* sender);

  // Copies the pictures and names of another set (not OnChange); any other source raises EConvertError.
  void Assign(const platform::TPersistent* source) override;
  // The pictures (as PNG bytes in hexadecimal, not written when empty), then the five names.
  void DefineProperties(platform::TPropertyList& list) override;

  platform::TNotifyEvent OnChange;

 private:
  std::array<std::unique_ptr<platform::TPNGObject>, PngCount> FPictures;
  // The source copied into a picture that is set to nothing.
  std::unique_ptr<platform::TPNGObject> FEmptyPicture;
  std::array<std::string, PngCount> FNames;
};

}  // namespace controls
