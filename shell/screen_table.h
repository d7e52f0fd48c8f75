// Every screen the loop can show, each a frame function for idle time and an
// input function for the window procedure, found by its screen state.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct Screen {
    int32_t state;
    void (*frame)();
    void (*input)(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                  intptr_t lParam);
};

// The screen of a state, or null for a state without handlers (Loading and
// the -1 of start-up).
const Screen* screenFor(int32_t state);
