// A choice the window asks for in place of the findings list: a line saying what is chosen, the list of lines
// to choose from, and the buttons that confirm or cancel; keyboard (arrows, Enter, Escape) and mouse.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desk/ChoiceList.h"

namespace controls {
class TQORButton;
}  // namespace controls

namespace desk {

class TPickerPanel : public TPaintedPanel {
 public:
  explicit TPickerPanel(platform::TComponent* owner);
  // Shows the panel with the focus on its list; OnOk gets the line selected (-1: none).
  void Ask(const std::string& title, std::vector<TChoiceList::TLine> lines, const std::string& okCaption);
  void SetTitle(const std::string& value);
  const std::string& Title() const { return FTitle; }
  // Hides the panel; hosts call it once the choice is made.
  void Done();

  TChoiceList& List() const { return *FList; }
  controls::TQORButton* OkButton() const { return FOk; }
  controls::TQORButton* CancelButton() const { return FCancel; }

  std::function<void(int line)> OnOk;
  std::function<void(int line)> OnChoose;  // Enter or a double click on a line (default: OnOk)
  std::function<void()> OnCancel;

 protected:
  void Paint() override;

 private:
  void Layout();
  std::string FTitle;
  TChoiceList* FList = nullptr;
  controls::TQORButton* FOk = nullptr;
  controls::TQORButton* FCancel = nullptr;
};

}  // namespace desk
