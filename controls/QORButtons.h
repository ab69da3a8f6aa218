// The QORButtons unit: the styled push button with its kinds and options, and the styled speed button.
#pragma once

#include "controls/ButtonKinds.h"
#include "controls/PushButton.h"
#include "controls/QOROptions.h"
#include "controls/SpeedButton.h"
