// The default message box and message queue seams.
#include "regfiles/HostSeams.h"

#include <cstdio>

namespace regfiles {

namespace {
// A function-local static is built on first use, so a hook can be set even while other files'
// statics are still being initialised.
TMessageBoxHook& MessageBoxHook() {
  static TMessageBoxHook hook;
  return hook;
}
TProcessMessagesHook& ProcessMessagesHook() {
  static TProcessMessagesHook hook;
  return hook;
}
}  // namespace

void SetMessageBoxHook(TMessageBoxHook hook) { MessageBoxHook() = std::move(hook); }
void SetProcessMessagesHook(TProcessMessagesHook hook) { ProcessMessagesHook() = std::move(hook); }

void ShowMessageBox(const std::string& text) {
  if (MessageBoxHook()) {
    MessageBoxHook()(text);
    return;
  }
  std::fprintf(stderr, "%s\n", text.c_str());
}

void ProcessMessages() {
  if (ProcessMessagesHook()) ProcessMessagesHook()();
}

// The answer holds for the hook set at this moment; the compare asks once, before it reads its
// texts.
bool ProcessMessagesRunsHostCode() { return static_cast<bool>(ProcessMessagesHook()); }

}  // namespace regfiles
