/*
 * Shared 2D drawing for the menus: images in window pixels or on the 1024x768 canvas, the sliding
 * band and the pointer, all through renderContext, which must already exist.
 */
#include "shell/menu_drawing.h"

#include "render/render_context.h"
#include "shell/interface_setup.h"
#include "shell/screen_state.h"
#include "shell/window_state.h"

float slideOffset() {
    const float w = static_cast<float>(screenWidth);
    const float t = static_cast<float>(platform::milliseconds() - screenTimerStart) * 0.001f;
    // Starts one screen width to the left and reaches 0 after 0.25 s: at 0.1 s on a 1024-wide
    // screen it is -614.4, and it stays at 0 from then on.
    const float offset = -w + w * 4.0f * t;
    return offset > 0.0f ? 0.0f : offset;
}

void drawWindowImage(GLuint texture, float x0, float y0, float x1, float y1, float alpha) {
    renderContext->drawPanel(texture, 1.0f, 1.0f, 1.0f, x0, x1, y0, y1, alpha, false, 0.0f);
}

void drawCanvasImage(GLuint texture, float x0, float y0, float x1, float y1, float alpha) {
    const float sx = static_cast<float>(screenWidth) / 1024.0f;
    const float sy = static_cast<float>(screenHeight) / 768.0f;
    drawWindowImage(texture, x0 * sx, y0 * sy, x1 * sx, y1 * sy, alpha);
}

void drawBand(float offset, float alpha) {
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    // At any height the band spans from 100/768 below the top to 200/768 above the bottom,
    // starting 5 px left of the edge.
    drawWindowImage(interfaceImage(13), -5.0f + offset, h * 100.0f / 768.0f, w + offset,
                    h - h * 200.0f / 768.0f, alpha);
}

void drawPointer() {
    // The pointer icon keeps a size of 40 canvas pixels by scaling with the screen width.
    renderContext->drawIcon(static_cast<float>(mouseX), static_cast<float>(mouseY),
                            interfaceImage(65), 40.0f * static_cast<float>(screenWidth) / 1024.0f);
}
