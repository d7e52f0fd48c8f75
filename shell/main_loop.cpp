#include "shell/main_loop.h"

#include "shell/credits_screen.h"
#include "shell/main_menu.h"
#include "shell/options_screen.h"
#include "shell/main_window.h"

int32_t screenState = -1;
uint32_t screenTimerStart = 0;
int32_t mouseX = 0;
int32_t mouseY = 0;
uint8_t shiftDown = 0;
uint8_t ctrlDown = 0;

void setScreen(int32_t state, bool startTimer) {
    if (startTimer) screenTimerStart = platform::milliseconds();
    screenState = state;
}

namespace {

void drawFrame() {
    switch (screenState) {
    case MainMenu:
        mainMenuFrame();
        break;
    case Options:
        optionsFrame();
        break;
    case Credits:
        creditsFrame();
        break;
    default:
        break;
    }
}

void handleInput(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                 intptr_t lParam) {
    switch (screenState) {
    case MainMenu:
        mainMenuInput(window, message, wParam, lParam);
        break;
    case Options:
        optionsInput(window, message, wParam, lParam);
        break;
    case Credits:
        creditsInput(window, message, wParam, lParam);
        break;
    default:
        break;
    }
}

}  // namespace

int runMainLoop() {
    int exitCode = 0;
    for (;;) {
        platform::Message message;
        if (platform::peekMessage(message)) {
            if (message.type == platform::MsgQuit) {
                exitCode = static_cast<int>(message.wParam);
                break;
            }
            platform::translateMessage(message);
            platform::dispatchMessage(message);
        } else {
            drawFrame();
        }
    }
    releaseRenderContext();
    return exitCode;
}

intptr_t mainWindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                        intptr_t lParam) {
    shiftDown = platform::keyDown(platform::vk::Shift) ? 1 : 0;
    ctrlDown = platform::keyDown(platform::vk::Control) ? 1 : 0;
    handleInput(window, message, wParam, lParam);
    if (message == platform::MsgMouseMove) {
        // Signed: a captured mouse left of or above the window is negative.
        mouseX = platform::pointX(lParam);
        mouseY = platform::pointY(lParam);
        return 0;
    }
    return platform::defaultWindowProc(window, message, wParam, lParam);
}
