/*
 * Runs the real program through runProgram() on the headless platform, with an idle hook that
 * records how many passes ran, hands each pass number to the test's script, and posts quit with
 * code 99 once maxPasses is reached. The input helpers inject keyboard and mouse messages
 * addressed to mainWindow, so the running program handles them as if the platform had delivered
 * them.
 */
#include "app_runner.h"

#include "shell/main_window.h"

namespace testsupport {

AppRun runApp(const std::vector<platform::DisplayMode>& modes,
              std::function<void(long pass)> script, long maxPasses) {
    platform::headless::enable(modes);
    AppRun run;
    platform::headless::setIdleHook([&](long pass) {
        run.idlePasses = pass + 1;
        if (pass >= maxPasses) {
            platform::postQuit(99);
            return;
        }
        if (script) script(pass);
    });
    run.exitCode = runProgram();
    // The hook captures run by reference, so it is cleared before run goes out of scope and no
    // later idle pass can write to it.
    platform::headless::setIdleHook(nullptr);
    return run;
}

namespace {

void send(uint32_t type, uintptr_t wParam, intptr_t lParam) {
    platform::headless::inject(platform::Message{mainWindow, type, wParam, lParam});
}

}  // namespace

void keyDownOnly(int virtualKey) { send(platform::MsgKeyDown, virtualKey, 1); }
// A key-up's lParam sets bits 30 and 31 on top of a repeat count of 1.
void keyUpOnly(int virtualKey) { send(platform::MsgKeyUp, virtualKey, 1 | (3 << 30)); }

void pressKey(int virtualKey) {
    keyDownOnly(virtualKey);
    keyUpOnly(virtualKey);
}

void moveMouse(int x, int y) { send(platform::MsgMouseMove, 0, platform::packPoint(x, y)); }

void clickLeft() {
    send(platform::MsgLeftButtonDown, platform::MouseLeft, 0);
    send(platform::MsgLeftButtonUp, 0, 0);
}

}  // namespace testsupport
