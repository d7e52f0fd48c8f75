/*
 * Draws the pitch ladder as a texture window mapped onto a turned quad. ladderWindow picks the
 * vertical texture span from the pitch. ladderQuad moves the ladder corners through transform2d to
 * follow sideslip, angle of attack and bank. drawPitchLadder hands both results to
 * drawTurnedPicture.
 */
#include <algorithm>
#include <cmath>

#include "hud/hud.h"

namespace {

float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

void Hud::ladderWindow(float pitch, float& vTop, float& vBottom) const {
    const float p = std::clamp(finiteOrZero(pitch), -90.0f, 90.0f);
    // Pitch from -90 to 90 moves the centre linearly from ladderHalfSpan to 1 - ladderHalfSpan;
    // with a half span of 0.25, pitch 45 gives 0.625.
    const float centre = p == 0.0f ? 0.5f : 0.5f - (0.5f - ladderHalfSpan) * (-p / 90.0f);
    vTop = centre + ladderHalfSpan + ladderMargin;
    vBottom = centre - (ladderHalfSpan + ladderMargin);
}

void Hud::ladderQuad(float roll, float angleOfAttack, float sideslip, int out[4][2]) {
    const float aoa = std::clamp(finiteOrZero(angleOfAttack), -13.0f, 13.0f);
    const float beta = std::clamp(finiteOrZero(sideslip), -8.0f, 8.0f);
    const float bank = finiteOrZero(roll);
    // At zero bank only sideslip shifts the ladder; at 90 degrees only the angle-of-attack term
    // does, with its sign flipped.
    const double r = bank * 0.01745329;
    const float shift = static_cast<float>(std::cos(r) * headOffsetX(-beta) -
                                           std::sin(r) * headOffsetY(aoa));
    const int (&c)[4][2] = ladderCorners;
    const float cx = std::trunc((c[1][0] - c[0][0]) / 2.0f + c[0][0]);
    const float cy = std::trunc((c[2][1] - c[0][1]) / 2.0f + c[0][1]);
    // Each step acts after the ones before it: move the centre to the origin, shift, turn, move
    // back, then add the fixed offset. This order makes the turn happen about the ladder's own
    // centre.
    transform2d.reset();
    transform2d.translate(-cx, -cy);
    transform2d.translate(shift, 0.0f);
    transform2d.rotate(bank);
    transform2d.translate(cx, cy);
    transform2d.translate(ladderOffsetX, ladderOffsetY);
    for (int i = 0; i < 4; ++i)
        transform2d.apply(static_cast<float>(c[i][0]), static_cast<float>(c[i][1]), out[i][0], out[i][1]);
}

// The ladder picture slides through a window turned with the bank: its
// bars stay level with the horizon while the HUD turns with the aircraft.
void Hud::drawPitchLadder(float pitch, float roll, float angleOfAttack, float sideslip) {
    if (ladderTexture == 0) return;
    float vTop, vBottom;
    ladderWindow(pitch, vTop, vBottom);
    int q[4][2];
    ladderQuad(roll, angleOfAttack, sideslip, q);
    const float texCoords[4][2] = {{0.0f, vTop}, {1.0f, vTop}, {1.0f, vBottom}, {0.0f, vBottom}};
    drawTurnedPicture(ladderTexture, q, texCoords);
}
