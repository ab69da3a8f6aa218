// PNG picture: decoding through the shared codec and alpha drawing.
#include "ui/drawing/PngImage.h"

#include "platform/io/HostFiles.h"
#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"
#include "ui/drawing/PngCodec.h"

namespace platform {

// A PNG picture is decoded completely before its pixels replace the old ones, so a failed load
// keeps the previous picture. Saving always encodes with alpha, and copying to or from 32-bit
// bitmaps keeps it as well. Drawing blends pixel by pixel without scaling.
void TPngImage::LoadFromData(std::string_view bytes, const std::string& source) {
  TDecodedImage img = DecodePng(bytes, source);
  SetPixels(img.Width, img.Height, std::move(img.Pixels));
}

void TPngImage::SaveToFile(const std::string& path) const { WriteHostFile(path, SaveToData()); }

std::string TPngImage::SaveToData() const { return EncodePng(FWidth, FHeight, FPixels, true); }

void TPngImage::Assign(const TPersistent* source) {
  // The true lets a 32-bit bitmap keep its alpha; sources of an unsupported class go to the base
  // class.
  if (!AssignPixels<TPngImage>(source, true)) TGraphic::Assign(source);
}

void TPngImage::AssignTo(TPersistent* dest) const {
  if (!AssignPixelsTo(dest, pf32bit)) TGraphic::AssignTo(dest);
}

uint32_t TPngImage::PixelARGB(int x, int y) const {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
  return FPixels[static_cast<size_t>(y) * FWidth + x];
}

void TPngImage::Draw(TCanvas& canvas, const TRect& rect) const {
  HDC dc = canvas.Handle();
  if (!dc || Empty()) return;
  // Whichever ends first, picture or rectangle, stops the loop: 10 columns in a rectangle 6 wide
  // draw columns 0 to 5.
  for (int y = 0; y < FHeight && rect.Top + y < rect.Bottom; ++y) {
    for (int x = 0; x < FWidth && rect.Left + x < rect.Right; ++x) {
      // The offset turns canvas coordinates into device coordinates.
      dc->BlendDevicePixel(rect.Left + x + dc->Offset.X, rect.Top + y + dc->Offset.Y,
                           FPixels[static_cast<size_t>(y) * FWidth + x]);
    }
  }
}

}  // namespace platform
