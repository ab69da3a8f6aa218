// The QORImageBtn unit: PNG image buttons and their picture sets, the skinnable image, the windowed
// control that paints its graphic children on request, rounded window shapes and the image skin file.
#pragma once

#include "controls/ImageButton.h"
#include "controls/ImageButtonFormShape.h"
#include "controls/ImageButtonImage.h"
#include "controls/ImageButtonPictures.h"
#include "controls/ImageButtonWinCtrl.h"
#include "controls/ImageSkinFile.h"
