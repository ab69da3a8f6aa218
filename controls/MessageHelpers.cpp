// Delay over a message wait on a never-signalled event; KillMessage over PeekMessage.
#include "controls/MessageHelpers.h"

#include <memory>

#include "ui/vcl/Application.h"

namespace controls {

using namespace platform;

void Delay(int milliseconds) {
  // The event only gives the wait something to wait on; it is never signalled.
  std::unique_ptr<TWaitEvent, bool (*)(HANDLE)> event(CreateEvent(nullptr, false, false, nullptr), CloseHandle);
  HANDLE handle = event.get();
  const uint32_t deadline = GetTickCount() + static_cast<uint32_t>(milliseconds);
  int64_t remaining = milliseconds;
  while (remaining > 0) {
    if (MsgWaitForMultipleObjects(1, &handle, false, static_cast<uint32_t>(remaining), QS_ALLINPUT) == WAIT_TIMEOUT)
      break;
    Application().ProcessMessages();
    remaining = static_cast<int64_t>(deadline) - static_cast<int64_t>(GetTickCount());
  }
}

void KillMessage(HWND window, uint32_t message) {
  TMsg msg;
  if (PeekMessage(&msg, window, message, message, PM_REMOVE) && msg.message == WM_QUIT)
    PostQuitMessage(static_cast<int>(msg.wParam));
}

}  // namespace controls
