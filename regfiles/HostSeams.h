// Where the registry file component reaches the host's user interface: the modal message box and one turn
// of the application's message queue. A host sets its own; until then the box writes to stderr and the
// queue turn does nothing.
#pragma once

#include <functional>
#include <string>

namespace regfiles {

using TMessageBoxHook = std::function<void(const std::string& text)>;
using TProcessMessagesHook = std::function<void()>;

// An empty function restores the default.
void SetMessageBoxHook(TMessageBoxHook hook);
void SetProcessMessagesHook(TProcessMessagesHook hook);

void ShowMessageBox(const std::string& text);
void ProcessMessages();
// Whether a queue turn runs host code, which may change whatever the component is reading.
bool ProcessMessagesRunsHostCode();

}  // namespace regfiles
