// TPngImage (also named TPNGObject): a PNG picture with alpha. Loads from a file or from bytes, copies
// another picture, reports its size and emptiness, and draws with alpha at its own size from the
// top-left corner of the rectangle it is given (clipped to that rectangle).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/drawing/PixelGraphic.h"

namespace platform {

class TPngImage : public TPixelGraphic {
 public:
  // source names the bytes in error messages.
  void LoadFromData(std::string_view bytes, const std::string& source) override;
  void SaveToFile(const std::string& path) const override;
  std::string SaveToData() const;
  // Copies another PNG picture, or a bitmap (opaque unless 32-bit); nullptr empties the picture.
  void Assign(const TPersistent* source) override;
  void Draw(TCanvas& canvas, const TRect& rect) const override;
  // 0xAARRGGBB pixel, 0 outside.
  uint32_t PixelARGB(int x, int y) const;

 protected:
  // Into a bitmap: 32-bit pixels with the alpha kept.
  void AssignTo(TPersistent* dest) const override;
};
using TPNGObject = TPngImage;

}  // namespace platform
