// The MapPanel unit: the disk cluster map panel, its colour set, its cell list and its hint window.
#pragma once

#include "controls/MapPanelControl.h"
#include "controls/MapPanelMoveHint.h"
#include "controls/MapPanelRectColor.h"
#include "controls/MapPanelRectList.h"
