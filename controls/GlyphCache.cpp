// Finding, adding and freeing pooled glyph lists.
#include "controls/GlyphCache.h"

#include <algorithm>

namespace controls {

// Shares glyph lists by image size. GetList hands out a plain pointer while the pool keeps
// ownership, and ReturnList destroys the list once it has no live image, so callers must not use
// the pointer afterwards.
TDAKGlyphList* TDAKGlyphCache::GetList(int width, int height) {
  for (auto it = FGlyphLists.rbegin(); it != FGlyphLists.rend(); ++it)
    if ((*it)->Width() == width && (*it)->Height() == height) return it->get();
  FGlyphLists.push_back(std::make_unique<TDAKGlyphList>(width, height));
  return FGlyphLists.back().get();
}

void TDAKGlyphCache::ReturnList(TDAKGlyphList* list) {
  if (!list || list->UsedCount() != 0) return;
  std::erase_if(FGlyphLists, [list](const std::unique_ptr<TDAKGlyphList>& p) { return p.get() == list; });
}

}  // namespace controls
