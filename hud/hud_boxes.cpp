/*
 * Draws the HUD's fixed symbols: the two readout boxes, the blinking ground-warning cross, the
 * centre mark, and two textured pictures, the panel element and the combiner glass. Boxes and the
 * cross are given in canvas units, snapped to whole pixels by canvasPoint, and drawn through
 * drawLines with their outline. The warning's blink is timed from its first call, kept in
 * warningStarted and warningStart.
 */
#include <cmath>

#include "hud/hud.h"

namespace {

// Two diagonals between the same four canvas corners, forming an X.
constexpr float kWarningCross[2][4] = {{440.0f, 202.0f, 573.0f, 344.0f}, {573.0f, 202.0f, 440.0f, 344.0f}};

}  // namespace

void Hud::drawReadoutBoxes() {
    // In the fighter layout both boxes rise 38 canvas units; otherwise they sit 2 units lower.
    const float o = fighterLayout ? -38.0f : 2.0f;
    const float boxes[2][4] = {{402.0f, 261.0f + o, 439.0f, 275.0f + o},
                               {564.0f, 261.0f + o, 615.0f, 275.0f + o}};
    std::vector<HudLine> lines;
    for (const auto& b : boxes) {
        int x0, y0, x1, y1;
        canvasPoint(b[0], b[1], x0, y0);
        canvasPoint(b[2], b[3], x1, y1);
        const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
        const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
        lines.push_back({fx0, fy0, fx1, fy0});
        lines.push_back({fx1, fy0, fx1, fy1});
        lines.push_back({fx1, fy1, fx0, fy1});
        lines.push_back({fx0, fy1, fx0, fy0});
    }
    drawLines(lines);
}

void Hud::drawGroundWarning(uint32_t nowMilliseconds) {
    if (!warningStarted) {
        warningStarted = true;
        // The blink is timed from the first showing, so that frame is dark because elapsed 0 falls
        // on phase 0. The flag is not cleared here, so later warnings continue the same cycle.
        warningStart = nowMilliseconds;
    }
    // Unsigned subtraction still gives the right elapsed time after the millisecond counter wraps.
    if (!groundWarningLit(nowMilliseconds - warningStart)) return;
    std::vector<HudLine> lines;
    for (const auto& c : kWarningCross) {
        int x0, y0, x1, y1;
        canvasPoint(c[0], c[1], x0, y0);
        canvasPoint(c[2], c[3], x1, y1);
        lines.push_back({static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                         static_cast<float>(y1)});
    }
    drawLines(lines);
}

// A short level stroke on the HUD's boresight.
void Hud::drawCentreMark() {
    // The stroke is ±5 pixels, not scaled with the window.
    drawLines({{centreX - 5.0f, centreY, centreX + 5.0f, centreY}});
}

namespace {

// A picture on window pixels x0..x1, y0..y1 (y downwards), its top row at y0.
void drawPicture(GLuint texture, float x0, float y0, float x1, float y1, const float rgba[4]) {
    // Texture 0 means no picture was set, and nothing is drawn.
    if (texture == 0) return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT |
                 GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4fv(rgba);
    glBegin(GL_QUADS);
    // v = 1 goes on the top row y0, so the image stays upright under a projection whose y runs
    // downwards.
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x0, y0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x1, y0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x1, y1);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x0, y1);
    glEnd();
    glPopAttrib();
}

}  // namespace

void Hud::drawElement() {
    // White leaves the element's own colours untouched under modulate.
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    drawPicture(elementTexture, xs(elementRect[0]), ys(elementRect[1]), xs(elementRect[2]),
                ys(elementRect[3]), white);
}

// The combiner glass: a faint sheen with its frame, so the HUD reads as a
// glass in front of the scene rather than as marks on it.
void Hud::drawGlass(float left, float top, float right, float bottom, float dx, float dy,
                    bool tinted) {
    const float rgba[4] = {tinted ? red : 1.0f, tinted ? green : 1.0f, tinted ? blue : 1.0f, 1.0f};
    // The margins grow the window outward on each side before scaling, and dx and dy move it
    // afterwards in pixels.
    drawPicture(glassTexture, xs(windowRect[0] - left) + dx, ys(windowRect[1] - top) + dy,
                xs(windowRect[2] + right) + dx, ys(windowRect[3] + bottom) + dy, rgba);
}
