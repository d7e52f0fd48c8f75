// Loading pictures. Each fills the whole 1024 x 768 canvas; the loading
// screen prints its status line at (100, 550) in pale blue, so that corner
// stays dark and quiet. The world-loading list names its picture scrambled.
#include <cmath>
#include <cstdio>

#include "datagen.h"
#include "interface/art.h"
#include "interface/jet_shape.h"
#include "kit/noise.h"
#include "kit/output.h"
#include "kit/shapes.h"
#include "kit/text.h"

namespace datagen {

namespace {

// Every position and size in this file is in pixels of this fixed 1024 x 768 canvas, and each mask
// below is made at this size.
constexpr int kW = 1024;
constexpr int kH = 768;

// Top-view drawing: aircraft metres to screen, nose up.
Vec2 plan(float x, float y, float cx, float cy, float scale) { return {cx + y * scale, cy - x * scale}; }

// Draws a drafting-style measurement between a and b: the line, an arrowhead at each end, a short
// tick across each end and the label. The label sits centred above a mostly horizontal line and to
// the left of a mostly vertical one.
void dimensionLine(Canvas& c, const Typeface& face, Vec2 a, Vec2 b, const char* label, Color ink) {
    c.paint(strokeMask(kW, kH, {a, b}, 1.5f), ink, 0.8f);
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    // Unit direction from a to b. The arrowheads, the ticks and the choice of label placement are
    // all built from it.
    const float ux = dx / len, uy = dy / len;
    for (int end = 0; end < 2; ++end) {
        const Vec2 p = end ? b : a;
        const float s = end ? -1.0f : 1.0f;
        // The arrowhead is a triangle with its tip on the end point and its base 12 px back along
        // the line, 4 px to either side. The sign s turns it around at b so that both heads point
        // outwards.
        c.paint(fillShape({positive({p, {p.x + s * (ux * 12 - uy * 4), p.y + s * (uy * 12 + ux * 4)},
                                     {p.x + s * (ux * 12 + uy * 4), p.y + s * (uy * 12 - ux * 4)}})},
                          kW, kH),
                ink, 0.9f);
        // Extension ticks across the line's ends.
        c.paint(strokeMask(kW, kH, {{p.x - uy * 10, p.y + ux * 10}, {p.x + uy * 10, p.y - ux * 10}}, 1.2f), ink, 0.6f);
    }
    const float tw = face.textWidth(label, 15);
    const Vec2 m{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    // The 13.70 M span runs from (524.5, 651) to (935.5, 651), so ux = 1 and its label is centred
    // 8 px above the midpoint. The 18.10 M length runs along x = 979, so ux = 0 and its label ends
    // 12 px left of the midpoint at (979, 349.5).
    const float tx = std::fabs(ux) > 0.5f ? m.x - tw * 0.5f : m.x - tw - 12;
    const float ty = std::fabs(ux) > 0.5f ? m.y - 8 : m.y + 5;
    c.paint(textMask(face, label, 15, tx, ty, kW, kH, {1.0f, 1.0f, 0.0f}), ink);
}

// Vertical dawn gradient keyed to y / 520: deep navy at the top, paling through rose to peach at
// row 520.
Color dawnSky(float y) {
    return ramp({{0.0f, rgb(18, 34, 74)},
                 {0.35f, rgb(60, 90, 150)},
                 {0.62f, rgb(190, 150, 160)},
                 {0.78f, rgb(250, 200, 150)},
                 {1.0f, rgb(255, 230, 190)}},
                y / 520.0f);
}

}  // namespace

Canvas startupLoadingPicture() {
    Canvas c(kW, kH);
    // Blueprint paper with a fine and a coarse grid.
    c.fill([](float x, float y) {
        // Centre of the paper's radial falloff, at 62 % across and halfway down. The paper reaches
        // the dark end of the mix at a normalised distance of 1 / 1.6 = 0.625.
        const float dx = x / kW - 0.62f, dy = y / kH - 0.5f;
        const Color paper = mix(rgb(16, 44, 86), rgb(6, 18, 40), clamp01(std::sqrt(dx * dx + dy * dy) * 1.6f));
        const float grain = valueNoise(x * 0.05f, y * 0.05f, 1201) * 0.04f;
        return scaled(paper, 0.96f + grain);
    });
    const Color ink = rgb(170, 215, 255);
    // Grid lines every 16 px. Each eighth one (every 128 px) is painted about three times as
    // strongly to form the coarse grid, and the next line does the same for rows.
    for (int x = 0; x < kW; x += 16) c.paint(rectMask(kW, kH, x, 0, x + 1, kH), ink, x % 128 == 0 ? 0.14f : 0.05f);
    for (int y = 0; y < kH; y += 16) c.paint(rectMask(kW, kH, 0, y, kW, y + 1), ink, y % 128 == 0 ? 0.14f : 0.05f);

    // The aircraft from above, nose up, with a soft glow under its lines.
    const float cx = 730, cy = 372, scale = 30;
    Mask lines(kW, kH);
    for (const Contour& outline : jetPlanformOutlines()) {
        Contour screen;
        // plan maps x forward to screen up and y right to screen right at 30 px per metre. A point
        // 1 m ahead of the origin lands at (730, 342).
        for (const Vec2& p : outline) screen.push_back(plan(p.x, p.y, cx, cy, scale));
        // Outlines with more than two points are stroked as closed loops. Two-point outlines stay
        // open segments.
        lines.unite(strokeMask(kW, kH, screen, 2.2f, outline.size() > 2));
    }
    // Centreline from 11.5 m ahead of the origin to 10 m behind it.
    lines.unite(strokeMask(kW, kH, {plan(11.5f, 0, cx, cy, scale), plan(-10, 0, cx, cy, scale)}, 1.0f));
    // The glow is a blurred copy made before the lines are painted, so the crisp lines land on top
    // of their own halo.
    Mask glow = lines;
    glow.blur(6);
    c.addLight(glow, rgb(80, 160, 255), 0.6f);
    c.paint(lines, ink);

    const Typeface face("DejaVuSansMono.ttf");
    // The label values match the drawn geometry: span 2 × 6.85 = 13.70 m, and length 9.8 + 8.3 =
    // 18.10 m.
    dimensionLine(c, face, plan(-9.3f, -6.85f, cx, cy, scale), plan(-9.3f, 6.85f, cx, cy, scale), "13.70 M", ink);
    dimensionLine(c, face, plan(9.8f, 8.3f, cx, cy, scale), plan(-8.3f, 8.3f, cx, cy, scale), "18.10 M", ink);

    // Title block in the lower right corner.
    const float bx0 = 700, by0 = 674, bx1 = 1000, by1 = 754;
    c.paint(rectMask(kW, kH, bx0, by0, bx1, by1), rgb(6, 20, 46), 0.7f);
    c.paint(strokeMask(kW, kH, rectContour(bx0, by0, bx1, by1), 1.6f, true), ink, 0.8f);
    // Divider 30 px below the block's top, under the title row. The next line splits the lower row
    // into two columns 150 px from the left edge.
    c.paint(strokeMask(kW, kH, {{bx0, by0 + 30}, {bx1, by0 + 30}}, 1.2f), ink, 0.6f);
    c.paint(strokeMask(kW, kH, {{bx0 + 150, by0 + 30}, {bx0 + 150, by1}}, 1.2f), ink, 0.6f);
    const Typeface bold("DejaVuSansMono-Bold.ttf");
    c.paint(textMask(bold, "VDX-1  GENERAL ARRANGEMENT", 15, bx0 + 10, by0 + 21, kW, kH), ink);
    c.paint(textMask(face, "SCALE 1:60", 13, bx0 + 10, by0 + 52, kW, kH), ink, 0.85f);
    c.paint(textMask(face, "SHEET 1 OF 1", 13, bx0 + 10, by0 + 72, kW, kH), ink, 0.85f);
    c.paint(textMask(face, "CARRIER FIGHTER", 13, bx0 + 160, by0 + 52, kW, kH), ink, 0.85f);
    c.paint(textMask(face, "TWIN ENGINE", 13, bx0 + 160, by0 + 72, kW, kH), ink, 0.85f);

    // No band or title is drawn over this picture at start-up, so it carries its own.
    c.drawImage(titlePicture(512, 196), 117, 146, 488, 288);
    // Vignette factor 1 at the centre and 1 − 0.6 × 0.5 = 0.7 in the corners.
    c.darken([](float x, float y) {
        const float dx = x / kW - 0.5f, dy = y / kH - 0.5f;
        return 1.0f - 0.6f * (dx * dx + dy * dy);
    });
    return c;
}

Canvas worldLoadingPicture() {
    Canvas c(kW, kH);
    c.fill([](float, float y) { return dawnSky(y); });
    c.addGlow(300, 462, 300, rgb(255, 190, 120), 0.45f);
    c.addGlow(300, 462, 36, rgb(255, 240, 210), 0.9f);
    // Ridges from far to near, each paler for the haze in front of it.
    const Color hazeColor = rgb(236, 196, 170);
    const Color nearColor = rgb(16, 26, 44);
    const int layers = 6;
    // t goes 0, 0.2 … 1 from the farthest layer to the nearest. Later layers are drawn over
    // earlier ones, so the nearer ridges overlap the farther ones. base grows from 470 to 700,
    // height from 70 to 180, and the noise period shrinks from 420 to 220 px.
    for (int i = 0; i < layers; ++i) {
        const float t = static_cast<float>(i) / (layers - 1);
        const float base = 470 + t * 230;
        const float height = 70 + t * 110;
        const float freq = 1.0f / (420.0f - t * 200.0f);
        // Far layers keep the haze colour, tinted 30 % towards purple-grey. The pow(t, 0.8) mix
        // pulls nearer layers to the dark near colour sooner than a linear ramp would.
        const Color col = mix(mix(hazeColor, rgb(120, 110, 140), 0.3f), nearColor, std::pow(t, 0.8f));
        for (int x = 0; x < kW; ++x) {
            // The i × 13.7 offset and the per-layer seeds keep neighbouring layers from sharing
            // one profile.
            const float u = x * freq + i * 13.7f;
            const float ridge = base - height * (0.65f * fbm(u, i * 3.1f, 4, 1300 + i, 0.45f) +
                                                 0.35f * ridgedFbm(u * 0.8f, i * 5.3f, 3, 1350 + i));
            for (int y = static_cast<int>(ridge); y < kH; ++y) {
                // Anti-aliases the ridge line. For ridge = 500.3, row 500 gets cover 0.7 and the
                // rows below it get full cover.
                const float cover = clamp01(y + 1 - ridge);
                // Mist settles in the valleys below each ridge line.
                const float mist = std::exp(-(kH - y) / 40.0f) * (1.0f - t) * 0.5f;
                // Darkens each layer by up to 25 % over the first 120 px below its ridge line.
                const float shade = 1.0f - 0.25f * clamp01((y - ridge) / 120.0f);
                c.blend(x, y, mix(scaled(col, shade), hazeColor, mist), cover);
            }
        }
        // Valley fog between this layer and the next.
        const float fogTop = base - 10;
        for (int y = static_cast<int>(fogTop); y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float n = fbm(x / 140.0f, y / 18.0f + i * 5.0f, 4, 1400 + i);
                // Noise picks the fog patches, and the strength decays with distance below fogTop
                // over 30 px. Nearer layers get at most 40 % of the far layer's strength, and
                // blends under 0.003 are skipped.
                const float a = smoothstep(0.45f, 0.75f, n) * std::exp(-(y - fogTop) / 30.0f) * 0.35f * (1.0f - t * 0.6f);
                if (a > 0.003f) c.blend(x, y, hazeColor, a);
            }
    }
    // A pair of fighters climbing out against the sunrise.
    for (int k = 0; k < 2; ++k) {
        JetPose pose;
        // The second fighter sits 95 px left, 30 px lower and at 80 % of the lead's scale (5.6
        // px/m).
        pose.centerX = 470.0f - k * 95.0f;
        pose.centerY = 372.0f + k * 30.0f;
        pose.scale = 7.0f - k * 1.4f;
        pose.heading = 15;
        pose.bank = 22;
        pose.pitch = 6;
        pose.viewTilt = 6;
        c.paint(fillShape(jetSilhouette(pose), kW, kH), rgb(14, 18, 30));
    }
    // Keep the status line's corner calm and dark.
    c.darken([](float x, float y) {
        // A Gaussian bump centred at (330, 530), spreading 330 px sideways and 60 px vertically,
        // dims that area by up to 30 % on top of the vignette. Its centre ends at about 0.966 ×
        // 0.7 ≈ 0.68.
        const float status = std::exp(-std::pow((x - 330) / 330.0f, 2.0f) - std::pow((y - 530) / 60.0f, 2.0f));
        const float dx = x / kW - 0.5f, dy = y / kH - 0.5f;
        return (1.0f - 0.5f * (dx * dx + dy * dy)) * (1.0f - 0.3f * status);
    });
    return c;
}

bool writeLoadingPictures(OutputTree& out) {
    // && stops at the first failed write and returns false, so the files after it are not written.
    // Each picture is followed by a list file naming it.
    return out.writeTga("tgalib/loading.tga", startupLoadingPicture(), 3) &&
           out.writeText("tgalib/tgalibL.ini", "# Start-up loading picture.\n" + OutputTree::listLine("tgalib/loading.tga")) &&
           out.writeScrambledTga("tgalib/loading2.tge", worldLoadingPicture(), 3) &&
           out.writeText("tgalib/tgalibL2.ini",
                         "# World loading picture, stored scrambled.\n" + OutputTree::listLine("tgalib/loading2.tge"));
}

}  // namespace datagen
