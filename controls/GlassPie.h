// The GlassPie unit: the glass pie chart and its slices.
#pragma once

#include "controls/GlassPieControl.h"
#include "controls/GlassPieItems.h"
