// A worker thread whose only work is to run one method on the user-interface thread, then free itself.
#pragma once

#include <functional>

#include "ui/vcl/Thread.h"

namespace controls {

using TDAKExecEvent = std::function<void(platform::TObject* sender)>;

class TDAKExecThread : public platform::TThread {
 public:
  // Made suspended, normal priority, freed when it ends; Start (Resume) runs it.
  explicit TDAKExecThread(platform::TObject* object);
  // Raised on the user-interface thread with the object given to the constructor.
  TDAKExecEvent OnExecute;
  void ExecMethod();

 protected:
  void Execute() override;

 private:
  platform::TObject* FObject;
};

}  // namespace controls
