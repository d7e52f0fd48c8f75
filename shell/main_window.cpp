#include "shell/main_window.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "shell/configuration.h"
#include "shell/flight_sounds.h"
#include "shell/interface_setup.h"
#include "shell/joystick.h"
#include "shell/main_loop.h"
#include "shell/world_loading.h"

const char* const kWindowClassName = "MERLO";
const char* const kWindowTitle = "VaverezavaziZ100";

int runProgram() {
    fullScreen = 1;
    if (launch() == kLaunchFailed) return 1;
    // Once the window exists, so a missing device is told in front of it.
    openJoystick();
    startIntroSound();
    const int exitCode = runMainLoop();
    // A flight's objects hold textures of the context that goes now.
    unloadWorld();
    releaseRenderContext();
    closeJoystick();
    closeSounds();
    return exitCode;
}

int launch() {
    readConfiguration();
    const Resolution& size = resolutionFor(resolutionIndex);
    screenWidth = size.width;
    screenHeight = size.height;
    platform::WindowHandle window =
        createMainWindow(kWindowTitle, screenWidth, screenHeight, fullScreen != 0);
    if (window == nullptr) return kLaunchFailed;
    mainWindow = window;
    clientRect = ClientRect{};
    platform::clientSize(mainWindow, clientRect.right, clientRect.bottom);
    // A display that kept its own mode gives a window of its own size; every
    // 2D layout is drawn at the size the window really got.
    if (clientRect.right > 0 && clientRect.bottom > 0) {
        screenWidth = clientRect.right;
        screenHeight = clientRect.bottom;
    }
    createRenderContext(clientRect.right, clientRect.bottom);
    initialiseInterface();
    return kLaunchSucceeded;
}

platform::WindowHandle createMainWindow(const char* title, int width, int height, bool full) {
    platform::registerWindowClass(kWindowClassName, mainWindowProc);
    if (full) {
        changeDisplayMode(width, height);
        platform::showCursor(false);
    }
    platform::WindowHandle window =
        platform::createWindow(kWindowClassName, title, width, height, full);
    if (window == nullptr) return nullptr;
    platform::focusWindow(window);
    platform::showCursor(false);
    return window;
}

void changeDisplayMode(int width, int height) {
    platform::DisplayMode mode;
    if (!platform::currentDisplayMode(mode)) {
        platform::messageBox(mainWindow, "Could Not Enum Display Settings", "Error");
        return;
    }
    mode.width = width;
    mode.height = height;
    if (platform::changeDisplayMode(mode)) return;
    // A display that cannot take the size keeps its mode and the window covers
    // its desktop, with the canvas scaled to it; only a desktop smaller than
    // the smallest size the program lays out is refused.
    platform::DisplayMode desktop;
    const Resolution& smallest = kResolutions[0];
    if (platform::desktopDisplayMode(desktop) && desktop.width >= smallest.width &&
        desktop.height >= smallest.height)
        return;
    platform::messageBox(mainWindow, "Display Mode Not Compatible", "Error");
    platform::postQuit(0);
}

// The window's pixel format is fixed when it is made, so choosing it means
// checking the window got one; setting it is binding a context to it.
bool setupPixelFormat(platform::WindowHandle window) {
    if (!platform::windowHasGlPixelFormat(window)) {
        platform::messageBox(mainWindow, "ChoosePixelFormat failed", "Error");
        return false;
    }
    glContext = platform::createGlContext(window);
    if (glContext == nullptr || !platform::makeCurrent(window, glContext)) {
        platform::messageBox(mainWindow, "SetPixelFormat failed", "Error");
        return false;
    }
    platform::PixelFormatInfo info;
    if (platform::describePixelFormat(window, info) && !info.accelerated) {
        platform::messageBox(mainWindow,
                             "Your Graphic Card does not support OpenGL Hardware Accelleration!",
                             "MESSAGE");
        platform::postQuit(0);
    }
    return true;
}

void createRenderContext(int width, int height) {
    if (!setupPixelFormat(mainWindow)) platform::postQuit(0);
    if (glContext != nullptr) platform::makeCurrent(mainWindow, glContext);
    resizeView(width, height);
}

void resizeView(int width, int height) {
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height), 0.01,
                   113183152.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

namespace {

void releaseContextAndClass() {
    if (glContext != nullptr) {
        platform::makeCurrent(nullptr, nullptr);
        platform::deleteGlContext(glContext);
        glContext = nullptr;
    }
    platform::unregisterWindowClass(kWindowClassName);
}

}  // namespace

void releaseRenderContext() {
    releaseContextAndClass();
    if (fullScreen) platform::restoreDisplayMode();
    // The window goes with its context, so that a run in the same process can
    // start again from nothing.
    platform::destroyWindow(mainWindow);
    mainWindow = nullptr;
}

void recreateMainWindow() {
    // The fonts and textures of the interface belong to the old context: they
    // go while it is still current.
    releaseInterface();
    releaseContextAndClass();
    // The old window is closed before the new one is made, so the new one is
    // the only one, in front, with the focus.
    platform::destroyWindow(mainWindow);
    mainWindow = nullptr;
    // Without a window there is nothing left to show or to answer keys: end
    // the program rather than run on blind.
    if (launch() == kLaunchFailed) platform::postQuit(1);
}
