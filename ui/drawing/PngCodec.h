// PNG bytes to pixels and back (libpng), shared by TBitmap, TPngImage and snapshots.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/base/Colors.h"

namespace platform {

struct TDecodedImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;  // 0xAARRGGBB, row by row
  bool HasAlpha = false;         // the file carried transparency
  std::vector<TColor> Palette;   // the file's palette when it had one
};

// Raises EInputError naming source when the bytes are not a PNG picture.
TDecodedImage DecodePng(std::string_view bytes, const std::string& source);
// Encodes with an alpha channel when withAlpha, else as 24-bit RGB.
std::string EncodePng(int width, int height, const std::vector<uint32_t>& pixels, bool withAlpha);

}  // namespace platform
