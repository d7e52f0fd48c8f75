// Runs the real program in-process on the headless platform: the real
// start-up, main loop and window procedure, with messages injected and the
// clock driven by a script that runs at every idle pass (once per frame).
#pragma once

#include <functional>
#include <vector>

#include "platform/platform.h"

namespace testsupport {

struct AppRun {
    int exitCode = -1;
    long idlePasses = 0;
};

// Runs runProgram() until it returns; the script gets the idle-pass number.
// A run that has not ended after maxPasses idle passes is stopped with exit
// code 99, so a broken transition fails its test instead of hanging it.
AppRun runApp(const std::vector<platform::DisplayMode>& modes,
              std::function<void(long pass)> script, long maxPasses = 2000);

// A key-down (and key-up) of a virtual key to the program's window.
void pressKey(int virtualKey);
void keyDownOnly(int virtualKey);
void keyUpOnly(int virtualKey);
void moveMouse(int x, int y);
void clickLeft();

}  // namespace testsupport
