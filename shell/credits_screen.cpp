/*
 * Each frame draws the credits over the sliding menu backdrop, then ends the frame; Escape returns
 * to the main menu.
 */
#include "shell/credits_screen.h"

#include <GL/gl.h>

#include "render/render_context.h"
#include "shell/end_frame.h"
#include "shell/flight_sounds.h"
#include "shell/interface_setup.h"
#include "shell/main_menu.h"
#include "shell/menu_drawing.h"
#include "shell/screen_state.h"
#include "shell/window_state.h"

const char* const kCreditLines[5] = {
    "Vardex Simulation Version 1.00",
    "Written by the Vardex simulation team",
    "Sounds, textures and terrain made by our own data generator",
    "Text set in the DejaVu typefaces",
    "Thank you for flying - press ESC to return",
};

void creditsFrame() {
    updateIntroSound();
    const float offset = slideOffset();
    drawMenuBackdrop(offset);
    glColor3f(0.8f, 0.8f, 0.04f);
    // The lines stand 60 units apart from y = 240 (240, 300, ... 480), and all move sideways with
    // the slide offset.
    for (int i = 0; i < 5; ++i)
        renderContext->printScaled(150.0f + offset, 240.0f + 60.0f * i, kCreditLines[i], 4, 0.9f,
                                   0.9f);
    renderContext->endOverlay();
    endFrame();
}

void creditsInput(platform::WindowHandle, uint32_t message, uintptr_t wParam, intptr_t) {
    // Only a key-down of Escape acts; every other message is ignored.
    if (message == platform::MsgKeyDown && wParam == platform::vk::Escape) setScreen(MainMenu);
}
