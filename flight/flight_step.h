// The order of one frame's flight work, kept in one place: the landing gear
// measures its contact, its results are handed to the aircraft, then the
// aircraft's dynamics run.
#pragma once

struct LandingGear;
struct PlayerAircraft;

// Moves the aircraft (and its gear, when it has one) to time (s).
void stepFlight(PlayerAircraft& aircraft, LandingGear* gear, double time, bool brake);
