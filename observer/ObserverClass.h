// The ObserverClass unit: a lock-protected object list, the observer interface, the dispatcher and the
// observer base. Nothing else in regsweep depends on it.
#pragma once

#include "observer/CustomDispatch.h"
#include "observer/CustomObserver.h"
#include "observer/Observer.h"
#include "observer/ThreadObjectList.h"
