// The page that shows a disk image's cluster map: the disk map panel with its legend and the figures a
// defragmenter shows, over the findings, with the toolbar's switch between the two.
#pragma once

#include <string>
#include <vector>

#include "ui/vcl/Controls.h"

namespace controls {
class TMapPanel;
class TQORButton;
}  // namespace controls

namespace desk {

class TDeskSession;

class TMapPage : public platform::TCustomControl {
 public:
  explicit TMapPage(platform::TComponent* owner);
  // Reads the map of the volume image names (as --image takes it) and shows it; a volume that cannot be read
  // shows why instead. Nothing is written.
  void ShowImage(const std::string& image);
  controls::TMapPanel& Panel() const { return *FPanel; }
  // The figures as the map command prints them, line by line; empty until an image was read.
  const std::vector<std::string>& Figures() const { return FFigures; }
  const std::string& Error() const { return FError; }
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  void Paint() override;

 private:
  controls::TMapPanel* FPanel = nullptr;
  std::vector<std::string> FFigures;
  std::string FError;
};

// When the session reads a disk image: a hidden page over the area page names, and a button at the place
// button names that switches between it and the findings (the map is read the first time it is shown).
// Otherwise nothing is added and the result is null.
TMapPage* AddMapPage(platform::TWinControl& window, const TDeskSession& session, const platform::TRect& page,
                     const platform::TRect& button);

}  // namespace desk
