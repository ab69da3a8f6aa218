// The gallery as a live window (`regsweep gallery --window`): the push buttons in their three styles with
// drop-down and split menus, a latching group of speed buttons (one with its own menu), a latching group of
// image buttons, the disk map with its legend hint, and the glass pie, which fills the window's lower
// right part as the window is resized. A status line says what was last clicked or chosen.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "cli/ExitStatus.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/Menus.h"

namespace controls {
class TQORButton;
class TQORSpeedButton;
class TQORImageBtn;
class TMapPanel;
class TGlassPie;
}  // namespace controls

namespace cli {

class TGalleryWindow : public platform::TForm {
 public:
  TGalleryWindow();
  ~TGalleryWindow() override;

  // What the status line shows: the last click or menu choice.
  const std::string& Status() const { return FStatus; }
  void SetStatus(const std::string& text);

  // The controls, in the order they stand, for hosts and tests.
  std::vector<controls::TQORButton*> PushButtons;
  std::vector<controls::TQORSpeedButton*> SpeedButtons;
  std::vector<controls::TQORImageBtn*> ImageButtons;
  controls::TMapPanel* DiskMap = nullptr;
  controls::TGlassPie* GlassPie = nullptr;

  void WMSize(platform::TMessage& m) override;

 protected:
  void Paint() override;

 private:
  // A menu of three items (the middle one checked) whose choices show in the status line.
  platform::TPopupMenu* MakeMenu(const std::string& name);
  void LayOut();
  std::vector<std::unique_ptr<platform::TPopupMenu>> FMenus;
  std::string FStatus;
};

// Opens the gallery window on the display the environment gives and runs it until it is closed: Success when
// it was closed; Failed, with a message, when no display could be opened.
TExitStatus RunGalleryWindow(std::ostream& out, std::ostream& err);

}  // namespace cli
