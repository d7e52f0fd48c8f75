// The credits screen.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Five lines, printed from top to bottom by creditsFrame.
extern const char* const kCreditLines[5];

void creditsFrame();
void creditsInput(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                  intptr_t lParam);
