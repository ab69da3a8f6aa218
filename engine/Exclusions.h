// The host's exclusion list: the line rules of an exclusion file.
#pragma once

#include <string_view>

#include "platform/text/StringList.h"

namespace engine {

// Appends the entries of an unpacked exclusion file to list, in file order: each line trimmed of spaces and
// control characters; empty lines and lines beginning with ";" skipped; "//" and what follows dropped and the
// rest trimmed again (so a "//" line gives an empty entry, which matches nothing).
void AddExcludeLines(std::string_view text, platform::TStringList& list);

}  // namespace engine
