// The cockpit interior: the instrument panel with its three displays, the
// up-front keypad, standby instruments, warning lights and gear handle;
// switch panels on the consoles; the tub walls.
#include <cmath>

#include "aircraft/fighter_layout.h"
#include "aircraft/fighter_textures.h"
#include "kit/noise.h"
#include "kit/texture_paint.h"

namespace datagen::fighter {

namespace {

// Paints the 1024×1024 cockpit texture. A canvas starts in the panel colour, and four sheets are
// painted onto it in turn: the instrument panel face, the console tops, and the right and left tub
// walls. Each sheet is built from the canvas and a projection. Each painter first fills its sheet
// with a noise-grained base colour and then layers rectangles, lines, discs and rings on top, so
// anything drawn later covers what came before. The colour constants give bezels, keys, glowing
// symbols and printed labels the same look on every sheet. Coordinates are given in each sheet's
// own units.
const Color kPanel = rgb(44, 47, 50);
const Color kBezel = rgb(28, 30, 32);
const Color kKey = rgb(150, 152, 146);
const Color kGlow = rgb(80, 236, 104);
const Color kLabel = rgb(214, 214, 206);

// Samples three-octave fbm at eight times the coordinates and subtracts 0.5 so the noise centres
// on zero. The colour is then scaled by 1 + n·0.12, so a noise value of 0.75 brightens it by 3%.
// The seed lets each sheet carry a different grain pattern.
Color grainy(Color c, double a, double b, uint32_t seed) {
    const float n = fbm(static_cast<float>(a * 8), static_cast<float>(b * 8), 3, seed) - 0.5f;
    return scaled(c, 1.0f + n * 0.12f);
}

// Short strokes that read as printed labels at cockpit distance.
void label(const Sheet& s, double a, double b, double width) {
    // Draws three strokes whose starts are a third of the width apart, beginning at the left edge.
    // Width 0.05 gives starts at a−0.025, a−0.0083 and a+0.0083. Each stroke's length is 0.25 plus
    // 0.2 times a hash of the position in thousandths, so the same spot always draws the same
    // strokes.
    for (int i = 0; i < 3; ++i) {
        const double w = width * (0.25 + 0.2 * hashUnit(static_cast<int>(a * 1000), static_cast<int>(b * 1000) + i, 71));
        const double start = a - width / 2 + i * width / 3;
        s.line(start, b, start + w, b, 0.004, kLabel, 0.8f);
    }
}

// A multifunction display with its ring of push buttons.
void display(const Sheet& s, double x, double z, double size, int page) {
    // h is the bezel's half-size and g the screen's, so the screen spans 72% of the bezel and
    // leaves a 0.14·size margin for the buttons. For size 0.20 that is a bezel of ±0.10 and a
    // screen of ±0.072.
    const double h = size / 2, g = size * 0.36;
    s.rect(x - h, z - h, x + h, z + h, kBezel);
    s.rect(x - g, z - g, x + g, z + g, rgb(8, 18, 12));
    for (int i = 0; i < 5; ++i) {
        // There are five buttons per edge, each centred in one of five equal slices of the screen
        // width, so t runs from −0.8g to +0.8g. Each button sits in a strip 0.010 to 0.022 in from
        // the bezel edge.
        const double t = -g + (2 * g) * (i + 0.5) / 5;
        const double k = size * 0.045;
        s.rect(x + t - k, z + h - 0.022, x + t + k, z + h - 0.010, kKey);
        s.rect(x + t - k, z - h + 0.010, x + t + k, z - h + 0.022, kKey);
        s.rect(x - h + 0.010, z + t - k, x - h + 0.022, z + t + k, kKey);
        s.rect(x + h - 0.022, z + t - k, x + h - 0.010, z + t + k, kKey);
    }
    // page 0 draws the radar grid, page 1 the compass rose, and any other value the moving map.
    if (page == 0) {
        // Radar: range grid with a few contacts.
        for (int i = 1; i < 4; ++i) {
            // Lines at the three quarter points divide the screen into a 4×4 grid.
            const double t = -g + 2 * g * i / 4;
            s.line(x + t, z - g, x + t, z + g, 0.002, kGlow, 0.45f);
            s.line(x - g, z + t, x + g, z + t, 0.002, kGlow, 0.45f);
        }
        s.rect(x + 0.2 * g, z + 0.4 * g, x + 0.28 * g, z + 0.48 * g, kGlow);
        s.rect(x - 0.5 * g, z + 0.6 * g, x - 0.42 * g, z + 0.68 * g, kGlow);
    } else if (page == 1) {
        // Horizontal situation: compass rose round the aircraft.
        s.ring(x, z, g * 0.75, 0.003, kGlow, 0.9f);
        for (int i = 0; i < 12; ++i) {
            // Draws twelve ticks 30° apart, running inward from 0.75g to 0.62g.
            const double a = i * 3.14159265 / 6;
            s.line(x + std::cos(a) * g * 0.75, z + std::sin(a) * g * 0.75, x + std::cos(a) * g * 0.62,
                   z + std::sin(a) * g * 0.62, 0.003, kGlow, 0.9f);
        }
        s.line(x, z - 0.15 * g, x, z + 0.25 * g, 0.004, kGlow);
        s.line(x - 0.15 * g, z + 0.05 * g, x + 0.15 * g, z + 0.05 * g, 0.004, kGlow);
    } else {
        // Moving map: land, coast and roads under the aircraft symbol.
        s.fill([&](double a, double b) {
            // This fill repaints every pixel of the sheet, so outside the screen it rebuilds the
            // bezel and a grainy panel background. Anything drawn on the sheet before this call is
            // lost.
            if (std::fabs(a - x) > g || std::fabs(b - z) > g) {
                const bool inBezel = std::fabs(a - x) <= h && std::fabs(b - z) <= h;
                return inBezel ? kBezel : grainy(kPanel, a, b, 901);
            }
            const float n = fbm(static_cast<float>(a * 30), static_cast<float>(b * 30), 4, 902);
            // Noise is sampled at thirty times scale with four octaves. Values above 0.55 become
            // water; lower values blend from green towards tan by n.
            return n > 0.55f ? rgb(44, 74, 110) : mix(rgb(70, 92, 60), rgb(120, 118, 82), n);
        });
        s.line(x - g, z - 0.3 * g, x + g, z + 0.5 * g, 0.003, rgb(220, 200, 120), 0.8f);
        // Two strokes from just below the screen centre form the aircraft chevron over the map.
        s.line(x, z - 0.1 * g, x - 0.06 * g, z - 0.25 * g, 0.004, kLabel);
        s.line(x, z - 0.1 * g, x + 0.06 * g, z - 0.25 * g, 0.004, kLabel);
    }
}

void gauge(const Sheet& s, double x, double z, double r, bool attitude) {
    s.disc(x, z, r * 1.2, kBezel);
    if (attitude) {
        s.disc(x, z, r, rgb(120, 80, 44));
        // The sky rectangle covers the upper 0.7r of the disc, with a horizon line across the
        // centre.
        s.rect(x - r * 0.7, z, x + r * 0.7, z + r * 0.7, rgb(80, 140, 200));
        s.line(x - r, z, x + r, z, 0.003, kLabel);
    } else {
        s.disc(x, z, r, rgb(16, 16, 16));
        for (int i = 0; i < 10; ++i) {
            // Ten ticks sit 36° apart on a dark dial, and a single needle points up and to the
            // right.
            const double a = i * 3.14159265 / 5;
            s.line(x + std::cos(a) * r * 0.9, z + std::sin(a) * r * 0.9, x + std::cos(a) * r * 0.7,
                   z + std::sin(a) * r * 0.7, 0.003, kLabel);
        }
        s.line(x, z, x + r * 0.6, z + r * 0.4, 0.004, kLabel);
    }
}

void instrumentPanel(const Sheet& s) {
    s.fill([](double x, double z) { return grainy(kPanel, x, z, 903); });
    // The moving-map display must come first, because its whole-sheet fill would erase the other
    // two displays and everything after them.
    display(s, 0.0, 0.68, 0.20, 2);
    display(s, -0.215, 0.82, 0.19, 0);
    display(s, 0.215, 0.82, 0.19, 1);
    // Up-front keypad under the glare shield, its window glowing.
    s.rect(-0.11, 0.885, 0.11, 0.975, kBezel);
    s.rect(-0.05, 0.945, 0.05, 0.965, rgb(10, 30, 14));
    s.line(-0.04, 0.955, 0.03, 0.955, 0.004, kGlow);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            // Columns 2 and 3 are pushed 0.12 to the right. Key left edges fall at −0.095, −0.077,
            // 0.061 and 0.079, which leaves the middle clear.
            const double x = -0.095 + c * 0.018 + (c > 1 ? 0.12 : 0), z = 0.895 + r * 0.017;
            s.rect(x, z, x + 0.013, z + 0.012, kKey);
        }
    gauge(s, 0.37, 0.88, 0.032, true);
    gauge(s, 0.37, 0.78, 0.028, false);
    gauge(s, -0.37, 0.88, 0.028, false);
    // Warning and caution lights along the top.
    const Color lights[] = {rgb(230, 170, 40), rgb(60, 200, 80), rgb(210, 50, 40), rgb(230, 170, 40)};
    for (int i = 0; i < 8; ++i) {
        // Eight lights sit 0.08 apart from x −0.30, and the four colours repeat twice.
        const double x = -0.30 + i * 0.08;
        s.rect(x, 0.985, x + 0.04, 0.998, lights[i % 4], 0.85f);
    }
    // Gear handle: striped box round a white wheel-shaped knob.
    for (int i = 0; i < 6; ++i)
        s.rect(-0.40, 0.66 + i * 0.012, -0.33, 0.672 + i * 0.012, i % 2 ? rgb(200, 40, 36) : rgb(226, 226, 220));
    s.disc(-0.365, 0.73, 0.022, rgb(230, 230, 226));
    for (double z = 0.64; z < 0.96; z += 0.05) label(s, 0.36, z - 0.01, 0.05);
    // The bounds 0.96 and 0.31 sit a little past the last wanted value, so the final label
    // survives floating-point drift in the accumulated step.
    for (double x = -0.30; x < 0.31; x += 0.1) label(s, x, 0.715, 0.04);
}

void consoles(const Sheet& s) {
    // On this sheet the first coordinate runs fore and aft (y) and the second across (x).
    s.fill([](double y, double x) { return grainy(kPanel, y, x, 904); });
    for (double side : {1.0, -1.0})
        for (double y = 3.72; y < 4.96; y += 0.2) {
            const double x0 = side * 0.31, x1 = side * 0.51;
            s.outline(y, x0, y + 0.19, x1, 0.004, rgb(90, 94, 98), 0.9f);
            for (int k = 0; k < 4; ++k) {
                const double yy = y + 0.03 + k * 0.045;
                // The outboard offset cycles through 0.35, 0.39 and 0.43. One control in three is
                // a pointer knob; the rest are small buttons. At y 3.72, int(y·10) is 37: k 0
                // gives (0+37)%3=1, so x is 0.39 and a button; k 2 gives 39%3=0, so it is a knob
                // at 0.35.
                const double xx = side * (0.35 + 0.04 * ((static_cast<int>(y * 10) + k) % 3));
                if ((k + static_cast<int>(y * 10)) % 3 == 0) {
                    s.disc(yy, xx, 0.012, rgb(20, 20, 20));
                    s.line(yy, xx, yy + 0.01, xx, 0.003, kLabel);
                } else {
                    s.disc(yy, xx, 0.007, kKey);
                }
                // side·0.06 puts the label outboard on both sides.
                label(s, yy, xx + side * 0.06, 0.03);
            }
        }
}

void wall(const Sheet& s, uint32_t seed) {
    s.fill([seed](double y, double z) { return grainy(rgb(72, 76, 80), y, z, seed); });
    // Frames are spaced every 0.45 along y. Each has a rivet row 0.02 behind it and runs the
    // wall's full height.
    for (double y = 3.0; y < 6.2; y += 0.45) {
        s.line(y, -0.1, y, 1.0, 0.006, rgb(50, 53, 56), 0.8f);
        s.rivets(y + 0.02, -0.1, y + 0.02, 1.0, 0.03, rgb(52, 54, 58), 0.5f);
    }
    s.line(2.6, 0.45, 6.4, 0.45, 0.006, rgb(50, 53, 56), 0.8f);
    s.rect(4.1, 0.62, 4.5, 0.76, rgb(34, 36, 38));
    label(s, 4.3, 0.72, 0.12);
}

}  // namespace

Canvas cockpitTexture() {
    // The starting colour equals kPanel, so any area no sheet paints still matches the panel.
    Canvas c(1024, 1024, rgb(44, 47, 50));
    instrumentPanel({&c, panelFace()});
    consoles({&c, consoleTops()});
    wall({&c, tubWalls(1)}, 905);
    wall({&c, tubWalls(-1)}, 906);
    return c;
}

}  // namespace datagen::fighter
