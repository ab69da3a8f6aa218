// The glass pie of the findings per category: a slice per category with findings (its share of them), and
// under the mouse the slice's caption and count, shown on the chart and as the control's hint.
#pragma once

#include <string>
#include <vector>

#include "cli/ScanResult.h"
#include "controls/GlassPie.h"

namespace desk {

class TFindingsPie : public controls::TGlassPie {
 public:
  struct TSlice {
    std::string Category;  // value name
    int Count = 0;         // findings not excluded
    double Percent = 0;    // its share as the chart was given it
  };
  explicit TFindingsPie(platform::TComponent* owner);

  // One slice per category with findings that are not excluded, in run order.
  void ShowFindings(const std::vector<cli::TCategoryResult>& categories);
  const std::vector<TSlice>& Slices() const { return FSlices; }
  // The slice under a client point, or -1.
  int SliceAt(int x, int y) const;
  // What the chart says about the slice under the mouse; empty when it is over none.
  const std::string& HoverText() const { return FHoverText; }

 protected:
  void MouseMove(platform::TShiftState shift, int x, int y) override;
  void Paint() override;
  void CMMouseLeave(platform::TMessage& m) override;

 private:
  void SetHover(int slice);
  std::vector<TSlice> FSlices;
  int FHover = -1;
  std::string FHoverText;
};

}  // namespace desk
