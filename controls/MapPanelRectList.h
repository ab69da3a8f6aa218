// The disk map's cell records: one rectangle and colour index per cluster cell, in a list whose indexed
// access refuses indexes outside it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/com/Object.h"

namespace controls {

// Index of one of the map's eight colours.
using TColorIndex = uint8_t;
// A fade towards the empty-space colour, in percent.
using TFuzzyPercent = uint8_t;

struct TRectRecord {
  int32_t Col = 0;
  int32_t Row = 0;
  // Client coordinates; right and bottom exclusive.
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  // Set once the colour index has changed from the one the cell had; only such cells are painted.
  uint8_t Changed = 0;
  TColorIndex ColorIndex = 0;
};

using TRectArray = std::vector<TRectRecord>;

// Raises the platform's exception "Index error:<index>"; shared by every indexed access of the map.
[[noreturn]] void RaiseIndexError(int32_t index);

class TRectList : public platform::TObject {
 public:
  ~TRectList() override;

  int32_t Add(const TRectRecord& record);
  void Clear();
  // Kept for the list's interface; removing a cell would break the index-to-position rule.
  void Delete(int32_t index);
  TRectRecord GetItems(int32_t index) const;
  void SetItems(int32_t index, const TRectRecord& record);
  int32_t Count() const { return FCount; }
  // Room for count records without growing again (the records themselves are not touched).
  void Reserve(int32_t count);

 private:
  void CheckIndex(int32_t index) const;
  TRectArray FItems;
  int32_t FCount = 0;
};

}  // namespace controls
