// The main menu screen.
#pragma once

#include <cstdint>

#include "platform/platform.h"

void mainMenuFrame();
void mainMenuInput(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                   intptr_t lParam);
