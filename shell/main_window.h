// The program's start: the screen size, the one main window in full screen,
// its OpenGL context and projection, and the tear-down at exit.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "shell/window_state.h"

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
