// What the buttons need to place a drop-down menu: an estimate of the menu's height from the system's
// metrics (or the items' own measures for an owner-drawn menu).
#pragma once

#include "ui/vcl/Menus.h"

namespace controls {

// Twice the window border width (2 when the metrics cannot be read) plus each item's height: the system
// menu item height, or for an owner-drawn menu what each visible item reports through its measuring event
// on a canvas with the screen's menu font.
int EstimateMenuHeight(platform::TPopupMenu& menu);

}  // namespace controls
