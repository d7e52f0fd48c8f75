// The pictures themselves, each made at the size it is shown at.
#pragma once

#include "kit/raster.h"

namespace datagen {

// "VARDEX" and its subtitle on a transparent ground (title_art.cpp).
Canvas titlePicture(int width, int height);
// Dusk over the sea with the carrier and a banking fighter (menu_scenes.cpp).
Canvas menuBackground();
// A calm blue-grey instrument panel for the options screen (menu_scenes.cpp).
Canvas optionsBackground();
// Start-up: a general-arrangement drawing of the fighter under the title (loading_art.cpp).
Canvas startupLoadingPicture();
// World loading: ridges at dawn with a pair of fighters (loading_art.cpp).
Canvas worldLoadingPicture();

}  // namespace datagen
