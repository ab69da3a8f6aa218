// A volume's cluster map shown in a disk map panel: which colour each kind of cluster takes, the rule that
// gives a cell covering many clusters its colour, the legend lines, and the legend drawn under the panel.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/MapPanelRectList.h"
#include "inputs/image/VolumeMap.h"

namespace controls {
class TMapPanel;
}
namespace platform {
class TCanvas;
}

namespace cli {

// The panel's colour index of each kind of cluster.
controls::TColorIndex KindColorIndex(platform::TClusterKind kind);

// The colour of one cell from the clusters it covers: the fragmented colour when any of them belongs to a
// fragmented file (a piece of one cluster still shows), else the kind that covers most of the cell, a tie
// going to the kind a defragmenter cares about most (MFT, system files, files, used, MFT zone, free).
controls::TColorIndex CellColorIndex(const platform::TKindTally& tally);

// Colours every cell of the panel from the map, the volume cut into as many equal spans as the panel has
// cells, and sets the panel's eight legend lines.
void FillMapPanel(controls::TMapPanel& panel, const platform::TVolumeMap& map);

// The legend's height for a picture width, and the legend itself drawn from top on the canvas: a swatch in
// the panel's colour and its legend line for each kind the map shows (whether or not the panel was filled).
int MapLegendHeight(int width);
void DrawMapLegend(controls::TMapPanel& panel, platform::TCanvas& canvas, int top, int width);

}  // namespace cli
