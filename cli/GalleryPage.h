// The gallery's index.html: one plain, self-contained page showing every picture with its caption,
// grouped by control.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/GalleryPictures.h"

namespace cli {

// Text made safe inside HTML elements and quoted attributes.
std::string HtmlEscape(std::string_view text);

// The page; each picture's file is referenced once, relative to the page.
std::string GalleryPage(const std::vector<TGalleryGroup>& groups);

}  // namespace cli
