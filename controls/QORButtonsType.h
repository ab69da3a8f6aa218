// The QORButtonsType unit: the glyph machinery the styled buttons share with the host's other controls,
// colour and gradient helpers, the flat hint window, the exec thread, message helpers, number text and
// the shared enumerations.
#pragma once

#include "controls/ButtonGlyph.h"
#include "controls/ButtonsTypes.h"
#include "controls/ColorHelpers.h"
#include "controls/DAKExecThread.h"
#include "controls/DAKHintWindow.h"
#include "controls/GlyphCache.h"
#include "controls/GlyphList.h"
#include "controls/GlyphTypes.h"
#include "controls/Gradient.h"
#include "controls/MessageHelpers.h"
#include "controls/NumberText.h"
