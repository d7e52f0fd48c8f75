/*
 * Writes the carrier, the airport buildings and the airport textures in that order, stopping at
 * the first writer that fails.
 */
#include "datagen.h"
#include "world_models/world_models.h"

namespace datagen {

bool writeWorldModels(OutputTree& out) {
    return writeCarrierModel(out) && writeAirportBuildings(out) && writeAirportTextures(out);
}

}  // namespace datagen
