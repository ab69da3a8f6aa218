// Decoded pictures: loading entry points and the pixel copies to and from bitmaps.
#include "ui/drawing/PixelGraphic.h"

#include <algorithm>

#include "platform/io/HostFiles.h"
#include "platform/io/MemoryStream.h"

namespace platform {

// Files and streams are both reduced to a run of bytes for the subclass's LoadFromData, which
// decodes them. Pixels from a bitmap or another picture are stored through SetPixels, which
// replaces size and pixels together before it notifies.
void TPixelGraphic::LoadFromFile(const std::string& path) { LoadFromData(ReadHostFile(path), path); }

void TPixelGraphic::LoadFromStream(TMemoryStream& stream, const std::string& source) {
  const std::string& bytes = stream.Bytes();
  // Limited to the size, since substr throws when the start lies past the end.
  const size_t from = static_cast<size_t>(std::min<int64_t>(stream.Position(), stream.Size()));
  LoadFromData(std::string_view(bytes).substr(from), source);
  // Reached only after a successful load, which uses up the stream; when decoding throws, the
  // position is not moved.
  stream.Seek(0, TSeekOrigin::End);
}

void TPixelGraphic::SetPixels(int width, int height, std::vector<uint32_t> pixels) {
  FWidth = width;
  FHeight = height;
  FPixels = std::move(pixels);
  Changed();
}

void TPixelGraphic::AssignBitmap(const TBitmap& bitmap, bool keepAlpha) {
  // A copy, so forcing alpha below leaves the source bitmap as it was.
  std::vector<uint32_t> pixels = bitmap.Bits();
  if (!keepAlpha)
    for (uint32_t& px : pixels) px |= 0xFF000000u;
  SetPixels(bitmap.Width(), bitmap.Height(), std::move(pixels));
}

bool TPixelGraphic::AssignPixelsTo(TPersistent* dest, TPixelFormat format) const {
  auto b = dynamic_cast<TBitmap*>(dest);
  if (!b) return false;
  // Format and size are set before the raw pixels are written, and Changed follows the last one.
  b->SetPixelFormat(format);
  b->SetSize(FWidth, FHeight);
  for (int y = 0; y < FHeight; ++y)
    for (int x = 0; x < FWidth; ++x) b->SetRawPixel(x, y, FPixels[static_cast<size_t>(y) * FWidth + x]);
  b->Changed();
  return true;
}

}  // namespace platform
