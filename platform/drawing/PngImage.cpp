// PNG picture: decoding through the shared codec and alpha drawing.
#include "platform/drawing/PngImage.h"

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"
#include "platform/drawing/PngCodec.h"
#include "platform/io/HostFiles.h"
#include "platform/io/MemoryStream.h"

#include <algorithm>

namespace platform {

void TPngImage::LoadFromFile(const std::string& path) { LoadFromData(ReadHostFile(path), path); }

void TPngImage::LoadFromData(std::string_view bytes, const std::string& source) {
  TDecodedImage img = DecodePng(bytes, source);
  FWidth = img.Width;
  FHeight = img.Height;
  FPixels = std::move(img.Pixels);
  Changed();
}

void TPngImage::SaveToFile(const std::string& path) const { WriteHostFile(path, SaveToData()); }

std::string TPngImage::SaveToData() const { return EncodePng(FWidth, FHeight, FPixels, true); }

void TPngImage::Assign(const TPersistent* source) {
  if (!source) {
    FWidth = FHeight = 0;
    FPixels.clear();
    Changed();
    return;
  }
  if (auto p = dynamic_cast<const TPngImage*>(source)) {
    if (p == this) return;
    FWidth = p->FWidth;
    FHeight = p->FHeight;
    FPixels = p->FPixels;
    Changed();
    return;
  }
  if (auto b = dynamic_cast<const TBitmap*>(source)) {
    FWidth = b->Width();
    FHeight = b->Height();
    FPixels = b->Bits();
    if (b->PixelFormat() != pf32bit)
      for (uint32_t& px : FPixels) px |= 0xFF000000u;
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

void TPngImage::AssignTo(TPersistent* dest) const {
  if (auto b = dynamic_cast<TBitmap*>(dest)) {
    b->SetPixelFormat(pf32bit);
    b->SetSize(FWidth, FHeight);
    for (int y = 0; y < FHeight; ++y)
      for (int x = 0; x < FWidth; ++x) b->SetRawPixel(x, y, FPixels[static_cast<size_t>(y) * FWidth + x]);
    b->Changed();
    return;
  }
  TGraphic::AssignTo(dest);
}

uint32_t TPngImage::PixelARGB(int x, int y) const {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
  return FPixels[static_cast<size_t>(y) * FWidth + x];
}

void TPngImage::Draw(TCanvas& canvas, const TRect& rect) const {
  HDC dc = canvas.Handle();
  if (!dc || Empty()) return;
  for (int y = 0; y < FHeight && rect.Top + y < rect.Bottom; ++y) {
    for (int x = 0; x < FWidth && rect.Left + x < rect.Right; ++x) {
      dc->BlendDevicePixel(rect.Left + x + dc->Offset.X, rect.Top + y + dc->Offset.Y,
                           FPixels[static_cast<size_t>(y) * FWidth + x]);
    }
  }
}

void TPngImage::LoadFromStream(TMemoryStream& stream, const std::string& source) {
  const std::string& bytes = stream.Bytes();
  const size_t from = static_cast<size_t>(std::min<int64_t>(stream.Position(), stream.Size()));
  LoadFromData(std::string_view(bytes).substr(from), source);
  stream.Seek(0, TSeekOrigin::End);
}

}  // namespace platform
