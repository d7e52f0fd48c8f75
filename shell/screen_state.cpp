/*
 * Defines the shared screen and input globals and switches screens.
 */
#include "shell/screen_state.h"

#include "platform/platform.h"

// -1 matches no screen until setScreen runs.
int32_t screenState = -1;
uint32_t screenTimerStart = 0;
int32_t mouseX = 0;
int32_t mouseY = 0;
uint8_t shiftDown = 0;
uint8_t ctrlDown = 0;

void setScreen(int32_t state, bool startTimer) {
    if (startTimer) screenTimerStart = platform::milliseconds();
    screenState = state;
}
