// One frame of the flight: advance the simulation to the clock and draw the
// whole picture in the current view, then swap.
#pragma once

void flightFrame();
