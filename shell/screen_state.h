// The screen state: one integer that decides which screen draws and which
// one hears the input, and the input globals every screen reads.
#pragma once

#include <cstdint>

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
