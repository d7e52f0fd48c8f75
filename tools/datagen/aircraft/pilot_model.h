// The pilot figure's ten parts and their texture list.
#pragma once

#include <string>

#include "aircraft/pilot_pose.h"
#include "kit/loft.h"
#include "kit/model_writer.h"

namespace datagen {

class OutputTree;

namespace pilot {

// The file each limb is read from, under data/pilot/.
std::string limbFile(Limb limb);
// One limb in metres in the figure's axes; pivot 0 is its joint.
Mesh limbMesh(Limb limb);
// Picture regions of the flight-suit texture (slot 0 of the pilot list).
loft::Projection suitFront();
loft::Projection suitBack();
loft::Projection suitSide(double side);

}  // namespace pilot

// data/pilot/*.obj, data/pilot/pilotTGA.ini and its picture.
bool writePilot(OutputTree& out);

}  // namespace datagen
