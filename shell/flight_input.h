// The flight's input: keyboard axes on every message, keys for views,
// controls and switches, the joystick on the 10 ms timer, and leaving.
#pragma once

#include <cstdint>

#include "platform/platform.h"

void flightInput(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                 intptr_t lParam);
// Leaves the flight for the main menu: unloads the world, restores what the
// flight changed.
void leaveFlight();
