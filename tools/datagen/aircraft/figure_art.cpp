// The ejection seat's cushions, harness and warning labels, and the
// pilot's flight suit, survival vest, G-suit, gloves, boots and helmet.
#include <cmath>

#include "aircraft/fighter_textures.h"
#include "aircraft/pilot_model.h"
#include "aircraft/pilot_pose.h"
#include "aircraft/seat_model.h"
#include "kit/noise.h"
#include "kit/text.h"
#include "kit/texture_paint.h"

namespace datagen::fighter {

namespace {

// Subtracting 0.5 centres each noise, so folds and weave darken as well as lighten the base; folds
// are stretched more along a (×9) than b (×6), and the weave changes every 1/600 of a unit.
Color fabric(Color c, double a, double b, uint32_t seed) {
    const float folds = fbm(static_cast<float>(a * 9), static_cast<float>(b * 6), 4, seed) - 0.5f;
    const float weave = hashUnit(static_cast<int32_t>(a * 600), static_cast<int32_t>(b * 600), seed + 1) - 0.5f;
    return scaled(c, 1.0f + folds * 0.35f + weave * 0.05f);
}

const Color kSeatFrame = rgb(62, 65, 68);
const Color kCushion = rgb(70, 74, 54);
const Color kStrap = rgb(132, 122, 92);
const Color kSuit = rgb(98, 102, 68);
const Color kVest = rgb(78, 80, 56);
const Color kGSuit = rgb(124, 118, 86);
const Color kGlove = rgb(40, 38, 36);
const Color kHelmet = rgb(214, 216, 210);

// The fill tests the highest band first: above z 0.95 is the head box, 0.28 to 0.95 the cushion,
// and everything lower the frame.
void seatFrontArt(const Sheet& s, const Typeface& face) {
    s.fill([](double x, double z) {
        if (z > 0.95) return fabric(rgb(90, 94, 96), x, z, 611);  // head box
        if (z > 0.28) return fabric(kCushion, x, z, 612);
        return fabric(kSeatFrame, x, z, 613);
    });
    // Quilting, then the harness: shoulder straps, lap belt and the box.
    for (double z = 0.40; z < 0.95; z += 0.09) s.line(-0.19, z, 0.19, z, 0.004, rgb(46, 50, 36), 0.8f);
    // Shoulder straps 0.044 wide at x ±0.085 run from the lap belt up to the head box.
    for (double x : {-0.085, 0.085}) s.rect(x - 0.022, 0.42, x + 0.022, 0.95, kStrap);
    s.rect(-0.2, 0.36, 0.2, 0.41, kStrap);
    // The buckle is drawn after the belt so it stays on top of it.
    s.rect(-0.04, 0.37, 0.04, 0.43, rgb(150, 154, 156));
    // Warning triangle and stripes on the head box.
    for (int i = 0; i < 8; ++i) {
        // Eight diagonal strokes 0.045 apart, from x −0.18 to the last at 0.135, alternate yellow
        // (even i) and black (odd i).
        const double x = -0.18 + i * 0.045;
        s.line(x, 0.97, x + 0.03, 1.0, 0.012, i % 2 ? rgb(20, 20, 20) : rgb(232, 190, 30));
    }
    // These three strokes close a triangle with its apex at (0, 1.10) and its base along z 1.03.
    s.line(-0.04, 1.03, 0.0, 1.10, 0.008, rgb(200, 40, 36));
    s.line(0.0, 1.10, 0.04, 1.03, 0.008, rgb(200, 40, 36));
    s.line(0.04, 1.03, -0.04, 1.03, 0.008, rgb(200, 40, 36));
    s.text(face, "EJECTION", 0.0, 1.125, 0.018, rgb(230, 230, 226));
}

void seatSideArt(const Sheet& s, double side) {
    // Multiplying y by side mirrors the noise, so the left and right faces are not the same
    // pattern.
    s.fill([side](double y, double z) { return fabric(kSeatFrame, y * side, z, 621); });
    s.line(-0.12, 0.05, -0.12, 1.12, 0.01, rgb(40, 42, 44));
    s.rivets(-0.10, 0.05, -0.10, 1.12, 0.04, rgb(120, 124, 128), 0.7f);
    s.rect(0.05, 0.40, 0.40, 0.46, kStrap);
    s.rect(-0.05, 0.98, 0.06, 1.10, rgb(200, 40, 36));
    // The pale box sits 0.02 inside the red one on every side, leaving a red border.
    s.rect(-0.03, 1.0, 0.04, 1.08, rgb(230, 230, 226));
}

// Flight suit, front or back: vest, harness, G-suit, gloves, boots, helmet.
void suitArt(const Sheet& s, bool front, uint32_t seed) {
    // The order of the tests decides overlaps. Within the helmet zone, z 0.645 to 0.69 is a neck
    // of suit fabric, and |x| < 0.018 above 0.72 is the stripe.
    s.fill([seed](double x, double z) {
        const double ax = std::fabs(x);
        if (z > 0.645) {
            // Helmet, with a stripe down the middle.
            if (z > 0.72 && ax < 0.018) return rgb(60, 70, 96);
            if (z < 0.69) return fabric(kSuit, x, z, seed);
            return fabric(kHelmet, x * 0.3, z * 0.3, seed);
        }
        // Hands are tested before boots, so (0.2, −0.8) comes out glove, not boot.
        if (ax > 0.18 && z < 0.02) return fabric(kGlove, x, z, seed);  // hands
        if (z < -0.76) return fabric(rgb(30, 30, 30), x, z, seed);     // boots
        // The vest (z 0.14 to 0.60) and G-suit (−0.72 to 0.08) bands leave a gap from 0.08 to 0.14
        // that falls through to plain suit.
        if (ax < 0.21 && z > 0.14 && z < 0.60) return fabric(kVest, x, z, seed);
        if (ax < 0.19 && z < 0.08 && z > -0.72) return fabric(kGSuit, x, z, seed);
        return fabric(kSuit, x, z, seed);
    });
    for (double x : {-0.08, 0.08}) s.rect(x - 0.02, 0.05, x + 0.02, 0.60, kStrap);
    if (front) {
        s.rect(-0.16, 0.38, -0.06, 0.47, scaled(kVest, 0.8f));
        s.rect(0.06, 0.38, 0.16, 0.47, scaled(kVest, 0.8f));
        s.rect(-0.15, 0.50, -0.06, 0.53, rgb(30, 30, 30));
        for (double x : {-0.09, 0.09}) s.line(x, -0.7, x, 0.05, 0.006, scaled(kGSuit, 0.7f));
    } else {
        s.rect(-0.12, 0.80, 0.12, 0.83, rgb(200, 200, 196), 0.8f);  // reflective tape on the helmet
    }
}

void suitSideArt(const Sheet& s, uint32_t seed) {
    s.fill([seed](double y, double z) {
        if (z > 0.69) return fabric(kHelmet, y * 0.3, z * 0.3, seed);
        if (z < -0.76) return fabric(rgb(30, 30, 30), y, z, seed);
        // This thin glove band is tested before the G-suit band it overlaps, so z −0.05 to 0.02
        // stays glove.
        if (z < 0.02 && z > -0.05) return fabric(kGlove, y, z, seed);
        if (z > 0.14 && z < 0.60) return fabric(kVest, y, z, seed);
        if (z < 0.08 && z > -0.72) return fabric(kGSuit, y, z, seed);
        return fabric(kSuit, y, z, seed);
    });
    s.outline(-0.06, -0.30, 0.06, -0.12, 0.006, scaled(kGSuit, 0.7f));
}

}  // namespace

Canvas seatTexture() {
    Canvas c(512, 512);
    const Typeface face("DejaVuSans-Bold.ttf");
    seatFrontArt({&c, seat::seatFront()}, face);
    seatSideArt({&c, seat::seatSide(1)}, 1);
    seatSideArt({&c, seat::seatSide(-1)}, -1);
    const Sheet top{&c, seat::seatTop()};
    top.fill([](double y, double x) { return fabric(kCushion, y, x, 631); });
    return c;
}

// Each of the four regions gets its own seed, from 641 to 644, so front, back and sides carry
// different noise.
Canvas flightSuitTexture() {
    Canvas c(512, 512);
    suitArt({&c, pilot::suitFront()}, true, 641);
    suitArt({&c, pilot::suitBack()}, false, 642);
    suitSideArt({&c, pilot::suitSide(1)}, 643);
    suitSideArt({&c, pilot::suitSide(-1)}, 644);
    return c;
}

}  // namespace datagen::fighter
