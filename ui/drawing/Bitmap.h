// TBitmap: a raster in memory that a canvas draws on. Pixels are kept 32 bits each, in memory order blue,
// green, red, alpha, for every pixel format; the format decides how drawn colours are reduced (1-bit: black or
// white, 4-bit: the nearest palette entry) and what the palette holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/base/Colors.h"
#include "ui/drawing/Graphic.h"

namespace platform {

class TCanvas;

enum TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode : uint8_t { tmAuto, tmFixed };
enum TBitmapHandleType : uint8_t { bmDIB, bmDDB };

// Pixel words are 0xAARRGGBB (memory order B, G, R, A); colours are 0x00BBGGRR.
constexpr uint32_t ColorToPixel(TColor rgb) {
  return 0xFF000000u | (static_cast<uint32_t>(GetRValue(static_cast<uint32_t>(rgb))) << 16) |
         (static_cast<uint32_t>(GetGValue(static_cast<uint32_t>(rgb))) << 8) | GetBValue(static_cast<uint32_t>(rgb));
}
constexpr TColor PixelToColor(uint32_t px) {
  return RGB(static_cast<uint8_t>(px >> 16), static_cast<uint8_t>(px >> 8), static_cast<uint8_t>(px));
}

// The sixteen colours of the standard 4-bit palette, in palette order.
const std::vector<TColor>& StandardPalette16();

class TBitmap : public TGraphic {
 public:
  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap() override;

  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  void SetWidth(int value) { SetSize(value, FHeight); }
  void SetHeight(int value) { SetSize(FWidth, value); }
  // Keeps the pixels that stay inside; new pixels take the canvas brush colour (white by default).
  void SetSize(int width, int height);

  TPixelFormat PixelFormat() const { return FPixelFormat; }
  // Reduces the pixels to the new format: pf1bit keeps white as white and makes every other colour black
  // (as a colour-to-monochrome transfer does), pf4bit maps to the nearest palette colour (the standard
  // palette unless one of up to 16 colours is set), 24 and 32 bits keep the colours.
  void SetPixelFormat(TPixelFormat value);
  bool Monochrome() const { return FPixelFormat == pf1bit; }
  void SetMonochrome(bool value) { SetPixelFormat(value ? pf1bit : pfDevice); }
  TBitmapHandleType HandleType() const { return FHandleType; }
  void SetHandleType(TBitmapHandleType value) { FHandleType = value; }

  // The palette of a 1- or 4-bit bitmap (empty for the others); copying it to another bitmap is
  // SetPalette(other.Palette()).
  const std::vector<TColor>& Palette() const { return FPalette; }
  void SetPalette(std::vector<TColor> palette);

  // The canvas bound to this bitmap; drawing on it raises OnChange.
  TCanvas& Canvas();

  // Direct pixel access (no change notification). Outside the bitmap Pixel gives clNone and SetPixel
  // does nothing.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);
  uint32_t RawPixel(int x, int y) const { return FBits[static_cast<size_t>(y) * FWidth + x]; }
  void SetRawPixel(int x, int y, uint32_t px) { FBits[static_cast<size_t>(y) * FWidth + x] = px; }
  // Row y of pixels, 4 bytes per pixel in the order blue, green, red, alpha; nullptr outside.
  uint8_t* ScanLine(int y);
  const std::vector<uint32_t>& Bits() const { return FBits; }
  // The colour a drawn colour becomes on this bitmap (reduced to its format).
  uint32_t Quantize(uint32_t px) const;

  // Automatic mode: the colour of the bottom-left pixel (clDefault for an empty bitmap); fixed mode: the
  // colour set. Setting a colour switches to fixed mode, setting clDefault back to automatic.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor color);
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode mode);

  // Releases device resources; the pixels stay. Dormant() stays true until the canvas is next used.
  void Dormant();
  bool IsDormant() const { return FDormant; }

  // Copies size, pixels, format, palette and transparency of another bitmap; nullptr empties this one.
  // PNG and JPEG pictures assign themselves to a bitmap through their AssignTo.
  void Assign(const TPersistent* source) override;
  // Replaces the content with the bitmap resource of that name; raises EResNotFound when there is none.
  void LoadFromResourceName(const std::string& name);
  // Files are PNG, whatever their extension.
  void LoadFromFile(const std::string& path) override;
  void SaveToFile(const std::string& path) const override;
  // Stretches to rect; with Transparent set, pixels of the transparent colour are left out.
  void Draw(TCanvas& canvas, const TRect& rect) const override;

  // Called by the canvas after it drew on the bitmap.
  void CanvasChanged();
  void Changed() override;

 private:
  friend class TDeviceContext;
  int FWidth = 0;
  int FHeight = 0;
  std::vector<uint32_t> FBits;
  TPixelFormat FPixelFormat = pfDevice;
  TBitmapHandleType FHandleType = bmDIB;
  std::vector<TColor> FPalette;
  TColor FTransparentColor = clDefault;
  TTransparentMode FTransparentMode = tmAuto;
  bool FDormant = false;
  std::unique_ptr<TCanvas> FCanvas;
};

}  // namespace platform
