// Actions: TBasicAction (execute), TCustomAction (caption, enabled, image index, help context) and the
// action list with its image list, as controls linked to an action read them.
#pragma once

#include <string>

#include "ui/vcl/Component.h"

namespace platform {

class TImageList;
class TCustomActionList;

class TBasicAction : public TComponent {
 public:
  using TComponent::TComponent;
  // Raises OnExecute; false when it is not set.
  virtual bool Execute();
  TNotifyEvent OnExecute;
};

class TCustomAction : public TBasicAction {
 public:
  using TBasicAction::TBasicAction;
  std::string Caption;
  bool Enabled = true;
  int ImageIndex = -1;
  int HelpContext = 0;
  TCustomActionList* ActionList = nullptr;
};
using TAction = TCustomAction;

class TCustomActionList : public TComponent {
 public:
  using TComponent::TComponent;
  TImageList* Images = nullptr;
};
using TActionList = TCustomActionList;

}  // namespace platform
