// The main window, its GL context and the size every screen lays out at.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct ClientRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

extern uint8_t fullScreen;
extern int32_t screenWidth;
extern int32_t screenHeight;
extern platform::WindowHandle mainWindow;
extern platform::GlContextHandle glContext;
extern ClientRect clientRect;
