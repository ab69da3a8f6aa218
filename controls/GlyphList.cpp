// Slot bookkeeping of the shared glyph image lists.
#include "controls/GlyphList.h"

namespace controls {

// Reuses image slots by keeping a used bit for each one; deleting clears the bit and leaves the
// old picture until AddMasked overwrites it.
TDAKGlyphList::TDAKGlyphList(int width, int height) : TImageList(width, height) {}

int TDAKGlyphList::AllocateIndex() {
  // With slots 0 and 2 of three in use this gives 1; with all three in use it gives 3 and the list
  // grows.
  int index = FUsed.OpenBit();
  if (index >= FUsed.Size()) {
    index = TImageList::Add(nullptr, nullptr);
    FUsed.SetSize(index + 1);
  }
  FUsed.SetBits(index, true);
  return index;
}

int TDAKGlyphList::AddMasked(const platform::TBitmap& image, platform::TColor maskColor) {
  const int index = AllocateIndex();
  ReplaceMasked(index, image, maskColor);
  ++FUsedCount;
  return index;
}

void TDAKGlyphList::Delete(int index) {
  // This check keeps a repeated delete from lowering the live count twice.
  if (!FUsed.Bits(index)) return;
  --FUsedCount;
  FUsed.SetBits(index, false);
}

}  // namespace controls
