// The unit RegistryScan as a host includes it: the scanner, its types, its key path helpers, its resources
// and their file form.
#pragma once

#include "engine/KeyPaths.h"
#include "engine/RegistryScanner.h"
#include "engine/ResourceFile.h"
#include "engine/ScanResources.h"
#include "engine/ScanTypes.h"
