// TDAKGlyphCache: the pool of glyph image lists, one per image size, that every button glyph of a unit
// draws its state images from.
#pragma once

#include <memory>
#include <vector>

#include "controls/GlyphList.h"
#include "platform/com/Object.h"

namespace controls {

class TDAKGlyphCache : public platform::TObject {
 public:
  // The newest list of that image size, or a new one added to the pool.
  TDAKGlyphList* GetList(int width, int height);
  // Frees the list when it holds no live image; a list still in use (or none) is left alone.
  void ReturnList(TDAKGlyphList* list);
  bool Empty() const { return FGlyphLists.empty(); }
  int Count() const { return static_cast<int>(FGlyphLists.size()); }

 private:
  std::vector<std::unique_ptr<TDAKGlyphList>> FGlyphLists;
};

// Where a unit keeps its one cache: made with the first glyph, freed when a glyph leaves it empty.
using TGlyphCacheSlot = std::unique_ptr<TDAKGlyphCache>;

}  // namespace controls
