// Reading a volume's cluster map from a disk image and showing it.
#include "cli/MapCommand.h"

#include <memory>
#include <ostream>

#include "cli/GalleryStage.h"
#include "cli/MapReport.h"
#include "cli/VolumeMapPanel.h"
#include "controls/MapPanel.h"
#include "inputs/image/ImageSelector.h"
#include "inputs/image/NtfsVolume.h"
#include "inputs/image/VolumeMap.h"
#include "inputs/image/WindowsVolume.h"
#include "platform/Exception.h"
#include "platform/io/FileIdentity.h"
#include "platform/io/HostFiles.h"
#include "ui/drawing/Canvas.h"
#include "ui/drawing/PngCodec.h"

namespace cli {

using namespace platform;

namespace {

// The panel on a headless stage, the legend under it; the picture is as wide as the panel after it snapped.
TMapPicture WritePicture(const TVolumeMap& map, const TMapOptions& options) {
  // Room for the panel to snap up by a cell.
  TGalleryStage stage(options.Width + 64, options.Height + 64);
  auto* panel = stage.Add<controls::TMapPanel>(0, 0, options.Width, options.Height);
  stage.Show();
  FillMapPanel(*panel, map);
  const auto shot = stage.Snapshot();
  const int width = panel->Width(), mapHeight = panel->Height();
  const int height = mapHeight + MapLegendHeight(width);
  TBitmap picture(width, height);
  TCanvas& canvas = picture.Canvas();
  canvas.Brush().SetColor(clBtnFace);
  canvas.FillRect(Rect(0, 0, width, height));
  canvas.CopyRect(Rect(0, 0, width, mapHeight), shot->Canvas(), Rect(0, 0, width, mapHeight));
  DrawMapLegend(*panel, canvas, mapHeight, width);
  WriteHostFile(options.Out, EncodePng(width, height, picture.Bits(), false));
  return {options.Out, width, height, panel->GetRectCount()};
}

}  // namespace

TExitStatus RunMap(const TMapOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const TImageSelector image = ParseImageSelector(options.Image);
    // Replacing the image by its picture would lose the volume: every name of it is refused.
    if (!options.Out.empty() && SameFile(options.Out, image.File))
      throw EInputError(options.Out, 0,
                        "is the image being mapped (" + image.File + "); name another file for the picture");
    const TWindowsVolume volume = OpenWindowsVolume(image, false);
    const TVolumeMap map = ReadVolumeMap(*volume.Volume);
    TMapPicture picture;
    if (!options.Out.empty()) picture = WritePicture(map, options);
    const TMapPicture* written = options.Out.empty() ? nullptr : &picture;
    if (options.Format == "json")
      out << MapReportJson(volume.Name, map, options.Top, written)
                 .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
          << '\n';
    else
      out << MapReportText(volume.Name, map, options.Top, written);
  } catch (const Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return TExitStatus::Failed;
  }
  return TExitStatus::Success;
}

}  // namespace cli
