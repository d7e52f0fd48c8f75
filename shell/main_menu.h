// The main menu screen.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Clears and draws the background, the band shifted by offset, in the 2D
// window projection (left open for the caller); shared with the credits.
void drawMenuBackdrop(float offset);

void mainMenuFrame();
void mainMenuInput(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                   intptr_t lParam);
