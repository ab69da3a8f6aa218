// Image store with per-image masks and its two drawing modes.
#include "ui/drawing/ImageList.h"

#include <string>

namespace platform {

// Keeps each image as two arrays of FWidth x FHeight entries, row by row: opaque 32-bit pixels and
// a mask byte that is 1 where transparent. FromBitmap cuts one cell out of a bitmap and builds
// both arrays; adding and replacing go through it. Drawing reads the arrays and writes to the
// device context pixel by pixel. Images are addressed by their position, so deleting one moves the
// later ones down by an index.
TImageList::TImageList(int width, int height) : FWidth(width), FHeight(height) {}

TImageList::TImage TImageList::FromBitmap(const TBitmap& image, int cellX, TColor maskColor, bool useColor,
                                          const TBitmap* mask) const {
  TImage img;
  // Starts black and fully masked, so the part of the cell that a smaller image does not reach
  // stays transparent.
  img.Pixels.assign(static_cast<size_t>(FWidth) * FHeight, 0xFF000000u);
  img.Mask.assign(img.Pixels.size(), 1);
  const uint32_t key =
      ColorToPixel(ColorToRGB(maskColor == clDefault ? image.TransparentColor() : maskColor)) & 0xFFFFFFu;
  for (int y = 0; y < FHeight && y < image.Height(); ++y) {
    for (int x = 0; x < FWidth && cellX + x < image.Width(); ++x) {
      uint32_t px = image.RawPixel(cellX + x, y) | 0xFF000000u;
      bool masked = useColor ? (px & 0xFFFFFFu) == key
                             : (mask && x < mask->Width() && y < mask->Height() &&
                                (mask->RawPixel(x + cellX, y) & 0xFFFFFFu) == 0xFFFFFFu);
      size_t k = static_cast<size_t>(y) * FWidth + x;
      img.Mask[k] = masked;
      // Only masking by colour blacks out the pixel; with a mask bitmap the colour is kept under
      // the mask and shows up when drawn with ILD_IMAGE.
      img.Pixels[k] = masked && useColor ? 0xFF000000u : px;
    }
  }
  return img;
}

int TImageList::Add(const TBitmap* image, const TBitmap* mask) {
  const int first = Count();
  if (!image || image->Empty()) {
    TImage blank;
    blank.Pixels.assign(static_cast<size_t>(FWidth) * FHeight, 0xFF000000u);
    blank.Mask.assign(blank.Pixels.size(), 0);
    FImages.push_back(std::move(blank));
    return first;
  }
  // Whole cells only, but at least one: with a list width of 16, an image 40 wide gives 2 cells
  // and drops the last 8 columns, and one 10 wide gives 1 cell.
  const int cells = std::max(1, image->Width() / std::max(1, FWidth));
  for (int c = 0; c < cells; ++c) FImages.push_back(FromBitmap(*image, c * FWidth, clNone, false, mask));
  return first;
}

int TImageList::AddMasked(const TBitmap& image, TColor maskColor) {
  const int first = Count();
  const int cells = std::max(1, image.Width() / std::max(1, FWidth));
  for (int c = 0; c < cells; ++c) FImages.push_back(FromBitmap(image, c * FWidth, maskColor, true, nullptr));
  return first;
}

// The reference stays valid only until FImages changes. ReplaceMasked and Delete call this just
// for its index check, before they touch the vector.
const TImageList::TImage& TImageList::At(int index) const {
  if (index < 0 || index >= Count()) throw EListError("Invalid ImageList Index (" + std::to_string(index) + ")");
  return FImages[static_cast<size_t>(index)];
}

void TImageList::ReplaceMasked(int index, const TBitmap& image, TColor maskColor) {
  At(index);
  // Takes the first cell only, however wide the image is.
  FImages[static_cast<size_t>(index)] = FromBitmap(image, 0, maskColor, true, nullptr);
}

void TImageList::Delete(int index) {
  At(index);
  FImages.erase(FImages.begin() + index);
}

// x and y must lie inside the image size; only index is checked.
TColor TImageList::ImagePixel(int index, int x, int y) const {
  return PixelToColor(At(index).Pixels[static_cast<size_t>(y) * FWidth + x]);
}

bool TImageList::Masked(int index, int x, int y) const { return At(index).Mask[static_cast<size_t>(y) * FWidth + x]; }

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) {
  HDC dc = canvas.Handle();
  if (enabled) {
    ImageList_DrawEx(this, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL);
    return;
  }
  // Here a bad index raises EListError, whereas the enabled path above ignores the false that
  // ImageList_DrawEx returns.
  const TImage& img = At(index);
  // The highlight goes first, one pixel down and right, so the shadow silhouette covers it where
  // the two overlap.
  for (const auto& [offset, color] : {std::pair{1, clBtnHighlight}, std::pair{0, clBtnShadow}}) {
    for (int j = 0; j < FHeight; ++j) {
      for (int i = 0; i < FWidth; ++i) {
        size_t k = static_cast<size_t>(j) * FWidth + i;
        uint32_t px = img.Pixels[k];
        // Weighted brightness from 0 to 255. Grey 0x808080 gives 128 and is drawn; 0xC0C0C0 gives
        // 192 and is left out.
        int lum = (((px >> 16) & 0xFF) * 30 + ((px >> 8) & 0xFF) * 59 + (px & 0xFF) * 11) / 100;
        if (!img.Mask[k] && lum < 192)
          dc->SetPixel(x + i + offset, y + j + offset, static_cast<COLORREF>(ColorToRGB(color)));
      }
    }
  }
  if (canvas.OnChange) canvas.OnChange(&canvas);
}

bool ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF bk, COLORREF,
                      uint32_t flags) {
  if (!list || !dc || index < 0 || index >= list->Count()) return false;
  const TImageList::TImage& img = list->FImages[static_cast<size_t>(index)];
  // A size above the image's is cut to it, and zero or less means the whole image.
  const int w = dx > 0 ? std::min(dx, list->FWidth) : list->FWidth;
  const int h = dy > 0 ? std::min(dy, list->FHeight) : list->FHeight;
  // Resolve the default first, because the list's own colour may in turn mean no background.
  if (bk == CLR_DEFAULT) bk = list->BkColor == clNone ? CLR_NONE : static_cast<COLORREF>(ColorToRGB(list->BkColor));
  const bool noBk = bk == CLR_NONE || bk == static_cast<COLORREF>(clNone) || (flags & ILD_TRANSPARENT);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // Rows are FWidth apart even when only a part w wide is drawn.
      size_t k = static_cast<size_t>(j) * list->FWidth + i;
      bool masked = img.Mask[k];
      if (flags & ILD_MASK) {
        dc->SetPixel(x + i, y + j, masked ? 0xFFFFFF : 0x000000);
      } else if (flags & ILD_IMAGE) {
        dc->SetPixel(x + i, y + j, static_cast<COLORREF>(PixelToColor(img.Pixels[k])));
      } else if (!masked) {
        dc->SetPixel(x + i, y + j, static_cast<COLORREF>(PixelToColor(img.Pixels[k])));
      } else if (!noBk) {
        dc->SetPixel(x + i, y + j, bk & 0xFFFFFFu);
      }
    }
  }
  return true;
}

}  // namespace platform
