// Replacing a file inside an NTFS volume as a host file is replaced: the new bytes go to a new file beside it,
// written, synced and read back, and only then does the name change over to it. libntfs-3g has no atomic
// rename, so the name moves in steps, each leaving both whole files on the volume:
//   1. NAME.regsweep-new is made and holds the new bytes, read back and compared;
//   2. the old file gets the second name NAME.regsweep-old, then loses NAME;
//   3. the new file gets NAME, then loses NAME.regsweep-new; NAME is read back and compared;
//   4. only then is NAME.regsweep-old removed.
// The volume is marked dirty from before the first change until the last, so that a run cut short anywhere
// leaves a volume that Windows checks at its next start (and that a second run refuses), and the old bytes
// under NAME or NAME.regsweep-old.
#pragma once

#include <string>
#include <string_view>

#include "platform/io/Sha256.h"

namespace platform {

class TNtfsVolume;

// What a file inside the volume was when it was read.
struct TNtfsFileRead {
  std::string Folder;  // "\Windows\System32\config", as the volume spells it
  std::string Name;    // "SYSTEM"
  uint64_t Ref = 0;    // its file record
  uint64_t Size = 0;
  TSha256 Hash{};
};

// The names a replacement uses beside NAME.
std::string NtfsNewName(const std::string& name);
std::string NtfsKeptName(const std::string& name);

// Replaces the file on a volume opened for writing, unless it is no longer what was read (another record under
// its name, or other bytes): then raises EInputError naming what (as messages show the file) and changes
// nothing. Leftovers of a run cut short beside it are removed first: a new file that never got the name, or
// the old file of a replacement that completed. Raises EInputError naming what for any step the library
// refuses; the file then still holds its old bytes under its name, or (when the failure fell between the steps
// of the name's move) under NAME.regsweep-old, as the message says.
void ReplaceNtfsFile(TNtfsVolume& volume, const TNtfsFileRead& was, std::string_view bytes, const std::string& what);

}  // namespace platform
