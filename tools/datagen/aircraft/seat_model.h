// The ejection seat ("data/es/mk14/main.obj") and its texture list. The
// seat is drawn upright in its own axes about its origin, the foot of the
// seat structure, which the program turns back by the recline angle and
// places at the fuselage's seat point.
#pragma once

#include "kit/loft.h"
#include "kit/model_writer.h"

namespace datagen {

class OutputTree;

namespace seat {

// In metres, x right, y forward, z up about the seat's origin; pivot 9 is
// the pilot point.
Mesh seatMesh();
// Picture regions of the seat texture (slot 1 of the seat list).
loft::Projection seatFront();
loft::Projection seatSide(double side);
loft::Projection seatTop();

}  // namespace seat

// data/es/mk14/main.obj, data/es/ejectionseat.ini and its pictures.
bool writeEjectionSeat(OutputTree& out);

}  // namespace datagen
