// The disk map's colour set.
#include "controls/MapPanelRectColor.h"

#include "ui/vcl/Streaming.h"

namespace controls {

using platform::TColor;

// Holds a palette of eight colours addressed by index and reports changes to it. After
// construction every change passes through SetRectColor, which checks the index, ignores an equal
// colour and otherwise stores it and fires OnChange. Assign and the streamed properties take the
// same path, so a listener hears of their changes too.
const std::array<TColor, TRectColor::kColorCount> TRectColor::kDefaults = {
    0xC0C0C0,               // EmptyDiskSpace, silver
    0x808080,               // UsedDiskSpace, grey
    0xF0CAA6,               // UnFragmentedFiles, sky blue
    0x000080,               // UnMovableFiles, maroon
    0x800000,               // FragmentedFiles, navy
    0x008000,               // BusyColor, green
    0x808000,               // MFTReservedZones, teal
    platform::clScrollBar,  // Spacehogs, the scroll-bar colour
};

namespace {
// Entry i names colour i and is paired with kDefaults[i], so both tables must keep the index order
// of the header's getters.
constexpr const char* kNames[TRectColor::kColorCount] = {"EmptyDiskSpace",   "UsedDiskSpace",   "UnFragmentedFiles",
                                                         "UnMovableFiles",   "FragmentedFiles", "BusyColor",
                                                         "MFTReservedZones", "Spacehogs"};
}  // namespace

TRectColor::TRectColor() : FColors(kDefaults) {}

void TRectColor::SetRectColor(int index, TColor color) {
  if (index < 0 || index >= kColorCount) RaiseIndexError(index);
  if (FColors[static_cast<size_t>(index)] == color) return;
  FColors[static_cast<size_t>(index)] = color;
  Change();
}

void TRectColor::Change() {
  // The set also works with no listener attached.
  if (OnChange) OnChange(this);
}

void TRectColor::Assign(const platform::TPersistent* source) {
  if (auto other = dynamic_cast<const TRectColor*>(source)) {
    // OnChange fires once for each colour that differs, so copying an equal set notifies nobody.
    for (int i = 0; i < kColorCount; ++i) SetRectColor(i, other->FColors[static_cast<size_t>(i)]);
    return;
  }
  TPersistent::Assign(source);
}

void TRectColor::DefineProperties(platform::TPropertyList& list) {
  TPersistent::DefineProperties(list);
  // The index is captured by value, since the accessors run after the loop variable is gone.
  for (int i = 0; i < kColorCount; ++i)
    list.AddColor(
        kNames[i], [this, i] { return FColors[static_cast<size_t>(i)]; }, [this, i](TColor v) { SetRectColor(i, v); },
        kDefaults[static_cast<size_t>(i)]);
}

}  // namespace controls
