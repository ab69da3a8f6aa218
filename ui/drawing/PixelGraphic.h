// A picture decoded from a file format into 0xAARRGGBB pixels: loading from files and streams and copying
// to and from bitmaps, which PNG and JPEG pictures share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Graphic.h"

namespace platform {

class TMemoryStream;

class TPixelGraphic : public TGraphic {
 public:
  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  void LoadFromFile(const std::string& path) override;
  // source names the bytes in error messages.
  virtual void LoadFromData(std::string_view bytes, const std::string& source) = 0;
  // The bytes from the stream's position to its end; source names them in error messages.
  void LoadFromStream(TMemoryStream& stream, const std::string& source = "stream");

 protected:
  // Takes the decoded picture and tells the observers.
  void SetPixels(int width, int height, std::vector<uint32_t> pixels);
  // Copies nullptr (empties the picture), a picture of class Self or a bitmap, whose pixels are made opaque
  // unless it is 32-bit and keepBitmapAlpha; false for any other source.
  template <class Self>
  bool AssignPixels(const TPersistent* source, bool keepBitmapAlpha) {
    if (!source) {
      SetPixels(0, 0, {});
      return true;
    }
    if (auto p = dynamic_cast<const Self*>(source)) {
      if (p != this) SetPixels(p->FWidth, p->FHeight, p->FPixels);
      return true;
    }
    if (auto b = dynamic_cast<const TBitmap*>(source)) {
      AssignBitmap(*b, keepBitmapAlpha && b->PixelFormat() == pf32bit);
      return true;
    }
    return false;
  }
  // Into a bitmap of that pixel format; false when dest is no bitmap.
  bool AssignPixelsTo(TPersistent* dest, TPixelFormat format) const;

  int FWidth = 0;
  int FHeight = 0;
  std::vector<uint32_t> FPixels;

 private:
  void AssignBitmap(const TBitmap& bitmap, bool keepAlpha);
};

}  // namespace platform
