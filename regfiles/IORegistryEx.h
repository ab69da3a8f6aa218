// The unit IORegistryEx as a host includes it: the registry file component, its types and its host seams.
#pragma once

#include "regfiles/HostSeams.h"
#include "regfiles/RegistryComponent.h"
#include "regfiles/RegistryFileTypes.h"
