// The options screen: resolution and volume, kept with OK or dropped with
// Cancel.
#pragma once

#include <cstdint>

#include "platform/platform.h"

void optionsFrame();
void optionsInput(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                  intptr_t lParam);
// The next supported resolution index after the given one, wrapping after
// the last; the index itself when no mode is supported at all.
int nextSupportedResolution(int index);
