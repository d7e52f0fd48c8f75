// The 2D cockpit's list: the panel seen from the seat with a clear
// windscreen, the panel element, the pitch-ladder strip, the flight-path
// marker and the HUD glass. The HUD pictures are white on transparent with
// a dark edge: the program tints them in the HUD colour, and the edge keeps
// them readable on a bright sky.
#include <cmath>
#include <string>

#include "datagen.h"
#include "kit/output.h"
#include "kit/raster.h"
#include "kit/shapes.h"
#include "kit/text.h"

namespace datagen {

namespace {

const Color kWhite = rgb(255, 255, 255);
const Color kEdge = rgb(0, 0, 0);

// White symbols over a soft dark edge of the same shape.
void paintSymbol(Canvas& c, const Mask& symbol, float edgeRadius) {
    Mask edge = symbol;
    edge.blur(edgeRadius);
    for (float& v : edge.cover) v = clamp01(v * 2.5f);
    c.paint(edge, kEdge, 0.7f);
    c.paint(symbol, kWhite);
}

// The ladder strip: a bar every 5 degrees from -90 to +90. The program
// shows the strip's v = 0.5 + pitch / 190 at the HUD's boresight and a
// window of 0.16 of it, so 1/38 of the strip is 5 degrees.
Canvas ladderStrip() {
    constexpr int kW = 128, kH = 2048;
    Canvas c(kW, kH, {0, 0, 0, 0});
    Mask bars(kW, kH);
    Typeface face("DejaVuSans-Bold.ttf");
    auto rowOf = [](int pitch) { return (1.0f - (0.5f + pitch / 190.0f)) * kH; };
    auto line = [&](float x0, float y0, float x1, float y1, float width) {
        bars.unite(strokeMask(kW, kH, {{x0, y0}, {x1, y1}}, width));
    };
    for (int pitch = -85; pitch <= 85; pitch += 5) {
        const float y = rowOf(pitch);
        if (pitch == 0) {
            line(2.0f, y, 50.0f, y, 2.2f);
            line(78.0f, y, 126.0f, y, 2.2f);
            continue;
        }
        // Climb bars solid with their tips towards the horizon, dive bars dashed.
        const float tip = pitch > 0 ? 7.0f : -7.0f;
        if (pitch > 0) {
            line(24.0f, y, 52.0f, y, 1.8f);
            line(76.0f, y, 104.0f, y, 1.8f);
        } else {
            for (float x = 24.0f; x < 52.0f; x += 8.0f) line(x, y, std::fmin(x + 4.5f, 52.0f), y, 1.8f);
            for (float x = 76.0f; x < 104.0f; x += 8.0f) line(x, y, std::fmin(x + 4.5f, 104.0f), y, 1.8f);
        }
        line(24.0f, y, 24.0f, y + tip, 2.2f);
        line(104.0f, y, 104.0f, y + tip, 2.2f);
        if (pitch % 10 == 0 && face.ok()) {
            const std::string label = std::to_string(std::abs(pitch));
            // The strip is shown about 1.7 times taller than wide: wide
            // glyphs read upright.
            const TextLayout wide{1.7f, 0.0f, 0.0f};
            const float size = 8.0f;
            const float w = face.textWidth(label, size, wide);
            const float base = y + size * 0.36f;
            bars.unite(textMask(face, label, size, 22.0f - w, base, kW, kH, wide));
            bars.unite(textMask(face, label, size, 107.0f, base, kW, kH, wide));
        }
    }
    // Zenith and nadir: a ring, the nadir crossed.
    bars.unite(strokeMask(kW, kH, ellipseContour(64.0f, rowOf(90), 9.0f, 6.0f), 2.5f, true));
    bars.unite(strokeMask(kW, kH, ellipseContour(64.0f, rowOf(-90), 9.0f, 6.0f), 2.5f, true));
    line(57.0f, rowOf(-90) - 4.0f, 71.0f, rowOf(-90) + 4.0f, 2.0f);
    line(57.0f, rowOf(-90) + 4.0f, 71.0f, rowOf(-90) - 4.0f, 2.0f);
    paintSymbol(c, bars, 1.5f);
    return c;
}

// The flight-path marker: a ring with two wings and a fin.
Canvas markerPicture() {
    constexpr int kS = 64;
    Canvas c(kS, kS, {0, 0, 0, 0});
    Mask m = strokeMask(kS, kS, ellipseContour(32.0f, 32.0f, 9.0f, 9.0f), 3.0f, true);
    m.unite(strokeMask(kS, kS, {{4.0f, 32.0f}, {23.0f, 32.0f}}, 3.0f));
    m.unite(strokeMask(kS, kS, {{41.0f, 32.0f}, {60.0f, 32.0f}}, 3.0f));
    m.unite(strokeMask(kS, kS, {{32.0f, 23.0f}, {32.0f, 11.0f}}, 3.0f));
    paintSymbol(c, m, 1.5f);
    return c;
}

// The combiner: clear glass with a faint sheen and a thin edge.
Canvas glassPicture() {
    constexpr int kS = 256;
    Canvas c(kS, kS, {0, 0, 0, 0});
    c.fill([](float x, float y) {
        const float sheen = 0.06f * smoothstep(0.0f, 1.0f, 1.0f - std::fabs((x + y) / kS - 0.8f) * 3.0f);
        const float edge = std::fmin(std::fmin(x, kS - 1 - x), std::fmin(y, kS - 1 - y));
        const float frame = edge < 3.0f ? 0.35f : 0.0f;
        return Color{1.0f, 1.0f, 1.0f, std::fmax(sheen, frame)};
    });
    return c;
}

// The panel element: an angle-of-attack indexer, two chevrons and a ring in
// a small housing.
Canvas elementPicture() {
    constexpr int kW = 64, kH = 128;
    Canvas c(kW, kH, {0, 0, 0, 0});
    c.paint(roundedRectMask(kW, kH, 2.0f, 2.0f, 62.0f, 126.0f, 8.0f), rgb(34, 36, 38));
    c.paint(roundedRectMask(kW, kH, 8.0f, 10.0f, 56.0f, 118.0f, 5.0f), rgb(12, 14, 14));
    c.paint(strokeMask(kW, kH, {{16.0f, 42.0f}, {32.0f, 28.0f}, {48.0f, 42.0f}}, 5.0f), rgb(70, 200, 90));
    c.paint(strokeMask(kW, kH, ellipseContour(32.0f, 64.0f, 9.0f, 9.0f), 4.0f, true), rgb(230, 180, 60));
    c.paint(strokeMask(kW, kH, {{16.0f, 86.0f}, {32.0f, 100.0f}, {48.0f, 86.0f}}, 5.0f), rgb(220, 70, 60));
    return c;
}

}  // namespace

// The panel over the whole window (painted 1024 x 512, stretched to the
// window): canopy bows above, glare shield and instrument panel below, the
// HUD's frame round its glass; the windscreen is clear.
Canvas cockpitPanelPicture();

bool writeCockpitPictures(OutputTree& out) {
    const bool written = out.writeTga("cockpit/panel.tga", cockpitPanelPicture(), 4) &&
                         out.writeTga("cockpit/element.tga", elementPicture(), 4) &&
                         out.writeTga("cockpit/ladder.tga", ladderStrip(), 4, false) &&
                         out.writeTga("cockpit/marker.tga", markerPicture(), 4, false) &&
                         out.writeTga("cockpit/glass.tga", glassPicture(), 4, false);
    if (!written) return false;
    std::string list = "# The 2D cockpit and the HUD: the n-th T line is slot n.\n";
    for (const char* file : {"panel.tga", "element.tga", "ladder.tga", "marker.tga", "glass.tga"})
        list += OutputTree::listLine(std::string("cockpit/") + file);
    return out.writeText("cockpit/cock_vdx.ini", list);
}

}  // namespace datagen
