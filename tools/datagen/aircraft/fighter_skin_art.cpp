// The fighter's skins: low-visibility grey over lighter grey, panel lines
// and rivets at the real stations, worn paint, tail and nose markings, the
// low-visibility insignia, intake warning chevrons and burnt nozzle metal.
#include <cmath>
#include <string>

#include "aircraft/fighter_layout.h"
#include "aircraft/fighter_textures.h"
#include "kit/noise.h"
#include "kit/text.h"
#include "kit/texture_paint.h"

namespace datagen::fighter {

namespace {

const Color kUpper = rgb(112, 122, 132);
const Color kLower = rgb(160, 168, 174);
const Color kMarking = rgb(72, 80, 90);
const Color kPanelLine = rgb(60, 66, 72);

// Worn paint: soft mottling and streaks along the airflow (a runs fore and aft).
Color weathered(Color base, double a, double b, uint32_t seed) {
    const float mottle = fbm(static_cast<float>(a * 1.3), static_cast<float>(b * 1.3), 4, seed) - 0.5f;
    const float streak = valueNoise(static_cast<float>(a * 0.8), static_cast<float>(b * 22.0), seed + 7) - 0.5f;
    const float grain = hashUnit(static_cast<int32_t>(a * 400), static_cast<int32_t>(b * 400), seed + 3) - 0.5f;
    return scaled(base, 1.0f + mottle * 0.10f + streak * 0.05f + grain * 0.03f);
}

Color nozzleMetal(double y, double across, uint32_t seed) {
    const double t = std::clamp((kNozzleFrontY - y) / (kNozzleFrontY - kNozzleExitY), 0.0, 1.0);
    Color c = mix(rgb(118, 110, 100), rgb(74, 64, 70), static_cast<float>(t));
    // Petal seams round the nozzle.
    const double petal = std::fabs(std::fmod(across * 9.0 + 100.0, 1.0) - 0.5);
    if (petal < 0.06 && y < -7.35) c = scaled(c, 0.7f);
    return weathered(c, y * 3, across, seed);
}

// Body stations carrying a frame joint: lines across the skin there.
const double kFrames[] = {7.05, 5.20, 1.60, 0.40, -0.90, -2.20, -3.40, -4.60, -5.80, -6.70};

void panelLine(const Sheet& s, double a0, double b0, double a1, double b1) {
    s.line(a0, b0, a1, b1, 0.014, kPanelLine, 0.55f);
    s.rivets(a0, b0 + 0.03, a1, b1 + 0.03, 0.05, kPanelLine, 0.30f);
}

void insignia(const Sheet& s, double a, double b, double r, Color c) {
    s.ring(a, b, r, r * 0.10, c, 0.85f);
    // An arrowhead inside the ring and bars either side: the service's own mark.
    s.line(a - r * 0.55, b - r * 0.45, a + r * 0.55, b, r * 0.14, c, 0.85f);
    s.line(a - r * 0.55, b + r * 0.45, a + r * 0.55, b, r * 0.14, c, 0.85f);
    s.rect(a - r * 2.2, b - r * 0.16, a - r * 1.1, b + r * 0.16, c, 0.85f);
    s.rect(a + r * 1.1, b - r * 0.16, a + r * 2.2, b + r * 0.16, c, 0.85f);
}

void paintPlan(const Sheet& s, bool top, uint32_t seed) {
    s.fill([&](double y, double x) {
        const double ax = std::fabs(x);
        if (y < kNozzleFrontY && ax > kNozzleX - kNozzleFrontRadius && ax < kNozzleX + kNozzleFrontRadius)
            return nozzleMetal(y, (ax - kNozzleX) / kNozzleFrontRadius, seed);
        Color base = top ? kUpper : kLower;
        if (y > 7.05) base = mix(base, rgb(140, 146, 150), 0.5f);  // radome
        return weathered(base, y, x, seed);
    });
    for (double y : kFrames) {
        const double w = std::min(2.2, bodySection(y).halfWidth + (y > 0.5 && y < 5.9 ? 1.0 : 0.0));
        panelLine(s, y, -w, y, w);
    }
    for (double x : {-0.28, 0.28}) panelLine(s, 2.6, x, -6.9, x);
    if (top) {
        // Walkways on the extensions beside the cockpit, gun blast panel, sill lines.
        for (double side : {1.0, -1.0}) {
            s.rect(3.0, side * 0.64, 4.6, side * 0.92, rgb(70, 74, 78), 0.55f);
            s.line(2.7, side * 0.54, 6.2, side * 0.54, 0.02, rgb(50, 54, 58), 0.8f);
        }
        s.rect(7.25, -0.10, 7.65, 0.10, rgb(52, 50, 48), 0.7f);
        // Anti-glare panel ahead of the windscreen.
        s.rect(kWindscreenBaseY, -0.36, 6.95, 0.36, rgb(58, 62, 66), 0.8f);
        s.line(2.9, 0, -2.8, 0, 0.012, kPanelLine, 0.4f);
    } else {
        // Gear bay doors and access panels.
        s.outline(4.0, -0.16, 5.2, 0.16, 0.014, kPanelLine, 0.6f);
        for (double side : {1.0, -1.0}) {
            s.outline(-1.1, side * 0.85, 0.4, side * 1.30, 0.014, kPanelLine, 0.6f);
            s.outline(-3.6, side * 0.3, -2.7, side * 0.7, 0.012, kPanelLine, 0.5f);
        }
        insignia(s, -3.0, 0.0, 0.22, rgb(118, 126, 134));
    }
}

// Heights of the colour demarcation along the side: the chine line.
double demarcation(double y) { return bodySection(y).centre + 0.03; }

void paintSide(const Sheet& s, const Typeface& face, double side, uint32_t seed) {
    s.fill([&](double y, double z) {
        if (y < kNozzleFrontY && std::fabs(z - kNozzleZ) < kNozzleFrontRadius)
            return nozzleMetal(y, (z - kNozzleZ) / kNozzleFrontRadius, seed);
        const double wobble = (fbm(static_cast<float>(y * 0.7), 3.0f, 3, seed + 11) - 0.5) * 0.10;
        const float t = smoothstep(-0.05f, 0.05f, static_cast<float>(z - demarcation(y) - wobble));
        return weathered(mix(kLower, kUpper, t), y, z, seed);
    });
    for (double y : kFrames) {
        const Section sec = bodySection(y);
        panelLine(s, y, sec.bottom, y, sec.top);
    }
    panelLine(s, 7.6, demarcation(7.6), -6.9, demarcation(-6.9));
    // Fin: rudder outline, spar lines, tip cap; the tail code and a band.
    auto fin = [&](double sf, double f) { return finPoint(sf, f, side); };
    for (double f : {0.25, 0.5}) panelLine(s, fin(0.08, f).y, fin(0.08, f).z, fin(0.96, f).y, fin(0.96, f).z);
    panelLine(s, fin(0.92, 0).y, fin(0.92, 0).z, fin(0.92, 1).y, fin(0.92, 1).z);
    s.line(fin(kRudderLow, kRudderHingeFraction).y, fin(kRudderLow, kRudderHingeFraction).z,
           fin(kRudderHigh, kRudderHingeFraction).y, fin(kRudderHigh, kRudderHingeFraction).z, 0.02, kPanelLine, 0.8f);
    s.rect(fin(0.80, 0.1).y, fin(0.80, 0.1).z, fin(0.86, 0.9).y, fin(0.86, 0.9).z, kMarking, 0.8f);
    const V3 code = fin(0.45, 0.42);
    s.text(face, "VX", code.y, code.z, 0.42, kMarking, 0.9f);
    s.text(face, "207", fin(0.72, 0.45).y, fin(0.72, 0.45).z, 0.16, kMarking, 0.9f);
    // Access panels along the side.
    for (double y : {5.6, 3.9, 0.9, -1.6, -3.9}) s.outline(y, -0.5, y - 0.55, -0.2, 0.012, kPanelLine, 0.6f);
    for (double y : {2.4, -2.6, -5.2}) s.outline(y, 0.18, y - 0.35, 0.38, 0.012, kPanelLine, 0.6f);
    // Rescue arrow pointing up at the canopy release.
    const Color rescue = rgb(200, 44, 36);
    s.line(4.75, 0.36, 4.75, 0.62, 0.025, rescue, 0.9f);
    s.line(4.68, 0.54, 4.75, 0.64, 0.025, rescue, 0.9f);
    s.line(4.82, 0.54, 4.75, 0.64, 0.025, rescue, 0.9f);
    s.text(face, "RESCUE", 4.75, 0.29, 0.07, rescue, 0.9f);
    // Nose number, name under the cockpit, insignia on the aft fuselage.
    s.text(face, "207", 6.95, 0.06, 0.30, kMarking, 0.85f);
    s.text(face, "VARDEX", 3.3, 0.42, 0.09, kMarking, 0.9f);
    insignia(s, -4.4, -0.18, 0.24, kMarking);
    // Formation lights: pale green strips on the nose, fin and tail.
    const Color lamp = rgb(176, 226, 150);
    s.rect(5.55, 0.28, 6.05, 0.33, lamp, 0.9f);
    s.rect(-5.3, 0.26, -5.9, 0.31, lamp, 0.9f);
    s.line(fin(0.55, 0.05).y, fin(0.55, 0.05).z, fin(0.85, 0.05).y - 0.3, fin(0.85, 0.05).z, 0.05, lamp, 0.9f);
    // Red warning chevron at the intake lip.
    for (int i = 0; i < 3; ++i) {
        const double y = 2.02 - i * 0.02;
        s.line(y, -0.70, y - 0.22, -0.42, 0.03, rgb(190, 40, 34), 0.9f);
        s.line(y - 0.22, -0.42, y, -0.14, 0.03, rgb(190, 40, 34), 0.9f);
    }
}

void paintWing(const Sheet& s, bool top, uint32_t seed) {
    s.fill([&](double y, double x) {
        const double span = std::fabs(x);
        Color base = top ? kUpper : kLower;
        // Worn, lighter paint along the leading edges.
        const double f = (wingLeadingEdge(span) - y) / wingChord(span);
        if (span > 0.9 && f > -0.02 && f < 0.04) base = mix(base, rgb(176, 180, 182), 0.35f);
        return weathered(base, y, span, seed);
    });
    auto at = [](double span, double f) { return wingPoint(span, f, 1.0); };
    auto along = [&](double f, double s0, double s1) { panelLine(s, at(s0, f).y, s0, at(s1, f).y, s1); };
    auto across = [&](double span, double f0, double f1) {
        panelLine(s, at(span, f0).y, span, at(span, f1).y, span);
    };
    along(kSlatHingeFraction, kSlatInner, kSlatOuter);
    along(kHingeFraction, kFlapInner, kAileronOuter);
    along(0.30, 1.2, 5.5);
    along(0.55, 1.2, 5.5);
    across(kFlapOuter, 0.0, 1.0);  // wing fold at the aileron's inboard end
    for (double span = 1.6; span < 5.5; span += 0.6) across(span, kSlatHingeFraction, kHingeFraction);
    across(kSlatOuter, 0, 1);
    if (top) {
        s.rect(at(1.3, 0.2).y, 1.05, at(1.3, 0.55).y, 1.6, rgb(70, 74, 78), 0.5f);
        for (double span : {1.9, 2.7}) s.ring(at(span, 0.4).y, span, 0.06, 0.012, kPanelLine, 0.7f);
        s.rect(at(5.65, 0.3).y, 5.62, at(5.65, 0.6).y, 5.70, rgb(176, 226, 150), 0.9f);
        // Walkway on the leading-edge extension beside the cockpit.
        s.rect(3.0, 0.64, 4.6, 0.92, rgb(70, 74, 78), 0.55f);
    } else {
        for (double span : {2.25, 3.95}) s.outline(at(span, 0.25).y, span - 0.06, at(span, 0.6).y, span + 0.06, 0.014,
                                                   kPanelLine, 0.7f);
        insignia(s, at(4.4, 0.45).y, 4.4, 0.26, rgb(118, 126, 134));
    }
}

void paintStab(const Sheet& s, bool top, uint32_t seed) {
    s.fill([&](double y, double x) { return weathered(top ? kUpper : kLower, y, x, seed); });
    const double spindle = kStabRootLeY - kStabSpindleFraction * kStabRootChord;
    s.ring(spindle, kStabRootX + 0.12, 0.07, 0.012, kPanelLine, 0.7f);
    for (double f : {0.3, 0.65}) {
        const double y0 = kStabRootLeY - f * kStabRootChord, y1 = kStabTipLeY - f * kStabTipChord;
        panelLine(s, y0, kStabRootX, y1, kStabTipX);
    }
}

}  // namespace

Canvas panelGreyTexture() {
    Canvas c(64, 64);
    c.fill([](float x, float y) { return weathered(kUpper, x * 0.05, y * 0.05, 401); });
    return c;
}

Canvas aggressorTexture() {
    // Splinter camouflage in three blue greys.
    Canvas c(256, 256);
    c.fill([](float x, float y) {
        const float n = fbm(x * 0.012f + y * 0.004f, y * 0.012f - x * 0.003f, 3, 512);
        const Color tone = n < 0.42f ? rgb(88, 104, 128) : n < 0.56f ? rgb(132, 146, 160) : rgb(170, 178, 186);
        return weathered(tone, x * 0.02, y * 0.02, 513);
    });
    return c;
}

Canvas bodyTexture() {
    Canvas c(1024, 1024);
    const Typeface face("DejaVuSans-Bold.ttf");
    paintPlan({&c, skinTop()}, true, 301);
    paintPlan({&c, skinBottom()}, false, 302);
    paintSide({&c, skinRight()}, face, 1, 303);
    paintSide({&c, skinLeft()}, face, -1, 304);
    return c;
}

Canvas wingTexture() {
    Canvas c(1024, 1024);
    paintWing({&c, wingTop(1)}, true, 311);
    paintWing({&c, wingBottom(1)}, false, 312);
    paintStab({&c, stabTop(1)}, true, 313);
    paintStab({&c, stabBottom(1)}, false, 314);
    const Sheet brake{&c, brakeTop()};
    brake.fill([](double y, double x) { return weathered(kUpper, y, x, 315); });
    brake.outline(kBrakeHingeY - 0.02, -kBrakeHalfWidth + 0.03, kBrakeHingeY - kBrakeLength + 0.03,
                  kBrakeHalfWidth - 0.03, 0.02, kPanelLine, 0.6f);
    return c;
}

}  // namespace datagen::fighter
