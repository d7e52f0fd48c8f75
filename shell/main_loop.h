// The one loop of the program: it drains the window's messages and, when
// none is pending, draws a frame of the current screen; the window
// procedure hands every message to the same screen's input.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "shell/screen_state.h"

// Returns the exit code carried by the quit message.
int runMainLoop();
intptr_t mainWindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                        intptr_t lParam);
