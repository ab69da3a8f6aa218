// TPicture: holds one picture of any kind (bitmap, PNG, JPEG), chooses the kind from a file's extension
// when loading, and reports every change of the picture it holds through OnChange.
#pragma once

#include <memory>
#include <string>

#include "platform/Exception.h"
#include "ui/drawing/Graphic.h"

namespace platform {

class TBitmap;

// A picture file whose extension names no known kind of picture.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

class TPicture : public TPersistent {
 public:
  TPicture();
  ~TPicture() override;

  // The picture held, or nullptr when empty.
  TGraphic* Graphic() const { return FGraphic.get(); }
  // Holds a copy of graphic (nullptr empties the picture).
  void SetGraphic(const TGraphic* graphic);
  // The picture as a bitmap: a picture of another kind (or none) is replaced by an empty bitmap.
  TBitmap& Bitmap();
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // Reads the host file as the kind its extension names, without regard to case: .png, .jpg/.jpeg/.jpe,
  // .bmp. An unknown extension raises EInvalidGraphic "Unknown picture file extension (.ext)"; a file that
  // cannot be read or decoded raises the picture's EInputError. Either way the picture keeps what it held.
  void LoadFromFile(const std::string& path);
  // Writes the picture in its own format; an empty picture writes nothing.
  void SaveToFile(const std::string& path) const;

  // From another picture or a graphic (copied); nullptr empties the picture.
  void Assign(const TPersistent* source) override;

  TNotifyEvent OnChange;

 protected:
  void AssignTo(TPersistent* dest) const override;
  virtual void Changed();

 private:
  void Take(std::unique_ptr<TGraphic> graphic);
  std::unique_ptr<TGraphic> FGraphic;
};

// A new, empty picture of the same kind as graphic.
std::unique_ptr<TGraphic> NewGraphicLike(const TGraphic& graphic);

}  // namespace platform
