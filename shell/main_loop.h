// The one loop of the program: it drains the window's messages and, when
// none is pending, draws a frame of the current screen. One integer, the
// screen state, decides which screen draws and which one hears the input.
#pragma once

#include <cstdint>

#include "platform/platform.h"

enum ScreenState : int32_t {
    MainMenu = 1,
    Flight = 4,
    Options = 6,
    Credits = 7,
    Loading = 14,
};

extern int32_t screenState;
extern uint32_t screenTimerStart;
extern int32_t mouseX;
extern int32_t mouseY;
extern uint8_t shiftDown;
extern uint8_t ctrlDown;

// Stores the new state, taking effect at the next idle pass; with startTimer
// the screen timer starts again from now.
void setScreen(int32_t state, bool startTimer = true);

// Returns the exit code carried by the quit message.
int runMainLoop();
intptr_t mainWindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                        intptr_t lParam);
