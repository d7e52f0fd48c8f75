// The platform layer's own state, shared by its files and by nothing else.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct Window {
    SDL_Window* sdl = nullptr;
    WindowProc proc = nullptr;
    bool fullScreen = false;
    bool hasGlPixelFormat = false;
};

struct GlContext {
    SDL_GLContext sdl = nullptr;
    WindowHandle window = nullptr;  // the window it was made on
};

struct Timer {
    WindowHandle window;
    uintptr_t id;
    uint32_t intervalMs;
    uint32_t lastFiredMs;
};

struct PlatformState {
    bool videoStarted = false;
    std::map<std::string, WindowProc> windowClasses;
    std::vector<WindowHandle> windows;
    std::deque<Message> queue;
    bool quitPosted = false;
    int quitCode = 0;
    std::vector<Timer> timers;
    std::array<bool, 256> keys{};
    int cursorCount = 0;
    // The mode changeDisplayMode switched to, until the display is restored.
    bool modeChanged = false;
    DisplayMode changedMode;

    bool headless = false;
    std::vector<DisplayMode> headlessModes;  // the desktop mode first
    DisplayMode headlessCurrent;
    uint32_t headlessClock = 0;
    bool headlessCalendarFixed = false;
    int64_t headlessCalendar = 0;
    std::vector<headless::RecordedBox> boxes;
    std::function<void(long)> idleHook;
    long idlePasses = 0;
    std::function<void(GlContextHandle)> contextDeleteHook;
    WindowHandle headlessCursorWindow = nullptr;  // the simulated pointer
    int headlessCursorX = 0;
    int headlessCursorY = 0;

    // The open joystick; a game controller is read through SDL's mapping.
    bool joystickStarted = false;
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr;
    // The headless platform's virtual joystick: one of SDL's own virtual
    // devices, held open here to be set.
    SDL_Joystick* virtualDevice = nullptr;
    std::function<void(WindowHandle)> swapHook;
};

PlatformState& state();
// Starts SDL's video the first time a service needs it; false when there is no display.
bool ensureVideo();
// The window that owns an SDL window id, or null.
WindowHandle windowFromSdlId(uint32_t id);
// Gives the window its class on the display (WM_CLASS on X11); before it is shown.
void setDisplayClass(SDL_Window* window, const char* className);

}  // namespace platform
