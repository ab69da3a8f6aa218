// The unit RegistryScan as a host includes it: the scanner, its types and its resources.
#pragma once

#include "engine/KeyPaths.h"
#include "engine/RegistryScanner.h"
#include "engine/ScanResources.h"
#include "engine/ScanTypes.h"
