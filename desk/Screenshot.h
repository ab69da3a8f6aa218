// The picture of a shown window, as a PNG file.
#pragma once

#include <string>

namespace platform {
class TWinControl;
}  // namespace platform

namespace desk {

// Paints what is pending, then writes the window's client area to file (replaced whole, or created).
// Raises EInputError naming the file when it cannot be written.
void SaveWindowPicture(platform::TWinControl& window, const std::string& file);

}  // namespace desk
