// Writing changed registry content back into a hive file through libhivex's write API.
#pragma once

#include <string>

namespace platform {

class TRegKeyNode;

// Makes the hive file hold exactly the subkeys and values of content, which stands for the hive's root key
// and holds no link keys (a hive freshly mounted into a store of its own has none). Only what differs is changed; the
// hive's other parts (class names, security, what content matches) stay. The result is committed to a new file beside
// the original, opened again and compared with content, and only then put in the original's place, so a
// failure at any step leaves the original as it was. Raises EInputError naming the file and the step.
void WriteHive(const std::string& file, const TRegKeyNode& content);

}  // namespace platform
