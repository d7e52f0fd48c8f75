// Backgrounds of the main menu and the options screen, laid out for the
// 1024 x 768 canvas: the title sits top left, the menu lines on the right
// between y 236 and 448, and a translucent band covers y 100 to 568.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "interface/art.h"
#include "interface/jet_shape.h"
#include "kit/noise.h"
#include "kit/shapes.h"
#include "kit/text.h"

namespace datagen {

namespace {

// This canvas is 1024 x 768 pixels, and every layout coordinate below assumes it.
constexpr int kW = 1024;
constexpr int kH = 768;

// ---------------------------------------------------------------- dusk scene

constexpr float kHorizon = 610.0f;
// The sun's centre sits 8 px above the horizon. paintSea later covers rows from 610 down, hiding
// the lower part of its 20 px disc.
constexpr float kSunX = 300.0f;
constexpr float kSunY = 602.0f;

// t runs from 0 at the top to 1 on the horizon row and picks colours from night blue down to
// orange at the horizon.
Color duskSky(float x, float y) {
    const float t = y / kHorizon;
    Color c = ramp({{0.0f, rgb(6, 10, 30)},
                    {0.30f, rgb(22, 24, 64)},
                    {0.55f, rgb(70, 40, 92)},
                    {0.75f, rgb(170, 80, 90)},
                    {0.90f, rgb(240, 140, 80)},
                    {1.0f, rgb(255, 200, 120)}},
                   t);
    // Warmer towards the sun, dimmer towards the right where the menu is read.
    const float dx = (x - kSunX) / kW;
    // Warmth falls off with horizontal distance from the sun and appears only in the lower sky. At
    // x = 812, dx = 0.5 gives exp(−1.25) ≈ 0.29 before the smoothstep.
    const float warmth = std::exp(-dx * dx * 5.0f) * smoothstep(0.35f, 1.0f, t);
    c = mix(c, rgb(255, 170, 90), warmth * 0.35f);
    // Darkens by up to 35 % where both the right side and the lower sky ramps are high.
    const float dim = 1.0f - 0.35f * smoothstep(0.3f, 1.0f, x / kW) * smoothstep(0.2f, 0.9f, t);
    return scaled(c, dim);
}

void paintStars(Canvas& c) {
    // A 128 × 40 grid of 8 × 7 px cells covers the top 280 rows. About 13 % of cells get one star,
    // jittered inside the cell.
    for (int gy = 0; gy < 40; ++gy)
        for (int gx = 0; gx < 128; ++gx) {
            if (hashUnit(gx, gy, 11) > 0.13f) continue;
            const float x = gx * 8 + hashUnit(gx, gy, 12) * 8, y = gy * 7 + hashUnit(gx, gy, 13) * 7;
            // Stars fade out between rows 60 and 280. Squaring b makes most stars faint and a few
            // bright.
            const float fade = 1.0f - smoothstep(60.0f, 280.0f, y);
            const float b = hashUnit(gx, gy, 14);
            c.addGlow(x, y, 0.6f + b * 0.5f, rgb(220, 230, 255), fade * (0.2f + 0.6f * b * b));
        }
}

// Layered cloud density at a point, 0..1.
float cloudDensity(float x, float y) {
    float d = 0;
    // Long stratus streaks low over the horizon.
    const float low = fbm(x / 230.0f, y / 16.0f, 5, 101);
    // Each band is windowed to its own rows and the densest band wins: low streaks at y 430–606,
    // mid bands at 230–470 and cirrus at 30–210 at 55 % strength.
    d = std::max(d, smoothstep(0.5f, 0.72f, low) * smoothstep(430.0f, 520.0f, y) * (1.0f - smoothstep(585.0f, 606.0f, y)));
    // Broken mid-level bands.
    const float mid = fbm(x / 320.0f + 3.0f, y / 42.0f, 6, 202);
    d = std::max(d, smoothstep(0.55f, 0.78f, mid) * smoothstep(230.0f, 300.0f, y) * (1.0f - smoothstep(400.0f, 470.0f, y)));
    // Thin cirrus high up.
    const float high = fbm(x / 480.0f, y / 11.0f, 5, 303);
    d = std::max(d, 0.55f * smoothstep(0.6f, 0.8f, high) * smoothstep(30.0f, 80.0f, y) * (1.0f - smoothstep(150.0f, 210.0f, y)));
    return d;
}

void paintClouds(Canvas& c) {
    // Only rows above the horizon are visited, so clouds never reach the sea.
    for (int y = 0; y < static_cast<int>(kHorizon); ++y)
        for (int x = 0; x < kW; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const float d = cloudDensity(fx, fy);
            if (d <= 0.001f) continue;
            // Lit where the density falls off towards the sun.
            const float dx = kSunX - fx, dy = kSunY - fy;
            // The + 1 keeps the division finite on the sun's centre pixel.
            const float len = std::sqrt(dx * dx + dy * dy) + 1.0f;
            // Density 6 px closer to the sun. Where it is lower than here (d > toward), the cloud
            // faces the sun and lit rises above its 0.35 base.
            const float toward = cloudDensity(fx + dx / len * 6.0f, fy + dy / len * 6.0f);
            const float lit = clamp01((d - toward) * 3.0f + 0.35f);
            const float nearSun = std::exp(-(len * len) / (420.0f * 420.0f));
            const Color shadow = mix(rgb(40, 26, 56), rgb(90, 50, 70), fy / kHorizon);
            const Color light = mix(rgb(150, 80, 110), rgb(255, 170, 100), nearSun);
            // Lighting counts for 40 % at the top and rises to 100 % at the horizon.
            const Color col = mix(shadow, light, lit * (0.4f + 0.6f * fy / kHorizon));
            c.blend(x, y, col, d * 0.92f);
        }
}

void paintSea(Canvas& c) {
    for (int y = static_cast<int>(kHorizon); y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            // The + 1.5 keeps below at least 2 on the first sea row (fy = 610.5). depth then runs
            // from 20 there to about 0.25 at the bottom, a perspective foreshortening.
            const float below = fy - kHorizon + 1.5f;
            const float depth = 40.0f / below;
            // Dividing by below makes wave features widen towards the viewer.
            const float across = (fx - 512.0f) / below;
            // Sky seen in the water, fading to deep blue close by.
            const float mirrorY = std::max(0.0f, kHorizon - below * 2.5f);
            // Near the horizon the water mostly shows sky, and close by it fades to deep blue.
            const float fresnel = std::exp(-below / 60.0f);
            Color col = mix(rgb(6, 10, 22), scaled(duskSky(fx, mirrorY), 0.8f), 0.25f + 0.65f * fresnel);
            const float wave = fbm(across * 0.9f, depth * 3.0f, 4, 404);
            col = scaled(col, 0.8f + 0.4f * wave);
            // The sun's path: a broad glow and sparkling streaks.
            const float width = 10.0f + below * 0.9f;
            const float path = std::exp(-std::pow((fx - kSunX) / width, 2.0f));
            const float glow = path * std::exp(-below / 260.0f);
            const float sparkle = smoothstep(0.6f, 0.82f, fbm(across * 2.5f, depth * 9.0f, 3, 505)) * path;
            col.r += 0.55f * glow + 1.0f * sparkle;
            col.g += 0.28f * glow + 0.7f * sparkle;
            col.b += 0.10f * glow + 0.35f * sparkle;
            // Haze on the horizon line.
            const float haze = std::exp(-below / 5.0f);
            // The horizon haze is confined to about 5 px below the horizon and centred on the sun
            // in x.
            col = mix(col, rgb(255, 190, 130), haze * 0.6f * std::exp(-std::pow((fx - kSunX) / 500.0f, 2.0f)));
            c.blend(x, y, col, 1.0f);
        }
}

Shape carrierShape() {
    // Bow to the left; waterline at 624, flight deck at 604.
    Shape s;
    // Main hull. The bow at x 598 points left and the stern is at 964.
    s.push_back(positive({{598, 603}, {964, 601}, {962, 611}, {952, 623}, {652, 625}, {628, 618}, {612, 609}}));
    s.push_back(positive({{690, 600}, {880, 599}, {880, 608}, {690, 609}}));  // angled-deck sponson
    s.push_back(rectContour(822, 582, 856, 604));                          // island
    s.push_back(rectContour(816, 576, 850, 586));                          // bridge
    s.push_back(rectContour(836, 552, 840, 578));                          // mast
    s.push_back(rectContour(826, 560, 850, 562.5f));                       // yards
    s.push_back(rectContour(829, 568, 847, 570));
    s.push_back(ellipseContour(843, 574, 5, 3.5f, 16));  // radome
    // Aircraft parked aft: tail fins above the deck edge.
    for (int i = 0; i < 6; ++i) {
        // Six parked tails aft, 14 px apart (x 872 to 942), and four forward, 16 px apart, from
        // 640.
        const float x = 872 + i * 14.0f;
        s.push_back(positive({{x, 602}, {x + 2.5f, 594}, {x + 5, 594}, {x + 7, 602}}));
    }
    for (int i = 0; i < 4; ++i) {
        const float x = 640 + i * 16.0f;
        s.push_back(positive({{x, 602}, {x + 2.5f, 596}, {x + 4.5f, 596}, {x + 6, 602}}));
    }
    return s;
}

void paintCarrier(Canvas& c) {
    const Mask hull = fillShape(carrierShape(), kW, kH);
    // Its reflection first, broken up by the waves.
    Canvas& dst = c;
    // The reflection is drawn before the hull. Each row from 625 to 699 samples the hull at 2 ×
    // 624 − y, mirrored about the waterline (row 625 reads row 623), and fades linearly to zero by
    // row 700.
    for (int y = 625; y < 700; ++y)
        for (int x = 590; x < 980; ++x) {
            // Noise shifts each sample sideways so the reflection breaks up.
            const float wobble = (fbm(x / 9.0f, y / 2.0f, 2, 606) - 0.5f) * 8.0f;
            const int my = 2 * 624 - y;
            const float m = hull.at(static_cast<int>(x + wobble), my);
            if (m > 0) dst.blend(x, y, rgb(8, 8, 16), m * 0.55f * (1.0f - (y - 625) / 75.0f));
        }
    c.paint(hull, rgb(12, 10, 20));
    // Sunset catching the deck edge and the island's sun side.
    Mask rim = hull;
    // Hull pixels not covered by its copy moved 2 px leave a thin edge band, used as the deck edge
    // catching the sunset. The horizontal version below lights a vertical edge.
    rim.subtract(hull.shifted(0, 2));
    c.paint(rim, rgb(255, 150, 80), 0.55f);
    Mask side = hull;
    side.subtract(hull.shifted(2, 0));
    c.paint(side, rgb(255, 140, 70), 0.35f);
    // Wake trailing from the stern and foam at the bow.
    for (int y = 619; y < 634; ++y)
        for (int x = 940; x < kW; ++x) {
            const float spread = (x - 940) * 0.08f + 2.0f;
            // The wake widens by 0.08 px per column behind the stern and fades to zero at x =
            // 1030, just past the canvas edge.
            const float v = std::exp(-std::pow((y - 624.0f) / spread, 2.0f)) * (1.0f - (x - 940) / 90.0f);
            const float foam = fbm(x / 6.0f, y / 1.5f, 3, 707);
            c.blend(x, y, rgb(200, 170, 170), clamp01(v * foam * 0.9f));
        }
    // Deck and mast lights.
    c.addGlow(838, 553, 1.6f, rgb(255, 60, 40), 1.6f);
    c.addGlow(600, 603, 1.4f, rgb(120, 255, 140), 1.4f);
    c.addGlow(962, 601, 1.4f, rgb(255, 255, 230), 1.3f);
    for (int i = 0; i < 9; ++i) c.addGlow(700 + i * 28.0f, 600.5f, 0.9f, rgb(255, 210, 150), 0.9f);
}

void paintJet(Canvas& c, const JetPose& pose, float trails) {
    const Mask body = fillShape(jetSilhouette(pose), kW, kH);
    // Wingtip vapour trails streaming back in the hard turn.
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 12; ++i) {
            // Twelve 1.2 m segments trail from 3.9 m behind the origin at the wingtips (±6.75 m),
            // fading quadratically to zero. They are painted before the body so the aircraft
            // covers their start.
            const float x0 = -3.9f - i * 1.2f, x1 = x0 - 1.2f;
            const Vec2 a = jetPoint(pose, x0, 6.75f * side, -0.1f), b = jetPoint(pose, x1, 6.75f * side, -0.1f);
            const float fade = trails * (1.0f - i / 12.0f) * (1.0f - i / 12.0f);
            c.paint(strokeMask(kW, kH, {a, b}, pose.scale * 0.1f), rgb(255, 225, 210), fade * 0.45f);
        }
    }
    // Dark shape, then panels catching a little sky light.
    c.paint(body, rgb(10, 8, 18));
    // jetPanels returns panels far to near, so nearer panels paint over farther ones.
    // Upward-facing panels get up to 0.6 sky light, the rest 0.1.
    for (const JetPanel& p : jetPanels(pose)) {
        const float sky = clamp01(p.upness) * 0.5f + 0.1f;
        c.paint(fillShape({p.outline}, kW, kH), mix(rgb(14, 12, 26), rgb(70, 60, 100), sky), 0.6f);
    }
    // The sun below-left rims the lower edges.
    Mask rim = body;
    // The body minus its copy shifted by (2, −2) leaves a 2 px edge band, which the rim colour
    // paints.
    rim.subtract(body.shifted(2, -2));
    c.paint(rim, rgb(255, 170, 90), 0.85f);
    // Afterburners.
    for (float side : {-1.0f, 1.0f}) {
        // Two nozzles 8.2 m behind the origin, 0.72 m either side. A wide orange glow sits under a
        // small hot core.
        const Vec2 n = jetPoint(pose, -8.2f, 0.72f * side, 0.0f);
        c.addGlow(n.x, n.y, pose.scale * 0.9f, rgb(255, 120, 40), 0.9f);
        c.addGlow(n.x, n.y, pose.scale * 0.3f, rgb(255, 240, 200), 1.2f);
    }
}

// ---------------------------------------------------------------- panel

void paintScrew(Canvas& c, float x, float y, float r) {
    // Drop shadow offset 0.8 px, then a head shaded light towards the top-left and dark towards
    // the bottom-right.
    c.paint(ellipseMask(kW, kH, x + 0.8f, y + 0.8f, r, r), rgb(0, 0, 0), 0.5f);
    c.paint(ellipseMask(kW, kH, x, y, r, r), [&](float px, float py) {
        return mix(rgb(170, 180, 195), rgb(60, 68, 80), clamp01(((px - x) + (py - y)) / (2 * r) + 0.5f));
    });
    // The slot angle comes from a hash of the screw position, so each screw gets a fixed slot
    // angle between 0 and π.
    const float a = hashUnit(static_cast<int>(x), static_cast<int>(y), 808) * 3.1416f;
    const Vec2 d{std::cos(a) * r * 0.75f, std::sin(a) * r * 0.75f};
    c.paint(strokeMask(kW, kH, {{x - d.x, y - d.y}, {x + d.x, y + d.y}}, r * 0.3f), rgb(30, 34, 40));
}

// A plate raised from the panel, or sunk into it.
void paintPlate(Canvas& c, float x0, float y0, float x1, float y1, bool sunk) {
    const Mask plate = roundedRectMask(kW, kH, x0, y0, x1, y1, 6);
    Mask light = plate;
    // A raised plate gets its light band on one side and its dark band on the other. Sinking the
    // plate swaps the shift directions and so swaps the bands.
    light.subtract(plate.shifted(sunk ? -2 : 2, sunk ? -2 : 2));
    Mask dark = plate;
    dark.subtract(plate.shifted(sunk ? 2 : -2, sunk ? 2 : -2));
    c.paint(plate, sunk ? rgb(14, 17, 22) : rgb(46, 54, 66), 0.55f);
    c.paint(light, rgb(150, 165, 185), 0.5f);
    c.paint(dark, rgb(0, 0, 0), 0.6f);
    // Screws sit 10 px in from each corner, and only on raised plates.
    if (!sunk)
        for (float x : {x0 + 10, x1 - 10})
            for (float y : {y0 + 10, y1 - 10}) paintScrew(c, x, y, 4);
}

void paintGauge(Canvas& c, const Typeface& face, float cx, float cy, float r, float needle, const char* label) {
    c.paint(ellipseMask(kW, kH, cx + 3, cy + 4, r + 8, r + 8), rgb(0, 0, 0), 0.5f);
    c.paint(ellipseMask(kW, kH, cx, cy, r + 8, r + 8), [&](float x, float y) {
        return mix(rgb(150, 160, 175), rgb(30, 34, 42), clamp01(((x - cx) + (y - cy)) / (2 * r) + 0.5f));
    });
    c.paint(ellipseMask(kW, kH, cx, cy, r, r), rgb(8, 10, 12));
    for (int i = 0; i <= 40; ++i) {
        // 41 ticks spaced 6.75° apart sweep 270°, from 135° to 405°. With screen y pointing down,
        // the sweep starts lower-left and ends lower-right. Every fifth tick is long and heavy.
        const float a = (135.0f + i * 6.75f) * 3.1416f / 180.0f;
        const float inner = i % 5 == 0 ? r * 0.78f : r * 0.88f;
        const Vec2 p0{cx + std::cos(a) * inner, cy + std::sin(a) * inner};
        const Vec2 p1{cx + std::cos(a) * r * 0.95f, cy + std::sin(a) * r * 0.95f};
        c.paint(strokeMask(kW, kH, {p0, p1}, i % 5 == 0 ? 2.2f : 1.2f), rgb(200, 205, 210), i % 5 == 0 ? 0.9f : 0.6f);
        // Every tenth tick is numbered i / 5, giving labels 0, 2, 4, 6, 8.
        if (i % 10 == 0) {
            char text[8];
            std::snprintf(text, sizeof text, "%d", i / 5);
            const float tx = cx + std::cos(a) * r * 0.6f, ty = cy + std::sin(a) * r * 0.6f;
            const float tw = face.textWidth(text, r * 0.2f);
            c.paint(textMask(face, text, r * 0.2f, tx - tw * 0.5f, ty + r * 0.07f, kW, kH), rgb(190, 195, 200), 0.85f);
        }
    }
    const float lw = face.textWidth(label, r * 0.14f);
    c.paint(textMask(face, label, r * 0.14f, cx - lw * 0.5f, cy + r * 0.78f, kW, kH), rgb(140, 150, 160), 0.8f);
    // needle 0..1 maps over the same 270° sweep. The KNOTS value 0.62 points at 135 + 167.4 =
    // 302.4°, between the 4 and 6 labels.
    const float a = (135.0f + needle * 270.0f) * 3.1416f / 180.0f;
    // The needle's tail sticks out 15 % of the radius behind the pivot.
    c.paint(strokeMask(kW, kH, {{cx - std::cos(a) * r * 0.15f, cy - std::sin(a) * r * 0.15f}, {cx + std::cos(a) * r * 0.82f, cy + std::sin(a) * r * 0.82f}}, 3.0f),
            rgb(235, 235, 230));
    c.paint(ellipseMask(kW, kH, cx, cy, r * 0.08f, r * 0.08f), rgb(60, 64, 70));
    // Glass reflection across the upper half.
    c.paint(ellipseMask(kW, kH, cx - r * 0.15f, cy - r * 0.35f, r * 0.7f, r * 0.45f), rgb(255, 255, 255), 0.05f);
}

}  // namespace

Canvas menuBackground() {
    Canvas c(kW, kH);
    // Rows at and below the horizon start black. paintSea blends every one of those pixels at full
    // strength, which replaces the black.
    c.fill([](float x, float y) { return y < kHorizon ? duskSky(x, y) : rgb(0, 0, 0); });
    paintStars(c);
    // The wide sun glows go down before the clouds so that clouds dim them. The tight glow and the
    // disc come after, so the sun shows through the clouds.
    c.addGlow(kSunX, kSunY, 380.0f, rgb(255, 110, 50), 0.28f);
    c.addGlow(kSunX, kSunY, 140.0f, rgb(255, 150, 70), 0.45f);
    paintClouds(c);
    c.addGlow(kSunX, kSunY, 45.0f, rgb(255, 210, 140), 0.8f);
    c.paint(ellipseMask(kW, kH, kSunX, kSunY, 20, 20), rgb(255, 245, 215));
    paintSea(c);
    paintCarrier(c);
    // The leader banks across the sun under the title; the wingman trails.
    JetPose lead;
    lead.centerX = 330;
    lead.centerY = 420;
    lead.scale = 15;
    lead.heading = 25;
    lead.pitch = 6;
    lead.bank = 55;
    lead.viewTilt = 8;
    paintJet(c, lead, 0.8f);
    // The wingman copies the lead's heading, pitch and view tilt, then takes its own position, a
    // smaller scale and a shallower bank.
    JetPose wing = lead;
    wing.centerX = 520;
    wing.centerY = 505;
    wing.scale = 6.5f;
    wing.bank = 48;
    paintJet(c, wing, 0.6f);
    // Vignette factor 1 at the centre and 1 − 0.55 × 0.5 = 0.725 in the corners.
    c.darken([](float x, float y) {
        const float dx = x / kW - 0.5f, dy = y / kH - 0.5f;
        return 1.0f - 0.55f * (dx * dx + dy * dy);
    });
    return c;
}

Canvas optionsBackground() {
    Canvas c(kW, kH);
    // Brushed blue-grey metal.
    c.fill([](float x, float y) {
        const Color base = mix(rgb(52, 62, 76), rgb(24, 29, 38), y / kH);
        // Low frequency across x and high frequency down y make horizontal brush streaks.
        const float brush = valueNoise(x * 0.004f, y * 0.9f, 909) * 0.6f + valueNoise(x * 0.02f, y * 0.35f, 910) * 0.4f;
        return scaled(base, 0.9f + 0.2f * brush);
    });
    const Typeface face("DejaVuSans-Bold.ttf");
    paintPlate(c, 16, 14, 1008, 92, false);
    // The sunk middle plate spans y 104–572. The engineering grid below is clipped to it.
    paintPlate(c, 16, 104, 1008, 572, true);
    paintPlate(c, 16, 582, 280, 756, false);
    paintPlate(c, 290, 582, 834, 668, true);
    paintPlate(c, 290, 676, 834, 756, false);
    paintPlate(c, 844, 582, 1008, 756, false);
    // Top strip: a placard and a row of system lamps.
    c.paint(textMask(face, "SYSTEM SETUP", 22, 44, 62, kW, kH, {1.0f, 3.0f, 0.0f}), rgb(200, 210, 220), 0.75f);
    const char* lamps[] = {"NAV", "COM", "RDR", "HUD", "SND", "DSP"};
    for (int i = 0; i < 6; ++i) {
        const float x = 560 + i * 72.0f;
        // Every lamp is lit except RDR (index 2). SND (index 4) is amber and the others are green,
        // and only lit lamps get a blurred halo.
        const bool on = i != 2;
        const Color lamp = on ? (i == 4 ? rgb(255, 180, 60) : rgb(90, 230, 130)) : rgb(60, 50, 40);
        c.paint(roundedRectMask(kW, kH, x, 30, x + 48, 50, 4), scaled(lamp, on ? 0.9f : 0.6f));
        if (on) {
            Mask halo = roundedRectMask(kW, kH, x, 30, x + 48, 50, 4);
            halo.blur(6);
            c.addLight(halo, lamp, 0.35f);
        }
        const float tw = face.textWidth(lamps[i], 11);
        c.paint(textMask(face, lamps[i], 11, x + 24 - tw * 0.5f, 70, kW, kH), rgb(170, 180, 190), 0.8f);
    }
    // A faint engineering grid in the sunk middle panel.
    for (int x = 48; x < 1000; x += 48) c.paint(rectMask(kW, kH, x, 112, x + 1, 564), rgb(120, 150, 190), 0.05f);
    for (int y = 136; y < 564; y += 48) c.paint(rectMask(kW, kH, 24, y, 1000, y + 1), rgb(120, 150, 190), 0.05f);
    // Each gauge is centred on its raised plate: (16 + 280) / 2 = 148 and (582 + 756) / 2 = 669
    // for the left one, and 926 for the plate at x 844–1008.
    paintGauge(c, face, 148, 669, 62, 0.62f, "KNOTS x100");
    paintGauge(c, face, 926, 669, 58, 0.3f, "FUEL");
    // Vents in the lower middle plate.
    for (int i = 0; i < 14; ++i) {
        // Fourteen vents 35 px apart, from x 320 to 797, lie inside the plate at x 290–834. Each
        // gets a faint highlight along its bottom 2 px.
        const float x = 320 + i * 35.0f;
        c.paint(roundedRectMask(kW, kH, x, 694, x + 22, 740, 5), rgb(6, 8, 10), 0.8f);
        c.paint(rectMask(kW, kH, x + 2, 738, x + 20, 740), rgb(150, 165, 185), 0.25f);
    }
    c.darken([](float x, float y) {
        const float dx = x / kW - 0.5f, dy = y / kH - 0.5f;
        return 1.0f - 0.5f * (dx * dx + dy * dy);
    });
    return c;
}

}  // namespace datagen
