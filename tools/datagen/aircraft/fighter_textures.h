// Pictures for the carrier fighter, its seat and its pilot, each painted
// in the picture regions its models' texture coordinates are generated for.
#pragma once

#include "kit/raster.h"

namespace datagen::fighter {

// Fighter list (fighter_skin_art.cpp, cockpit_art.cpp).
Canvas panelGreyTexture();  // slot 0, and slot 0 of the seat list
Canvas aggressorTexture();  // slot 1, the other aircraft
Canvas wingTexture();       // slot 2
Canvas bodyTexture();       // slot 3
Canvas cockpitTexture();    // slot 4
// Seat list slot 1 and pilot list slot 0 (figure_art.cpp).
Canvas seatTexture();
Canvas flightSuitTexture();

}  // namespace datagen::fighter
