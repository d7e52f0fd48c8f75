/*
 * Places and draws the HUD's flight path marker. markerQuad shifts the ladder's corner quad by
 * sideslip and angle of attack and flattens it, and drawFlightPathMarker textures the result.
 */
#include <cmath>

#include "hud/hud.h"

void Hud::markerQuad(float angleOfAttack, float sideslip, int out[4][2]) {
    // headOffset holds its angle short of the tangent's run-away and counts
    // a value that is not a number as 0.
    const float dx = sideslip == 0.0f ? 0.0f : std::trunc(headOffsetX(-sideslip));
    const float dy = angleOfAttack == 0.0f ? 0.0f : std::trunc(headOffsetY(angleOfAttack));
    const int (&c)[4][2] = ladderCorners;
    // The ladder's centre in whole pixels; the y half-height is added to corner 0's y.
    const float cx = std::trunc((c[1][0] - c[0][0]) / 2.0f + c[0][0]);
    const float cy = std::trunc((c[2][1] - c[1][1]) / 2.0f + c[0][1]);
    transform2d.reset();
    transform2d.translate(-cx, -cy);
    // The translations on either side keep this scaling centred on the ladder's centre; the height
    // gets a fifth of the width's factor.
    transform2d.scale(markerScale, markerScale * 0.2f);
    transform2d.translate(cx, cy);
    transform2d.translate(dx + ladderOffsetX, dy + markerOffsetY);
    for (int i = 0; i < 4; ++i)
        transform2d.apply(static_cast<float>(c[i][0]), static_cast<float>(c[i][1]), out[i][0], out[i][1]);
}

void Hud::drawFlightPathMarker(float angleOfAttack, float sideslip) {
    // A zero texture handle means there is no marker picture, so nothing is drawn.
    if (markerTexture == 0) return;
    static const float kTexCoords[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    int q[4][2];
    markerQuad(angleOfAttack, sideslip, q);
    for (int i = 0; i < 4; ++i) {
        markerTexCoords[i][0] = kTexCoords[i][0];
        markerTexCoords[i][1] = kTexCoords[i][1];
    }
    drawTurnedPicture(markerTexture, q, markerTexCoords);
}
