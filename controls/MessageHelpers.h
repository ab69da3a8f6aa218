// Waiting without freezing the user interface, and taking one queued message out of the queue.
#pragma once

#include <cstdint>

#include "ui/vcl/Messages.h"

namespace controls {

// Processes messages while milliseconds pass (nothing for 0 or less); handlers may run re-entrantly.
void Delay(int milliseconds);
// Removes one queued message of that number for the window; a removed quit message is posted again.
void KillMessage(platform::HWND window, uint32_t message);

}  // namespace controls
