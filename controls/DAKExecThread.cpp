// The exec thread hands its method to the interface thread and ends.
#include "controls/DAKExecThread.h"

namespace controls {

TDAKExecThread::TDAKExecThread(platform::TObject* object) : TThread(true), FObject(object) {
  Priority = platform::tpNormal;
  FreeOnTerminate = true;
}

void TDAKExecThread::ExecMethod() {
  if (OnExecute) OnExecute(FObject);
}

void TDAKExecThread::Execute() {
  Synchronize([this] { ExecMethod(); });
}

}  // namespace controls
