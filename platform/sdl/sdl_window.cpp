// Windows, display modes, the OpenGL context and the cursor.
#include <algorithm>
#include <cstdio>

#include "platform/sdl/sdl_state.h"

namespace platform {

// Function-local static, shared with the other platform files through sdl_state.h.
PlatformState& state() {
    static PlatformState s;
    return s;
}

// Video is started at most once. A failure prints SDL's error, and the start is tried again on the
// next call.
bool ensureVideo() {
    PlatformState& s = state();
    if (s.videoStarted) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "video: %s\n", SDL_GetError());
        return false;
    }
    s.videoStarted = true;
    return true;
}

// A linear search of the open windows.
WindowHandle windowFromSdlId(uint32_t id) {
    for (WindowHandle w : state().windows)
        if (SDL_GetWindowID(w->sdl) == id) return w;
    return nullptr;
}

bool registerWindowClass(const char* className, WindowProc proc) {
    // A class name registered twice keeps its first procedure; emplace reports false in that case.
    return state().windowClasses.emplace(className, proc).second;
}

void unregisterWindowClass(const char* className) { state().windowClasses.erase(className); }

namespace {

// Asks for 8 bits each of red, green and blue, no alpha or stencil, a 16-bit depth buffer, double
// buffering and the compatibility profile. These attributes take effect only if they are set
// before the window is made.
void requestPixelFormat() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// A full-screen window covers the display in the mode it is in: the switched
// mode, or the desktop as it stands when no switch to the size was made. Under
// the headless platform the mode is simulated and the window is a bare window
// of its size.
void coverDisplay(int& width, int& height, uint32_t& flags) {
    PlatformState& s = state();
    if (s.headless) {
        flags |= SDL_WINDOW_BORDERLESS;
        if (s.headlessCurrent.width > 0 && s.headlessCurrent.height > 0) {
            width = s.headlessCurrent.width;
            height = s.headlessCurrent.height;
        }
        return;
    }
    // The window is exactly the size of the switched mode, so it goes exclusive full screen in
    // that mode.
    if (s.modeChanged && s.changedMode.width == width && s.changedMode.height == height) {
        flags |= SDL_WINDOW_FULLSCREEN;
        return;
    }
    // Otherwise the window covers the desktop at its current size. If the desktop mode cannot be
    // read, the requested size is kept.
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    DisplayMode desktop;
    if (desktopDisplayMode(desktop)) {
        width = desktop.width;
        height = desktop.height;
    }
}

}  // namespace

WindowHandle createWindow(const char* className, const char* title, int width, int height,
                          bool fullScreen) {
    PlatformState& s = state();
    auto cls = s.windowClasses.find(className);
    // Refuses an unregistered class, a non-positive size, or a missing display.
    if (cls == s.windowClasses.end() || width <= 0 || height <= 0 || !ensureVideo())
        return nullptr;

    // Made hidden and shown once its class is set: window managers read the
    // class when a window is mapped.
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (fullScreen) coverDisplay(width, height, flags);

    requestPixelFormat();
    SDL_Window* sdl = SDL_CreateWindow(title, 0, 0, width, height, flags);
    // Records whether the window was made with the OpenGL flag; createGlContext and
    // describePixelFormat refuse windows without it.
    bool glFormat = sdl != nullptr;
    if (sdl == nullptr) {
        // No pixel format OpenGL can use: the window itself may still be made.
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        sdl = SDL_CreateWindow(title, 0, 0, width, height, flags & ~SDL_WINDOW_OPENGL);
        if (sdl == nullptr) return nullptr;
    }
    setDisplayClass(sdl, className);
    SDL_ShowWindow(sdl);
    auto* window = new Window{sdl, cls->second, fullScreen, glFormat};
    s.windows.push_back(window);
    return window;
}

// The window's timers and queued messages are removed, and the simulated pointer forgets it,
// before the SDL window is destroyed, so nothing later refers to the freed handle.
void destroyWindow(WindowHandle window) {
    if (window == nullptr) return;
    PlatformState& s = state();
    s.windows.erase(std::remove(s.windows.begin(), s.windows.end(), window), s.windows.end());
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(),
                                  [window](const Timer& t) { return t.window == window; }),
                   s.timers.end());
    s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(),
                                 [window](const Message& m) { return m.window == window; }),
                  s.queue.end());
    if (s.headlessCursorWindow == window) s.headlessCursorWindow = nullptr;
    SDL_DestroyWindow(window->sdl);
    delete window;
}

void clientSize(WindowHandle window, int& width, int& height) {
    // Both values are zero for a null window.
    width = height = 0;
    if (window != nullptr) SDL_GetWindowSize(window->sdl, &width, &height);
}

void focusWindow(WindowHandle window) {
    if (window == nullptr) return;
    SDL_RaiseWindow(window->sdl);
    SDL_SetWindowInputFocus(window->sdl);
}

// ---- display modes ----------------------------------------------------------

namespace {

DisplayMode fromSdl(const SDL_DisplayMode& m) {
    // Depth comes from the bits per pixel of SDL's pixel format.
    return DisplayMode{m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format)), m.refresh_rate};
}

}  // namespace

bool desktopDisplayMode(DisplayMode& out) {
    PlatformState& s = state();
    // Headless, the first listed mode stands for the desktop.
    if (s.headless) {
        if (s.headlessModes.empty()) return false;
        out = s.headlessModes.front();
        return true;
    }
    SDL_DisplayMode m;
    if (!ensureVideo() || SDL_GetDesktopDisplayMode(0, &m) != 0) return false;
    out = fromSdl(m);
    return true;
}

bool currentDisplayMode(DisplayMode& out) {
    PlatformState& s = state();
    if (s.headless) {
        if (s.headlessModes.empty()) return false;
        // Headless, the current mode is the one changeDisplayMode last set.
        out = s.headlessCurrent;
        return true;
    }
    SDL_DisplayMode m;
    if (!ensureVideo() || SDL_GetCurrentDisplayMode(0, &m) != 0) return false;
    out = fromSdl(m);
    return true;
}

// Only width and height are compared, so depth and refresh rate do not matter; only display 0 is
// searched.
bool displayModeAvailable(int width, int height) {
    PlatformState& s = state();
    if (s.headless) {
        return std::any_of(s.headlessModes.begin(), s.headlessModes.end(),
                           [&](const DisplayMode& m) { return m.width == width && m.height == height; });
    }
    if (!ensureVideo()) return false;
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) == 0 && m.w == width && m.h == height) return true;
    }
    return false;
}

bool changeDisplayMode(const DisplayMode& mode) {
    PlatformState& s = state();
    // Cleared first so that a refused switch leaves no mode recorded, and coverDisplay then falls
    // back to desktop full screen. Headless, only the width and height of the simulated mode
    // change.
    s.modeChanged = false;
    if (!displayModeAvailable(mode.width, mode.height)) return false;
    if (s.headless) {
        s.headlessCurrent.width = mode.width;
        s.headlessCurrent.height = mode.height;
        return true;
    }
    // SDL switches the display when a full-screen window of the size is shown;
    // a full-screen window that already exists is moved to the new mode here.
    for (WindowHandle w : s.windows) {
        if (!w->fullScreen) continue;
        SDL_DisplayMode m{};
        m.w = mode.width;
        m.h = mode.height;
        SDL_SetWindowDisplayMode(w->sdl, &m);
        SDL_SetWindowSize(w->sdl, mode.width, mode.height);
        SDL_SetWindowFullscreen(w->sdl, SDL_WINDOW_FULLSCREEN);
    }
    s.modeChanged = true;
    s.changedMode = mode;
    return true;
}

// Full-screen windows leave full screen, and because modeChanged is cleared, later full-screen
// windows cover the desktop. Headless, the first listed mode becomes current again.
void restoreDisplayMode() {
    PlatformState& s = state();
    s.modeChanged = false;
    if (s.headless) {
        if (!s.headlessModes.empty()) s.headlessCurrent = s.headlessModes.front();
        return;
    }
    for (WindowHandle w : s.windows)
        if (w->fullScreen) SDL_SetWindowFullscreen(w->sdl, 0);
}

// ---- OpenGL -----------------------------------------------------------------

bool windowHasGlPixelFormat(WindowHandle window) {
    return window != nullptr && window->hasGlPixelFormat;
}

GlContextHandle createGlContext(WindowHandle window) {
    if (!windowHasGlPixelFormat(window)) return nullptr;
    SDL_GLContext sdl = SDL_GL_CreateContext(window->sdl);
    if (sdl == nullptr) {
        std::fprintf(stderr, "GL context: %s\n", SDL_GetError());
        return nullptr;
    }
    // Draw as fast as the driver allows: no waiting for the vertical blank.
    SDL_GL_SetSwapInterval(0);
    // The context remembers its window so that deleteGlContext can make it current again for the
    // delete hook.
    return new GlContext{sdl, window};
}

bool makeCurrent(WindowHandle window, GlContextHandle context) {
    // A null context releases whatever context is current; any other context needs a window.
    if (context == nullptr) return SDL_GL_MakeCurrent(nullptr, nullptr) == 0;
    if (window == nullptr) return false;
    return SDL_GL_MakeCurrent(window->sdl, context->sdl) == 0;
}

void deleteGlContext(GlContextHandle context) {
    if (context == nullptr) return;
    PlatformState& s = state();
    bool windowAlive =
        std::find(s.windows.begin(), s.windows.end(), context->window) != s.windows.end();
    // Headless, when a delete hook is set and the window is still open, the context is made
    // current for the hook. The previous window and context are then restored before the context
    // is deleted.
    if (s.headless && s.contextDeleteHook && windowAlive) {
        SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
        SDL_GLContext previous = SDL_GL_GetCurrentContext();
        if (makeCurrent(context->window, context)) s.contextDeleteHook(context);
        SDL_GL_MakeCurrent(previousWindow, previous);
    }
    SDL_GL_DeleteContext(context->sdl);
    delete context;
}

bool describePixelFormat(WindowHandle window, PixelFormatInfo& out) {
    // Reads the attributes of the current context, so one must be current. colourBits sums red,
    // green, blue and alpha, for example 8 + 8 + 8 + 0 = 24.
    if (!windowHasGlPixelFormat(window) || SDL_GL_GetCurrentContext() == nullptr) return false;
    int r = 0, g = 0, b = 0, a = 0, depth = 0, doubled = 0, accelerated = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &r);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &g);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &b);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &a);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubled);
    // The driver's own word on whether it draws through an accelerated
    // visual; Mesa's software rasterisers count as drivers here.
    if (SDL_GL_GetAttribute(SDL_GL_ACCELERATED_VISUAL, &accelerated) != 0) accelerated = 1;
    out.colourBits = r + g + b + a;
    out.depthBits = depth;
    out.doubleBuffer = doubled != 0;
    out.accelerated = accelerated != 0;
    return true;
}

void swapBuffers(WindowHandle window) {
    if (window != nullptr) SDL_GL_SwapWindow(window->sdl);
    PlatformState& s = state();
    // The swap hook runs even for a null window.
    if (s.headless && s.swapHook) s.swapHook(window);
}

void* glProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

// ---- cursor -----------------------------------------------------------------

int showCursor(bool show) {
    PlatformState& s = state();
    // The count starts at 0, and the cursor shows while the count is at least 0. One hide gives -1
    // and hides the cursor; a later show returns it to 0 and shows it again. Before video starts,
    // only the count changes.
    s.cursorCount += show ? 1 : -1;
    if (s.videoStarted) SDL_ShowCursor(s.cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return s.cursorCount;
}

void setCursorPosition(WindowHandle window, int x, int y) {
    if (window == nullptr) return;
    PlatformState& s = state();
    // Headless, the position is only recorded for cursorPosition to return.
    if (s.headless) {
        s.headlessCursorWindow = window;
        s.headlessCursorX = x;
        s.headlessCursorY = y;
        return;
    }
    SDL_WarpMouseInWindow(window->sdl, x, y);
}

// Returns the window under the pointer and the coordinates inside it. The result is null when the
// pointer is over no window of this platform. Headless, it returns the recorded position instead.
WindowHandle cursorPosition(int& x, int& y) {
    PlatformState& s = state();
    if (s.headless) {
        if (s.headlessCursorWindow == nullptr) return nullptr;
        x = s.headlessCursorX;
        y = s.headlessCursorY;
        return s.headlessCursorWindow;
    }
    if (!s.videoStarted) return nullptr;
    SDL_Window* focus = SDL_GetMouseFocus();
    if (focus == nullptr) return nullptr;
    WindowHandle window = windowFromSdlId(SDL_GetWindowID(focus));
    if (window == nullptr) return nullptr;
    SDL_GetMouseState(&x, &y);
    return window;
}

// ---- headless configuration ---------------------------------------------------

namespace headless {

// Switches to a simulated display whose current mode is the first given mode, or a zeroed mode
// when none is given. It also clears the message boxes, hooks, idle count, queued messages, quit
// flag, timers, key state and simulated pointer, so each run starts from the same state.
void enable(const std::vector<DisplayMode>& modes) {
    PlatformState& s = state();
    s.headless = true;
    s.headlessModes = modes;
    s.headlessCurrent = modes.empty() ? DisplayMode{} : modes.front();
    s.headlessCalendarFixed = false;
    s.boxes.clear();
    s.idleHook = nullptr;
    s.idlePasses = 0;
    s.contextDeleteHook = nullptr;
    s.swapHook = nullptr;
    s.queue.clear();
    s.quitPosted = false;
    s.timers.clear();
    s.keys.fill(false);
    s.headlessCursorWindow = nullptr;
}

// Only the flag and hooks are cleared; the simulated modes, clock and records are kept.
void disable() {
    PlatformState& s = state();
    s.headless = false;
    s.idleHook = nullptr;
    s.contextDeleteHook = nullptr;
    s.swapHook = nullptr;
}

bool enabled() { return state().headless; }
const std::vector<RecordedBox>& messageBoxes() { return state().boxes; }
void clearMessageBoxes() { state().boxes.clear(); }
void setClock(uint32_t ms) { state().headlessClock = ms; }
void advanceClock(uint32_t ms) { state().headlessClock += ms; }
void inject(const Message& message) { state().queue.push_back(message); }
void setCursor(WindowHandle window, int x, int y) {
    PlatformState& s = state();
    s.headlessCursorWindow = window;
    s.headlessCursorX = x;
    s.headlessCursorY = y;
}
// Setting a new hook restarts the idle pass count.
void setIdleHook(std::function<void(long)> hook) {
    state().idleHook = std::move(hook);
    state().idlePasses = 0;
}
void setContextDeleteHook(std::function<void(GlContextHandle)> hook) {
    state().contextDeleteHook = std::move(hook);
}
void setSwapHook(std::function<void(WindowHandle)> hook) { state().swapHook = std::move(hook); }

}  // namespace headless

}  // namespace platform
