// PNG decoding and encoding through libpng's simplified interface.
#include "ui/drawing/PngCodec.h"

#include <png.h>

#include <cstring>

#include "platform/Exception.h"

namespace platform {

// PNG bytes become 32-bit pixels, and pixels become PNG bytes, through libpng's png_image
// structure. Decoding reads the header, checks the size, then asks for one fixed pixel layout
// whatever the file uses. Encoding runs the writer twice, first to measure and then to fill the
// buffer. Failures leave as exceptions carrying libpng's message where there is one.
TDecodedImage DecodePng(std::string_view bytes, const std::string& source) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  // libpng requires a zeroed structure with the version set before any other call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw EInputError(source, 0, std::string("not a PNG picture: ") + image.message);
  TDecodedImage out;
  // The file's own format must be read here, because the requested output format overwrites it
  // below.
  out.HasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  const bool paletted = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  // Hostile sizes are refused before any allocation.
  if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
    // The header read left libpng state behind that only finishing the read would release, so
    // leaving early must free it.
    png_image_free(&image);
    throw EInputError(source, 0, "PNG picture size out of range");
  }
  out.Width = static_cast<int>(image.width);
  out.Height = static_cast<int>(image.height);
  // Bytes in the order B, G, R, A read as 0xAARRGGBB in a little-endian 32-bit word.
  image.format = PNG_FORMAT_BGRA;
  out.Pixels.resize(static_cast<size_t>(out.Width) * out.Height);
  if (!png_image_finish_read(&image, nullptr, out.Pixels.data(), 0, nullptr)) {
    std::string msg = image.message;
    png_image_free(&image);
    throw EInputError(source, 0, "damaged PNG picture: " + msg);
  }
  if (paletted) {
    // The palette is gathered from the decoded pixels: distinct colours in order of first
    // appearance, with alpha ignored. Entries that no pixel uses do not appear.
    for (uint32_t px : out.Pixels) {
      TColor c = RGB(static_cast<uint8_t>(px >> 16), static_cast<uint8_t>(px >> 8), static_cast<uint8_t>(px));
      bool seen = false;
      for (TColor p : out.Palette) seen = seen || p == c;
      if (!seen) out.Palette.push_back(c);
      if (out.Palette.size() > 256) break;
    }
  }
  return out;
}

std::string EncodePng(int width, int height, const std::vector<uint32_t>& pixels, bool withAlpha) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = withAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  std::vector<uint8_t> rows;
  const void* data = pixels.data();
  if (!withAlpha) {
    rows.reserve(pixels.size() * 3);
    // Three bytes per pixel, lowest first to match BGR: 0xFF102030 gives 0x30, 0x20, 0x10.
    for (uint32_t px : pixels) {
      rows.push_back(static_cast<uint8_t>(px));
      rows.push_back(static_cast<uint8_t>(px >> 8));
      rows.push_back(static_cast<uint8_t>(px >> 16));
    }
    data = rows.data();
  }
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the row stride of 0 means rows without
  // gaps.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, data, 0, nullptr))
    throw Exception(std::string("PNG encoding failed: ") + image.message);
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, data, 0, nullptr))
    throw Exception(std::string("PNG encoding failed: ") + image.message);
  // The second call sets size to the bytes really written.
  out.resize(size);
  return out;
}

}  // namespace platform
