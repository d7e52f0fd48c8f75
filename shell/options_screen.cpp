/*
 * Draws the options screen on each idle pass and handles its window messages. The frame draws the
 * background, the band, the four buttons, the pointer, the labels, the pending resolution and
 * volume, and the graphics card and joystick lines. Input passes mouse presses to the buttons and
 * then acts on their clicks: a resolution click moves pendingResolutionIndex to the next supported
 * mode, and a volume click steps volume. OK copies both into resolutionIndex and savedVolume,
 * writes the configuration and recreates the window only if the size changed. OK, Cancel and
 * Escape each pop one GL attribute level before returning to MainMenu.
 */
#include "shell/options_screen.h"

#include <GL/gl.h>

#include <cstdio>

#include "render/render_context.h"
#include "shell/configuration.h"
#include "shell/end_frame.h"
#include "shell/flight_sounds.h"
#include "shell/interface_setup.h"
#include "shell/joystick.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/menu_drawing.h"
#include "shell/screen_state.h"

namespace {

// The four buttons in the order they are drawn, enabled and given the mouse; leaveOptions disables
// all of them.
Button* const kOptionButtons[] = {&resolutionButton, &volumeButton, &okButton, &cancelButton};

void leaveOptions() {
    resolutionButton.clearClick();
    for (Button* b : kOptionButtons) b->disable();
}

}  // namespace

// Example: from index 4 the first candidate wraps to 0; if modes 0 to 3 are unsupported, the fifth
// step lands back on 4 and returns it.
int nextSupportedResolution(int index) {
    // Five steps visit every mode once, so the search always ends.
    int candidate = index;
    for (int step = 0; step < kResolutionCount; ++step) {
        // Wraps past the last index: candidate 4 gives 5, which is above 4, so the next candidate
        // is 0.
        candidate = candidate + 1 > kResolutionCount - 1 ? 0 : candidate + 1;
        if (supportedModes[candidate]) return candidate;
    }
    return index;
}

void optionsFrame() {
    // The volume button is heard at once.
    updateIntroSound();
    const float offset = slideOffset();
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    glDisable(GL_LIGHTING);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    renderContext->beginOverlay();
    drawWindowImage(interfaceImage(11), -1.0f, 0.0f, w, h, 1.0f);
    drawBand(offset, 0.91f);

    for (Button* b : kOptionButtons) b->draw(mouseX, mouseY);
    drawPointer();

    glColor3ub(145, 185, 220);
    renderContext->printScaled(249.0f + offset, 223.0f, "RESOLUTION", 2, 2.0f, 2.0f);
    renderContext->printScaled(249.0f + offset, 370.0f, "VOLUME", 2, 2.0f, 2.0f);
    char text[160];
    std::snprintf(text, sizeof text, "%d", volume);
    // Unlike the other labels, this text also slides vertically: with offset -640 it starts at
    // (-391, 1030) and settles at (249, 390).
    renderContext->printScaled(249.0f + offset, 390.0f - offset, text, 4, 1.0f, 1.0f);
    // An index outside the table shows 640 x 480, the fallback of resolutionFor.
    const Resolution& pending = resolutionFor(pendingResolutionIndex);
    std::snprintf(text, sizeof text, "%d x %d", pending.width, pending.height);
    renderContext->printScaled(249.0f + offset, 243.0f, text, 4, 1.0f, 1.0f);
    renderContext->printScaled(114.0f + offset, 151.0f, "OPTION", 4, 3.0f, 2.0f);

    glColor3f(1.0f, 1.0f, 0.0f);
    std::snprintf(text, sizeof text, "Graphic Card:%s / %s", renderContext->glVendor.c_str(),
                  renderContext->glRenderer.c_str());
    renderContext->printScaled(100.0f + offset, 500.0f, text, 6, 1.0f, 1.0f);
    // A name of zero or one character prints no joystick line.
    if (joystick.name.size() > 1) {
        char line[320];
        std::snprintf(line, sizeof line, "Joystick:    %s", joystick.name.c_str());
        renderContext->printScaled(100.0f + offset, 525.0f, line, 6, 1.0f, 1.0f);
    }

    renderContext->endOverlay();
    endFrame();
}

void optionsInput(platform::WindowHandle, uint32_t message, uintptr_t wParam, intptr_t) {
    // Buttons are re-enabled on every message, because leaving through OK or Cancel disables them.
    for (Button* b : kOptionButtons) b->enable();

    // Escape leaves without touching resolutionIndex or writing the configuration.
    if (message == platform::MsgKeyDown && wParam == platform::vk::Escape) {
        glPopAttrib();
        setScreen(MainMenu);
        return;
    }
    if (message == platform::MsgLeftButtonDown)
        for (Button* b : kOptionButtons) b->mouseDown(mouseX, mouseY);
    if (message == platform::MsgLeftButtonUp)
        for (Button* b : kOptionButtons) b->mouseUp(mouseX, mouseY);

    if (resolutionButton.wasClicked()) {
        resolutionButton.clearClick();
        pendingResolutionIndex = nextSupportedResolution(pendingResolutionIndex);
    }
    if (volumeButton.wasClicked()) {
        // Volume cycles 0, 10, ..., 100, and 100 plus 10 wraps to 0.
        volume += 10;
        if (volume > 100) volume = 0;
        volumeButton.clearClick();
        resolutionButton.clearClick();
    }
    if (okButton.wasClicked()) {
        // Compared before resolutionIndex is overwritten, or a change would never be seen.
        const bool resolutionChanged = pendingResolutionIndex != resolutionIndex;
        savedVolume = volume;
        resolutionIndex = pendingResolutionIndex;
        leaveOptions();
        writeConfiguration(resolutionIndex, savedVolume);
        okButton.clearClick();
        glPopAttrib();
        if (resolutionChanged) recreateMainWindow();
        setScreen(MainMenu);
    } else if (cancelButton.wasClicked()) {
        leaveOptions();
        cancelButton.clearClick();
        glPopAttrib();
        setScreen(MainMenu);
    }
}
