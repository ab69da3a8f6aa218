// The unit SystemInfoEx as a host includes it: system information and the 64-bit-aware registry object.
#pragma once

#include "sysinfo/RegistryEx.h"
#include "sysinfo/SystemInformation.h"
