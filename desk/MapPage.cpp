// Reading and drawing the cluster map page.
#include "desk/MapPage.h"

#include <sstream>

#include "cli/MapReport.h"
#include "cli/VolumeMapPanel.h"
#include "controls/MapPanel.h"
#include "controls/QORButtons.h"
#include "desk/Session.h"
#include "inputs/image/ImageSelector.h"
#include "inputs/image/NtfsVolume.h"
#include "inputs/image/VolumeMap.h"
#include "inputs/image/WindowsVolume.h"
#include "platform/Exception.h"

namespace desk {

using namespace platform;

namespace {

// The panel keeps this height whatever the page's own, so the legend and the figures begin 300
// pixels down.
constexpr int kMapHeight = 300, kLineHeight = 16, kGap = 8;
constexpr size_t kTop = 10;  // most fragmented files listed

}  // namespace

TMapPage::TMapPage(TComponent* owner) : TCustomControl(owner) {
  SetColor(clBtnFace);
  FPanel = new controls::TMapPanel(this);
  FPanel->SetParent(this);
  FPanel->SetShowHint(true);
}

// Only the width follows the page; the panel's height stays fixed because Paint starts the legend
// at its lower edge. The null check covers a call that comes before the constructor has made the
// panel.
void TMapPage::SetBounds(int left, int top, int width, int height) {
  TCustomControl::SetBounds(left, top, width, height);
  if (FPanel) FPanel->SetBounds(0, 0, width, kMapHeight);
}

// Both results are cleared first, so that afterwards either the figures or the error describe this
// read and nothing is left of an earlier one. Only the platform's Exception becomes a message;
// anything else thrown passes to the caller.
void TMapPage::ShowImage(const std::string& image) {
  FFigures.clear();
  FError.clear();
  try {
    const TWindowsVolume volume = OpenWindowsVolume(ParseImageSelector(image), false);
    const TVolumeMap map = ReadVolumeMap(*volume.Volume);
    cli::FillMapPanel(*FPanel, map);
    std::istringstream lines(cli::MapReportText(volume.Name, map, kTop, nullptr));
    // One entry for each line of the report, since Paint gives every entry a row of its own.
    for (std::string line; std::getline(lines, line);) FFigures.push_back(line);
  } catch (const Exception& e) {
    FError = std::string("The cluster map cannot be read: ") + e.what();
  }
  Invalidate();
}

void TMapPage::Paint() {
  TCanvas& canvas = Canvas();
  const TRect client = ClientRect();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(client);
  const int legendTop = FPanel->Height();
  cli::DrawMapLegend(*FPanel, canvas, legendTop, client.Right);
  // Taken after the legend is drawn, so that the text below has the page's font whatever the
  // legend drew with.
  canvas.Font().Assign(&Font());
  canvas.Brush().SetStyle(bsClear);
  // The legend's height depends on the width, so a narrower page can move the first text row.
  int y = legendTop + cli::MapLegendHeight(client.Right) + kGap;
  // The error takes the first figure's row without moving y; ShowImage fills only one of the two.
  if (!FError.empty()) canvas.TextRect({4, y, client.Right - 4, y + kLineHeight}, 4, y, FError);
  for (const std::string& line : FFigures) {
    canvas.TextRect({4, y, client.Right - 4, y + kLineHeight}, 4, y, line);
    y += kLineHeight;
  }
}

TMapPage* AddMapPage(TWinControl& window, const TDeskSession& session, const TRect& page, const TRect& button) {
  std::string image;
  // The loop runs to the end, so of several image inputs the last one is shown.
  for (const auto& in : session.Inputs())
    if (in.Kind == cli::TInput::ikImage) image = in.Value;
  if (image.empty()) return nullptr;
  auto* map = new TMapPage(&window);
  map->SetParent(&window);
  map->SetBounds(page.Left, page.Top, page.Right - page.Left, page.Bottom - page.Top);
  map->SetVisible(false);
  auto* toggle = new controls::TQORButton(&window);
  toggle->SetParent(&window);
  toggle->SetName("MapButton");
  toggle->SetCaption("Cluster map");
  toggle->SetBounds(button.Left, button.Top, button.Right - button.Left, button.Bottom - button.Top);
  // The path is captured by value because the handler runs long after the local variable has gone.
  toggle->OnClick = [map, toggle, image](TObject*) {
    const bool show = !map->Visible();
    // Either outcome of a read leaves figures or an error behind, so later clicks only show and
    // hide the page; a failed read is not tried again.
    if (show && map->Figures().empty() && map->Error().empty()) map->ShowImage(image);
    map->SetVisible(show);
    // The caption names what the next click brings, not what is on view.
    toggle->SetCaption(show ? "Findings" : "Cluster map");
  };
  return map;
}

}  // namespace desk
