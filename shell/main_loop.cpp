#include "shell/main_loop.h"

#include "shell/joystick.h"
#include "shell/screen_table.h"

int runMainLoop() {
    for (;;) {
        platform::Message message;
        if (platform::peekMessage(message)) {
            if (message.type == platform::MsgQuit) return static_cast<int>(message.wParam);
            platform::translateMessage(message);
            platform::dispatchMessage(message);
        } else if (const Screen* screen = screenFor(screenState)) {
            screen->frame();
        }
    }
}

intptr_t mainWindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                        intptr_t lParam) {
    shiftDown = platform::keyDown(platform::vk::Shift) ? 1 : 0;
    ctrlDown = platform::keyDown(platform::vk::Control) ? 1 : 0;
    // A joystick plugged in or pulled out is taken or dropped on any screen.
    if (message == platform::MsgDeviceChange) {
        openJoystick();
        return 0;
    }
    if (const Screen* screen = screenFor(screenState)) screen->input(window, message, wParam, lParam);
    if (message == platform::MsgMouseMove) {
        // Signed: a captured mouse left of or above the window is negative.
        mouseX = platform::pointX(lParam);
        mouseY = platform::pointY(lParam);
        return 0;
    }
    return platform::defaultWindowProc(window, message, wParam, lParam);
}
