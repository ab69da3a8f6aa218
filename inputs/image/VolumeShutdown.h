// Whether Windows left an NTFS volume in a state that may be written from outside: not hibernated (its
// memory saved in hiberfil.sys, which fast startup also does at every shut down) and not marked dirty.
#pragma once

#include <string>

namespace platform {

class TNtfsVolume;

// Empty when the volume may be written; otherwise why not and how to recover, as a sentence.
std::string VolumeInUseReason(const TNtfsVolume& volume);

}  // namespace platform
