// The program's start: the screen size, the one main window in full screen,
// its OpenGL context and projection, and the tear-down at exit.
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

extern const char* const kWindowClassName;
extern const char* const kWindowTitle;

constexpr int kLaunchFailed = 555;
constexpr int kLaunchSucceeded = 111;

// The whole run: launch, main loop, exit code (1 when no window could be made).
int runProgram();
int launch();
platform::WindowHandle createMainWindow(const char* title, int width, int height, bool full);
void changeDisplayMode(int width, int height);
bool setupPixelFormat(platform::WindowHandle window);
void createRenderContext(int width, int height);
void resizeView(int width, int height);
void releaseRenderContext();
void recreateMainWindow();
