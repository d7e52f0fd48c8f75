/*
 * Without a render context the capture step is skipped and the swap still happens.
 */
#include "shell/end_frame.h"

#include "platform/platform.h"
#include "render/render_context.h"
#include "shell/interface_setup.h"
#include "shell/window_state.h"

void endFrame() {
    if (renderContext != nullptr) renderContext->writeRequestedCapture();
    platform::swapBuffers(mainWindow);
}
