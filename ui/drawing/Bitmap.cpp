// TBitmap: pixel storage, format reduction, transparency, copying, files and resources.
#include "ui/drawing/Bitmap.h"

#include <algorithm>
#include <limits>

#include "platform/io/HostFiles.h"
#include "platform/resources/Resources.h"
#include "ui/drawing/Canvas.h"
#include "ui/drawing/Gdi.h"
#include "ui/drawing/PngCodec.h"

namespace platform {
namespace {

// Holds a raster as one row-by-row vector of 32-bit words and applies the pixel format by changing
// the colours stored there. Quantize is the shared reduction: SetPixel, the fill of a resize and
// the change to 4 bits go through it, while the change to 1 bit has a stricter rule of its own.
// Assign and the loaders replace size, pixels and format first and call Changed last, when the
// fields agree again. The canvas is created on first use and reports its drawing back through
// CanvasChanged.
int Distance(TColor a, TColor b) {
  int dr = GetRValue(static_cast<uint32_t>(a)) - GetRValue(static_cast<uint32_t>(b));
  int dg = GetGValue(static_cast<uint32_t>(a)) - GetGValue(static_cast<uint32_t>(b));
  int db = GetBValue(static_cast<uint32_t>(a)) - GetBValue(static_cast<uint32_t>(b));
  return dr * dr + dg * dg + db * db;
}

}  // namespace

const std::vector<TColor>& StandardPalette16() {
  static const std::vector<TColor> palette = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                              clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                                              clBlue,  clFuchsia, clAqua,   clWhite};
  return palette;
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::~TBitmap() = default;

TCanvas& TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TCanvas>();
    FCanvas->BindBitmap(this);
    // The callback keeps a bare this; that holds because the bitmap owns the canvas and so
    // outlives it.
    FCanvas->OnChange = [this](TObject*) { CanvasChanged(); };
  }
  FDormant = false;
  return *FCanvas;
}

void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight) return;
  // The fill is quantized too, so that new pixels already fit the current format.
  const uint32_t fill = Quantize(ColorToPixel(FCanvas ? ColorToRGB(FCanvas->Brush().Color()) : clWhite));
  std::vector<uint32_t> bits(static_cast<size_t>(width) * height, fill);
  // The row length changes, so pixels move: growing from 2x2 to 3x2 takes pixel (1,1) from index 3
  // to index 4. FWidth must keep its old value until this copy is done.
  for (int y = 0; y < std::min(height, FHeight); ++y)
    for (int x = 0; x < std::min(width, FWidth); ++x)
      bits[static_cast<size_t>(y) * width + x] = FBits[static_cast<size_t>(y) * FWidth + x];
  FBits = std::move(bits);
  FWidth = width;
  FHeight = height;
  Changed();
}

uint32_t TBitmap::Quantize(uint32_t px) const {
  switch (FPixelFormat) {
    case pf1bit: {
      int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
      // The weights add up to 100, so the threshold is a brightness of 128: grey 128 gives 12800
      // and turns white, grey 127 gives 12700 and turns black.
      return (r * 30 + g * 59 + b * 11) >= 12800 ? 0xFFFFFFFFu : 0xFF000000u;
    }
    case pf4bit: {
      const std::vector<TColor>& pal = FPalette.empty() ? StandardPalette16() : FPalette;
      TColor c = PixelToColor(px), best = pal[0];
      // The strict comparison keeps the earlier palette entry when two are equally near.
      for (TColor p : pal)
        if (Distance(p, c) < Distance(best, c)) best = p;
      return ColorToPixel(best);
    }
    case pf24bit:
      return px | 0xFF000000u;
    default:
      return px;
  }
}

void TBitmap::SetPixelFormat(TPixelFormat value) {
  if (value == FPixelFormat) return;
  if (value == pf1bit) {
    // Unlike Quantize, only pure white stays white here: existing silver (192,192,192) turns
    // black, whereas silver drawn later has brightness 19200 / 100 and turns white.
    for (uint32_t& px : FBits) px = (px & 0xFFFFFFu) == 0xFFFFFFu ? 0xFFFFFFFFu : 0xFF000000u;
    FPalette = {clBlack, clWhite};
  } else if (value == pf4bit) {
    if (FPalette.size() != 16) FPalette = StandardPalette16();
    // Quantize switches on FPixelFormat, so the new format has to be in place before the loop;
    // under the old one the pixels would not be matched to the palette.
    FPixelFormat = value;
    for (uint32_t& px : FBits) px = Quantize(px);
  } else {
    FPalette.clear();
  }
  FPixelFormat = value;
  Changed();
}

// Pixels already stored keep their colours; the new palette only affects what Quantize reduces
// from now on.
void TBitmap::SetPalette(std::vector<TColor> palette) {
  FPalette = std::move(palette);
  Changed();
}

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return clNone;
  return PixelToColor(RawPixel(x, y));
}

void TBitmap::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
  SetRawPixel(x, y, Quantize(ColorToPixel(ColorToRGB(color))));
}

uint8_t* TBitmap::ScanLine(int y) {
  if (y < 0 || y >= FHeight) return nullptr;
  // The caller may write through the pointer, so this counts as use. The pointer is good only
  // until FBits is replaced, as by SetSize, Assign or a load.
  FDormant = false;
  return reinterpret_cast<uint8_t*>(FBits.data() + static_cast<size_t>(y) * FWidth);
}

TColor TBitmap::TransparentColor() const {
  // Fixed mode with clDefault stored, as happens when an empty bitmap is switched to fixed, falls
  // through to the automatic rule.
  if (FTransparentMode == tmFixed && FTransparentColor != clDefault) return ColorToRGB(FTransparentColor);
  if (FWidth == 0 || FHeight == 0) return clDefault;
  return Pixel(0, FHeight - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
  if (color == FTransparentColor) return;
  FTransparentColor = color;
  FTransparentMode = color == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
  if (mode == FTransparentMode) return;
  // Switching to fixed freezes the colour that automatic mode gives at this moment, so it must be
  // read before FTransparentMode changes.
  if (mode == tmAuto)
    FTransparentColor = clDefault;
  else
    FTransparentColor = TransparentColor();
  FTransparentMode = mode;
  Changed();
}

void TBitmap::Dormant() { FDormant = true; }

void TBitmap::Assign(const TPersistent* source) {
  if (!source) {
    FWidth = FHeight = 0;
    FBits.clear();
    FPalette.clear();
    FPixelFormat = pfDevice;
    Changed();
    return;
  }
  if (auto b = dynamic_cast<const TBitmap*>(source)) {
    // Assigning a bitmap to itself changes nothing and raises no notification.
    if (b == this) return;
    FWidth = b->FWidth;
    FHeight = b->FHeight;
    FBits = b->FBits;
    FPixelFormat = b->FPixelFormat;
    FHandleType = b->FHandleType;
    FPalette = b->FPalette;
    FTransparentColor = b->FTransparentColor;
    FTransparentMode = b->FTransparentMode;
    FTransparent = b->FTransparent;
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

void TBitmap::LoadFromResourceName(const std::string& name) {
  auto data = LoadResourceData(RT_BITMAP, name);
  TDecodedImage img =
      DecodePng(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), "resource " + name);
  FWidth = img.Width;
  FHeight = img.Height;
  FBits = std::move(img.Pixels);
  for (uint32_t& px : FBits) px |= 0xFF000000u;
  // A palette of only black and white selects 1 bit and is put in the order black, white. Two
  // other colours, say red and white, select 4 bits with a two-entry palette.
  if (!img.Palette.empty() && img.Palette.size() <= 2 && img.Palette.size() > 0 &&
      std::all_of(img.Palette.begin(), img.Palette.end(), [](TColor c) { return c == clBlack || c == clWhite; })) {
    FPixelFormat = pf1bit;
    FPalette = {clBlack, clWhite};
  } else if (!img.Palette.empty() && img.Palette.size() <= 16) {
    FPixelFormat = pf4bit;
    FPalette = img.Palette;
  } else {
    FPixelFormat = pf24bit;
    FPalette.clear();
  }
  Changed();
}

void TBitmap::LoadFromFile(const std::string& path) {
  TDecodedImage img = DecodePng(ReadHostFile(path), path);
  FWidth = img.Width;
  FHeight = img.Height;
  FBits = std::move(img.Pixels);
  FPixelFormat = img.HasAlpha ? pf32bit : pf24bit;
  FPalette.clear();
  Changed();
}

void TBitmap::SaveToFile(const std::string& path) const {
  WriteHostFile(path, EncodePng(FWidth, FHeight, FBits, FPixelFormat == pf32bit));
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
  HDC dc = canvas.Handle();
  if (!dc || Empty() || IsRectEmpty(rect)) return;
  // The key is compared without its alpha byte, so alpha never decides whether a pixel is left
  // out.
  const uint32_t key = ColorToPixel(TransparentColor()) & 0xFFFFFFu;
  for (int j = 0; j < rect.Height(); ++j) {
    // Nearest-pixel scaling: 4 source rows on 8 target rows are read as 0,0,1,1,2,2,3,3. The
    // product is formed in 64 bits so that large sizes do not overflow.
    int sy = static_cast<int>(static_cast<long long>(j) * FHeight / rect.Height());
    for (int i = 0; i < rect.Width(); ++i) {
      int sx = static_cast<int>(static_cast<long long>(i) * FWidth / rect.Width());
      uint32_t px = RawPixel(sx, sy);
      if (FTransparent && (px & 0xFFFFFFu) == key) continue;
      // Device pixels ignore the context's offset, so it is added here; alpha is forced to opaque,
      // so nothing is blended.
      dc->SetDevicePixel(rect.Left + i + dc->Offset.X, rect.Top + j + dc->Offset.Y, px | 0xFF000000u);
    }
  }
}

void TBitmap::CanvasChanged() {
  FDormant = false;
  Changed();
}

void TBitmap::Changed() { TGraphic::Changed(); }

}  // namespace platform
