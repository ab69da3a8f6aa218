// Executing an action.
#include "ui/vcl/Actions.h"

namespace platform {

bool TBasicAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

}  // namespace platform
