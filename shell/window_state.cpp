/*
 * Defines the window globals, starting at full screen 640 x 480.
 */
#include "shell/window_state.h"

uint8_t fullScreen = 1;
int32_t screenWidth = 640;
int32_t screenHeight = 480;
platform::WindowHandle mainWindow = nullptr;
platform::GlContextHandle glContext = nullptr;
ClientRect clientRect;
