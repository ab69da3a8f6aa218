// The cell list of the disk map.
#include "controls/MapPanelRectList.h"

#include <string>

#include "platform/Exception.h"

namespace controls {

void RaiseIndexError(int32_t index) { throw platform::Exception("Index error:" + std::to_string(index)); }

TRectList::~TRectList() { Clear(); }

int32_t TRectList::Add(const TRectRecord& record) {
  FItems.push_back(record);
  return FCount++;
}

void TRectList::Clear() {
  FItems.clear();
  FCount = 0;
}

void TRectList::Delete(int32_t) {}

void TRectList::CheckIndex(int32_t index) const {
  if (index < 0 || index >= FCount) RaiseIndexError(index);
}

TRectRecord TRectList::GetItems(int32_t index) const {
  CheckIndex(index);
  return FItems[static_cast<size_t>(index)];
}

void TRectList::SetItems(int32_t index, const TRectRecord& record) {
  CheckIndex(index);
  FItems[static_cast<size_t>(index)] = record;
}

void TRectList::Reserve(int32_t count) {
  if (count > 0) FItems.reserve(static_cast<size_t>(count));
}

}  // namespace controls
