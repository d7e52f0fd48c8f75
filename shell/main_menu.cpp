#include "shell/main_menu.h"

#include <GL/gl.h>

#include "shell/interface_setup.h"
#include "shell/main_window.h"

void mainMenuFrame() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    platform::swapBuffers(mainWindow);
}

void mainMenuInput(platform::WindowHandle, uint32_t message, uintptr_t wParam, intptr_t) {
    if (message != platform::MsgKeyDown) return;
    if (wParam == platform::vk::Escape) {
        releaseInterface();
        platform::postQuit(0);
    }
}
