// What the gallery's pictures and its live window share: the image buttons' faces and icon, the disk map's
// legend and drive, the glass pie's slices.
#pragma once

#include <string>

namespace controls {
class TQORImageBtn;
class TMapPanel;
class TGlassPie;
}  // namespace controls

namespace cli {

// The four face pictures (drawn by the gallery), the icon when asked, and the caption.
void DressImageButton(controls::TQORImageBtn& button, const std::string& caption, bool icon);
// The eight legend lines of the default colours, as the panel's hint.
void SetDiskMapLegend(controls::TMapPanel& panel);
// A drive from a fixed seed: used runs with fragmented files scattered in them, an unmovable block, the
// reserved zone, free space after the middle, a few space hogs and a busy run.
void FillDrive(controls::TMapPanel& panel);
// Five slices: 35, 20, 0.5, 15 and 18 %.
void AddSlices(controls::TGlassPie& pie);

}  // namespace cli
