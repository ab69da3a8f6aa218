// The system folder's redirection for a 32-bit process on 64-bit Windows, as the file table's lookups use it:
// the folders as normalised keys, and what lets most keys pass without a comparison.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A redirection as keys, prepared once: the from and to folders, the Sysnative alias and the exempt folders.
struct TFolderRedirection {
  char FromDrive = 0, ToDrive = 0;
  std::string From, To, Sysnative;
  std::vector<std::string> Exempt;
  // The folders holding From, Sysnative or an exempt folder: below them, paths move unlike one another.
  std::vector<std::string> Split;
  // The first letter of each exempt folder's own name, which every key below one has right after From.
  std::array<bool, 256> ExemptStart{};
  // Whether a key lying at or below From is in an exempt folder.
  bool IsExempt(std::string_view key) const;
  // The first bytes From and Sysnative share (up to eight), as a word and its mask; no bytes when none.
  uint64_t Head = 0, HeadMask = 0;
  // False when the key surely is neither at or below From or Sysnative, nor one of the folders holding them:
  // its first eight bytes differ from the shared ones. Keys shorter than eight bytes are always asked in full.
  bool MayMove(std::string_view key) const {
    if (HeadMask == 0 || key.size() < 8) return true;
    uint64_t w;
    std::memcpy(&w, key.data(), 8);
    return ((w ^ Head) & HeadMask) == 0;
  }
};

}  // namespace platform
