// TDAKGlyphList: an image list of one image size whose slots are reused: a deleted slot is only marked
// free, and the next image added takes the lowest free slot.
#pragma once

#include "platform/containers/Bits.h"
#include "ui/drawing/Bitmap.h"
#include "ui/drawing/ImageList.h"

namespace controls {

class TDAKGlyphList : public platform::TImageList {
 public:
  TDAKGlyphList(int width, int height);

  // The lowest free slot, marked used; a new empty image is appended when every slot is in use.
  int AllocateIndex();
  // Stores the image, masked where it has maskColor (clDefault: its own transparent colour), in a slot.
  int AddMasked(const platform::TBitmap& image, platform::TColor maskColor);
  // Frees the slot when it is in use; otherwise nothing.
  void Delete(int index);

  const platform::TBits& Used() const { return FUsed; }
  // Live images; the cache frees a list handed back with none.
  int UsedCount() const { return FUsedCount; }

 private:
  platform::TBits FUsed;
  int FUsedCount = 0;
};

}  // namespace controls
