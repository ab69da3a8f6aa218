// TPngImage (also named TPNGObject): a PNG picture with alpha. Loads from a file or from bytes, copies
// another picture, reports its size and emptiness, and draws with alpha at its own size from the
// top-left corner of the rectangle it is given (clipped to that rectangle).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/Graphic.h"

namespace platform {

class TBitmap;
class TMemoryStream;

class TPngImage : public TGraphic {
 public:
  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  void LoadFromFile(const std::string& path) override;
  // source names the bytes in error messages.
  void LoadFromData(std::string_view bytes, const std::string& source);
  // The bytes from the stream's position to its end; source names them in error messages.
  void LoadFromStream(TMemoryStream& stream, const std::string& source = "stream");
  void SaveToFile(const std::string& path) const override;
  std::string SaveToData() const;
  // Copies another PNG picture, or a bitmap (opaque); nullptr empties the picture.
  void Assign(const TPersistent* source) override;
  void Draw(TCanvas& canvas, const TRect& rect) const override;
  // 0xAARRGGBB pixel, 0 outside.
  uint32_t PixelARGB(int x, int y) const;

 protected:
  // Into a bitmap: 32-bit pixels with the alpha kept.
  void AssignTo(TPersistent* dest) const override;

 private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<uint32_t> FPixels;
};
using TPNGObject = TPngImage;

}  // namespace platform
