// The regsweep binary's heap in transparent huge pages: a command that builds a whole registry touches tens of
// megabytes of fresh memory, and faulting it in 4 KiB pages costs more than some commands' work.
#pragma once

namespace cli {

// Starts the program again with glibc's malloc set to ask for huge pages, unless that is already so, the user
// set malloc's huge-page tunable themselves, or REGSWEEP_SMALL_PAGES is set (for memory checkers, which would
// otherwise follow the first start only). Returns only when the program goes on in this process.
void RestartWithHugePages(char** argv);

}  // namespace cli
