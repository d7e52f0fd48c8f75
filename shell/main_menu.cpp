/*
 * Draws the main menu each frame, with its band, panel and text sliding in from the left, and maps
 * its keys. F sets the carrier fighter's start and loads the world, C opens the credits, O opens
 * the options on the saved volume and current resolution, and Escape frees the interface and posts
 * quit.
 */
#include "shell/main_menu.h"

#include <GL/gl.h>

#include <cstdio>

#include "render/render_context.h"
#include "shell/configuration.h"
#include "shell/end_frame.h"
#include "shell/flight_sounds.h"
#include "shell/flight_state.h"
#include "shell/interface_setup.h"
#include "shell/menu_drawing.h"
#include "shell/screen_state.h"
#include "shell/window_state.h"
#include "shell/world_loading.h"

void drawMenuBackdrop(float offset) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    renderContext->beginOverlay();
    drawWindowImage(interfaceImage(12), -1.0f, 0.0f, static_cast<float>(screenWidth),
                    static_cast<float>(screenHeight), 1.0f);
    drawBand(offset, 0.81f);
}

void mainMenuFrame() {
    updateIntroSound();
    const float offset = slideOffset();
    drawMenuBackdrop(offset);
    // The panel and the menu text shift by the same offset as the band, so they arrive together.
    drawCanvasImage(interfaceImage(14), 117.0f + offset, 146.0f, 488.0f + offset, 288.0f, 1.0f);

    glColor3f(1.0f, 1.0f, 0.0f);
    glDisable(GL_BLEND);
    static const char* const kLines[] = {"(F)LY SKY NOW", "(C)REDIT", "(O)PTION", "ESC QUIT"};
    for (int i = 0; i < 4; ++i)
        renderContext->printScaled(617.0f + offset, 268.0f + 60.0f * i, kLines[i], 4, 2.0f, 2.0f);
    renderContext->printScaled(135.0f + offset, 750.0f, "Version 1.00", 4, 1.1f, 1.2f);
    char position[32];
    // The pointer's window coordinates are printed at a fixed place that does not slide.
    std::snprintf(position, sizeof position, "%d %d", mouseX, mouseY);
    renderContext->printScaled(100.0f, 100.0f, position, 1, 1.0f, 1.0f);

    renderContext->endOverlay();
    endFrame();
}

void mainMenuInput(platform::WindowHandle, uint32_t message, uintptr_t wParam, intptr_t) {
    if (message != platform::MsgKeyDown) return;
    switch (wParam) {
    case platform::vk::Escape:
        releaseInterface();
        platform::postQuit(0);
        break;
    case 'F':
        carrierFighter = 1;
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        startSpeed = 230.0f;
        startPosition = Vector3(240000.0f, -635071.0f, 500.0f);
        loadWorld();
        break;
    case 'C':
        setScreen(Credits);
        break;
    case 'O':
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        // The options screen starts from the saved volume and the resolution in use, not from
        // values left by an earlier visit.
        volume = savedVolume;
        pendingResolutionIndex = resolutionIndex;
        setScreen(Options);
        break;
    default:
        break;
    }
}
