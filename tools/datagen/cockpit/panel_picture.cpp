/*
 * Paints the 2D cockpit panel onto a 1024 x 512 canvas, back to front: the canopy arch and
 * windscreen posts, the glare shield, the instrument panel, two displays, two standby gauges, then
 * the HUD unit and the combiner rails. Each paint covers what came before, so the order of the
 * calls decides which shape shows where they overlap. Large surfaces take a grain shader with its
 * own seed. Heights for the shield and the HUD glass are given in 768-row units and scaled by
 * kRows.
 */
#include <cmath>

#include "kit/noise.h"
#include "kit/raster.h"
#include "kit/shapes.h"

namespace datagen {

namespace {

constexpr int kW = 1024, kH = 512;
// Picture rows per canvas row: the panel is stretched from 512 to 768 rows.
constexpr float kRows = 512.0f / 768.0f;

const Color kFrame = rgb(46, 49, 53);
const Color kShield = rgb(20, 21, 23);
const Color kPanel = rgb(54, 58, 62);
const Color kBezel = rgb(26, 28, 30);
const Color kGlow = rgb(90, 235, 120);

// Scales the base colour by 1 + (fbm - 0.5) * 0.18, sampled at a 40-pixel scale; a noise value of
// 0.75 brightens by 4.5%. Each surface gets its own seed, so neighbouring surfaces do not share
// one pattern.
Shader grain(Color base, uint32_t seed) {
    return [base, seed](float x, float y) {
        const float n = fbm(x / 40.0f, y / 40.0f, 3, seed) - 0.5f;
        return scaled(base, 1.0f + n * 0.18f);
    };
}

// A display with its ring of keys and a page of glowing lines.
void display(Canvas& c, float cx, float cy, float size, int page) {
    // h is half the bezel width and g half the dark screen width; at size 150, h = 75 and g = 57,
    // which leaves an 18-pixel border for the keys.
    const float h = size / 2, g = size * 0.38f;
    c.paint(roundedRectMask(kW, kH, cx - h, cy - h, cx + h, cy + h, 6.0f), kBezel);
    c.paint(rectMask(kW, kH, cx - g, cy - g, cx + g, cy + g), rgb(6, 16, 10));
    for (int i = 0; i < 5; ++i) {
        // Keys sit at the centres of five equal fifths of the screen width; for g = 57, t is
        // -45.6, -22.8, 0, 22.8 and 45.6.
        const float t = -g + 2 * g * (i + 0.5f) / 5;
        c.paint(rectMask(kW, kH, cx + t - 5, cy - h + 3, cx + t + 5, cy - h + 9), rgb(140, 142, 136));
        c.paint(rectMask(kW, kH, cx + t - 5, cy + h - 9, cx + t + 5, cy + h - 3), rgb(140, 142, 136));
    }
    // The lines are gathered into one mask, so the glow is painted in a single pass and crossings
    // are not painted twice.
    Mask lines(kW, kH);
    // Page 0 draws three evenly spaced lines each way plus a 5-pixel square; any other page draws
    // a circle of radius 0.75 g with a plus sign.
    if (page == 0) {
        for (int i = 1; i < 4; ++i) {
            const float t = -g + 2 * g * i / 4;
            lines.unite(strokeMask(kW, kH, {{cx + t, cy - g}, {cx + t, cy + g}}, 1.0f));
            lines.unite(strokeMask(kW, kH, {{cx - g, cy + t}, {cx + g, cy + t}}, 1.0f));
        }
        lines.unite(rectMask(kW, kH, cx + 10, cy - 20, cx + 15, cy - 15));
    } else {
        lines.unite(strokeMask(kW, kH, ellipseContour(cx, cy, g * 0.75f, g * 0.75f), 1.5f, true));
        lines.unite(strokeMask(kW, kH, {{cx, cy - 8}, {cx, cy + 12}}, 2.0f));
        lines.unite(strokeMask(kW, kH, {{cx - 8, cy + 2}, {cx + 8, cy + 2}}, 2.0f));
    }
    c.paint(lines, kGlow, 0.85f);
}

}  // namespace

Canvas cockpitPanelPicture() {
    // Starts fully transparent, so anything left unpainted stays see-through.
    Canvas c(kW, kH, {0, 0, 0, 0});
    // Canopy arch across the top and the windscreen posts beside the HUD.
    Mask arch = fillShape({ellipseContour(512.0f, -250.0f, 760.0f, 272.0f)}, kW, kH);
    // Subtracting the inner ellipse leaves a band 20 pixels wide at the sides and 12 pixels at the
    // crown. Its centre is 250 rows above the canvas, so only the lower edge of the band shows.
    arch.subtract(fillShape({ellipseContour(512.0f, -250.0f, 740.0f, 260.0f)}, kW, kH));
    c.paint(arch, grain(kFrame, 11));
    const Contour leftPost = {{236, 0}, {268, 0}, {150, 300}, {108, 300}};
    const Contour rightPost = {{788, 0}, {756, 0}, {874, 300}, {916, 300}};
    c.paint(fillShape({positive(leftPost)}, kW, kH), grain(kFrame, 12));
    c.paint(fillShape({positive(rightPost)}, kW, kH), grain(kFrame, 13));
    // Glare shield with a rounded top, then the instrument panel.
    const float shieldTop = 420.0f * kRows;
    // shieldTop is 420 * 2/3 = 280. The ellipse's centre lies one vertical radius (190) below
    // that, so its top touches shieldTop, and the rectangle fills everything from 40 rows lower.
    Mask shield = fillShape({ellipseContour(512.0f, shieldTop + 190.0f, 620.0f, 190.0f)}, kW, kH);
    shield.unite(rectMask(kW, kH, 0.0f, shieldTop + 40.0f, kW, kH));
    c.paint(shield, grain(kShield, 14));
    // The panel starts 2 rows below the shield's rectangle, so a 2-row lip of shield colour stays
    // visible above it.
    c.paint(rectMask(kW, kH, 0.0f, shieldTop + 42.0f, kW, kH), grain(kPanel, 15));
    // The two displays are mirrored about column 512, each 262 pixels from the centre; they show
    // different pages.
    display(c, 250.0f, 410.0f, 150.0f, 0);
    display(c, 774.0f, 410.0f, 150.0f, 1);
    // Small standby gauges either side of the element's place.
    for (float x : {430.0f, 610.0f}) {
        c.paint(ellipseMask(kW, kH, x, 440.0f, 30.0f, 30.0f), kBezel);
        c.paint(ellipseMask(kW, kH, x, 440.0f, 24.0f, 24.0f), rgb(10, 10, 12));
        c.paint(strokeMask(kW, kH, {{x, 440.0f}, {x + 14.0f, 428.0f}}, 2.0f), rgb(235, 235, 225));
    }
    // The HUD: its unit on the glare shield and the combiner's side rails.
    const float glassTop = 200.0f * kRows, glassBottom = 379.0f * kRows;
    // With glassBottom = 379 * 2/3 ≈ 252.7, the HUD unit runs from about row 254.7 down to row
    // 310, overlapping the shield.
    c.paint(roundedRectMask(kW, kH, 380.0f, glassBottom + 2.0f, 644.0f, shieldTop + 30.0f, 6.0f),
            grain(rgb(32, 34, 37), 16));
    c.paint(rectMask(kW, kH, 470.0f, glassBottom + 12.0f, 554.0f, glassBottom + 20.0f), rgb(70, 74, 78));
    c.paint(rectMask(kW, kH, 396.0f, glassTop - 6.0f, 402.0f, glassBottom + 4.0f), kBezel);
    c.paint(rectMask(kW, kH, 611.0f, glassTop - 6.0f, 617.0f, glassBottom + 4.0f), kBezel);
    c.paint(rectMask(kW, kH, 396.0f, glassTop - 6.0f, 617.0f, glassTop - 2.0f), kBezel);
    return c;
}

}  // namespace datagen
