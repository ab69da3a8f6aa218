// TJPEGImage: a JPEG picture decoded with libjpeg-turbo (and encoded, for round trips and tests).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/drawing/PixelGraphic.h"

namespace platform {

class TJPEGImage : public TPixelGraphic {
 public:
  // Raises EInputError naming source when the bytes are not a JPEG picture.
  void LoadFromData(std::string_view bytes, const std::string& source) override;
  void LoadFromData(std::span<const uint8_t> bytes, const std::string& source) {
    LoadFromData(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), source);
  }
  void SaveToFile(const std::string& path) const override;
  std::string SaveToData(int quality = 90) const;
  // Copies another JPEG picture or a bitmap; nullptr empties the picture.
  void Assign(const TPersistent* source) override;
  // Stretched to rect.
  void Draw(TCanvas& canvas, const TRect& rect) const override;

 protected:
  // Into a bitmap: 24-bit pixels.
  void AssignTo(TPersistent* dest) const override;
};

}  // namespace platform
