// The eight colours of the disk map, one per kind of cluster, with the change notification the panel
// repaints from.
#pragma once

#include <array>

#include "controls/MapPanelRectList.h"
#include "ui/base/Colors.h"
#include "ui/base/Persistent.h"

namespace controls {

class TRectColor : public platform::TPersistent {
 public:
  static constexpr int kColorCount = 8;
  // Initial values, also the streaming defaults, in colour-index order.
  static const std::array<platform::TColor, kColorCount> kDefaults;

  TRectColor();

  platform::TColor EmptyDiskSpace() const { return FColors[0]; }
  platform::TColor UsedDiskSpace() const { return FColors[1]; }
  platform::TColor UnFragmentedFiles() const { return FColors[2]; }
  platform::TColor UnMovableFiles() const { return FColors[3]; }
  platform::TColor FragmentedFiles() const { return FColors[4]; }
  platform::TColor BusyColor() const { return FColors[5]; }
  platform::TColor MFTReservedZones() const { return FColors[6]; }
  platform::TColor Spacehogs() const { return FColors[7]; }
  void SetEmptyDiskSpace(platform::TColor v) { SetRectColor(0, v); }
  void SetUsedDiskSpace(platform::TColor v) { SetRectColor(1, v); }
  void SetUnFragmentedFiles(platform::TColor v) { SetRectColor(2, v); }
  void SetUnMovableFiles(platform::TColor v) { SetRectColor(3, v); }
  void SetFragmentedFiles(platform::TColor v) { SetRectColor(4, v); }
  void SetBusyColor(platform::TColor v) { SetRectColor(5, v); }
  void SetMFTReservedZones(platform::TColor v) { SetRectColor(6, v); }
  void SetSpacehogs(platform::TColor v) { SetRectColor(7, v); }

  // The colour of a colour index.
  platform::TColor Color(TColorIndex index) const { return FColors[index % kColorCount]; }
  void SetRectColor(int index, platform::TColor color);

  // Copies the eight colours of another TRectColor, each through the setter.
  void Assign(const platform::TPersistent* source) override;
  void DefineProperties(platform::TPropertyList& list) override;

  platform::TNotifyEvent OnChange;

 protected:
  void Change();

 private:
  std::array<platform::TColor, kColorCount> FColors;
};

}  // namespace controls
