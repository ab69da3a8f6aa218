// A re-entrant lock over the host's recursive mutex.
#include "platform/threads/CriticalSection.h"

namespace platform {

void TCriticalSection::Enter() { FMutex.lock(); }

bool TCriticalSection::TryEnter() { return FMutex.try_lock(); }

void TCriticalSection::Leave() { FMutex.unlock(); }

}  // namespace platform
