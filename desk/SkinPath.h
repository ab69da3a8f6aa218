// Where the program finds its Images folder: beside the executable when it is there (a build tree), else
// in the data folder it was installed with.
#pragma once

#include <string>

namespace desk {

// The path the skin file is looked up from: its folder holds Images/regsweep-desk.xml.
std::string SkinPath(const std::string& installedData);

}  // namespace desk
