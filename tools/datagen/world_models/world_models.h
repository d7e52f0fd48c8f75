// The carrier and the airport buildings. The program draws them as loaded,
// without the quarter turn the aircraft parts get, so their files are in
// world axes: x east, y north, z up, one unit one metre, the origin where the
// program places the object (the carrier on the sea, a building on the
// airport surface).
#pragma once

namespace datagen {

class OutputTree;

// data/ships/carr.obj
bool writeCarrierModel(OutputTree& out);
// data/airport/tower.obj, hanger.obj, radarbase.obj, radardome.obj
bool writeAirportBuildings(OutputTree& out);
// data/airport/airport.ini and its four pictures: surface, runway body,
// runway ends, fence
bool writeAirportTextures(OutputTree& out);

}  // namespace datagen
