// The airport's pictures and their texture list: the surface seen from
// above (grass, runway strip, taxiways and apron), the runway's body and
// its two ends, and a see-through fence. Their sizes follow what the
// airport file gives the program: the surface spans the 4000 x 5000 m
// rectangle, the runway pictures are 45 m across and 90 m along.
#include <cmath>
#include <string>

#include "kit/noise.h"
#include "kit/output.h"
#include "kit/raster.h"
#include "kit/shapes.h"
#include "kit/text.h"
#include "world_models/world_models.h"

namespace datagen {

namespace {

// The rectangle of data/airport/seoul.txt, m.
constexpr float kX0 = 238000.0f, kY0 = -610500.0f, kWidth = 4000.0f, kLength = 5000.0f;
constexpr int kSurfaceSize = 512;
// The runway: centre line, start and end, width (m).
constexpr float kRunwayX = 240000.0f, kRunwayStart = -609500.0f, kRunwayEnd = -606500.0f;
constexpr float kRunwayWidth = 45.0f;
constexpr float kTaxiwayX = 240200.0f, kTaxiwayWidth = 23.0f;
constexpr float kApronX0 = 240560.0f, kApronX1 = 240690.0f;
constexpr float kApronY0 = -608350.0f, kApronY1 = -607650.0f;

// Runway pictures: 128 texels across 45 m, 256 along 90 m.
constexpr int kRunwayTexW = 128, kRunwayTexH = 256;
constexpr float kTexelsPerMetre = kRunwayTexW / kRunwayWidth;

float surfaceX(float x) { return (x - kX0) / kWidth * kSurfaceSize; }
float surfaceY(float y) { return (1.0f - (y - kY0) / kLength) * kSurfaceSize; }

Mask surfaceRect(float x0, float y0, float x1, float y1) {
    return rectMask(kSurfaceSize, kSurfaceSize, surfaceX(x0), surfaceY(y1), surfaceX(x1),
                    surfaceY(y0));
}

Canvas surfacePicture() {
    Canvas c(kSurfaceSize, kSurfaceSize);
    // Mown grass in long bands, with patches of darker and drier turf.
    c.fill([](float x, float y) {
        const float patches = fbm(x / 60.0f, y / 60.0f, 4, 71);
        const float grain = hashUnit(static_cast<int>(x), static_cast<int>(y), 72);
        const float band = (static_cast<int>(x / 12.0f) % 2 == 0) ? 1.0f : 0.93f;
        Color grass = mix(rgb(78, 112, 52), rgb(118, 132, 70), patches);
        return scaled(grass, band * (0.94f + 0.12f * grain));
    });
    const Shader concrete = [](float x, float y) {
        return scaled(rgb(168, 166, 158), 0.92f + 0.12f * fbm(x / 8.0f, y / 8.0f, 3, 73));
    };
    const Shader asphalt = [](float x, float y) {
        return scaled(rgb(74, 76, 78), 0.9f + 0.2f * fbm(x / 6.0f, y / 6.0f, 3, 74));
    };
    // A service road just inside the fence.
    const float inset = 25.0f, road = 8.0f;
    Mask ring = surfaceRect(kX0 + inset, kY0 + inset, kX0 + kWidth - inset, kY0 + kLength - inset);
    ring.subtract(surfaceRect(kX0 + inset + road, kY0 + inset + road, kX0 + kWidth - inset - road,
                              kY0 + kLength - inset - road));
    c.paint(ring, rgb(150, 134, 104), 0.8f);
    // Apron and the taxiways that join it to the runway.
    c.paint(surfaceRect(kApronX0, kApronY0, kApronX1, kApronY1), concrete);
    const float halfTaxi = kTaxiwayWidth / 2.0f;
    c.paint(surfaceRect(kTaxiwayX - halfTaxi, kRunwayStart, kTaxiwayX + halfTaxi, kRunwayEnd),
            asphalt);
    for (float y : {kRunwayStart + halfTaxi, -608000.0f, kRunwayEnd - halfTaxi})
        c.paint(surfaceRect(kRunwayX, y - halfTaxi, kTaxiwayX, y + halfTaxi), asphalt);
    for (float y : {-608200.0f, -607800.0f})
        c.paint(surfaceRect(kTaxiwayX, y - halfTaxi, kApronX0, y + halfTaxi), asphalt);
    // The runway with its blast pads; the program lays the marked runway
    // over it when the eye comes nearer.
    c.paint(surfaceRect(kRunwayX - kRunwayWidth / 2.0f, kRunwayStart - 60.0f,
                        kRunwayX + kRunwayWidth / 2.0f, kRunwayEnd + 60.0f),
            asphalt);
    c.paint(surfaceRect(kRunwayX - 1.5f, kRunwayStart, kRunwayX + 1.5f, kRunwayEnd),
            rgb(200, 200, 196), 0.35f);
    return c;
}

Color runwayAsphalt(float x, float y) {
    const float wear = fbm(x / 9.0f, y / 9.0f, 3, 75);
    const float grain = hashUnit(static_cast<int>(x), static_cast<int>(y), 76);
    return scaled(rgb(66, 68, 70), 0.88f + 0.16f * wear + 0.08f * grain);
}

const Color kPaint = rgb(236, 236, 230);

// Edge stripes 0.9 m wide, 1 m in from the edges, top to bottom.
void paintEdges(Canvas& c, float top, float bottom) {
    const float stripe = 0.9f * kTexelsPerMetre;
    const float in = 1.0f * kTexelsPerMetre;
    c.paint(rectMask(c.width, c.height, in, top, in + stripe, bottom), kPaint);
    c.paint(rectMask(c.width, c.height, c.width - in - stripe, top, c.width - in, bottom), kPaint);
}

void paintCentreDash(Canvas& c, float top, float bottom) {
    const float half = 0.45f * kTexelsPerMetre;
    c.paint(rectMask(c.width, c.height, c.width / 2.0f - half, top, c.width / 2.0f + half, bottom),
            kPaint);
}

// 90 m of runway: edge stripes and one 36 m centre-line dash in the middle.
Canvas runwayBodyPicture() {
    Canvas c(kRunwayTexW, kRunwayTexH);
    c.fill(runwayAsphalt);
    paintEdges(c, 0.0f, kRunwayTexH);
    const float dash = 36.0f * kTexelsPerMetre;
    paintCentreDash(c, (kRunwayTexH - dash) / 2.0f, (kRunwayTexH + dash) / 2.0f);
    return c;
}

// One runway end, 90 m, its threshold at the bottom: the piano keys, the
// runway's number as the landing pilot reads it, and the first dash.
void paintRunwayEnd(Canvas& c, float top, const Typeface& face, const std::string& number) {
    const float m = kTexelsPerMetre;
    const float bottom = top + kRunwayTexH;
    paintEdges(c, top, bottom);
    // Across the threshold, then eight bars 30 m long from 6 m in.
    c.paint(rectMask(c.width, c.height, 1.0f * m, bottom - 2.0f * m, c.width - 1.0f * m,
                     bottom - 1.0f * m),
            kPaint);
    for (int i = 0; i < 8; ++i) {
        const float centre = c.width / 2.0f + (i < 4 ? -1.0f : 1.0f) * (3.0f + (i % 4) * 4.6f) * m;
        c.paint(rectMask(c.width, c.height, centre - 0.9f * m, bottom - 36.0f * m, centre + 0.9f * m,
                         bottom - 6.0f * m),
                kPaint);
    }
    // The number, 18 m long on the ground: stretched along the runway as
    // painted numbers are, so that they read at a grazing angle.
    const float height = 18.0f * m;
    const float size = height * height / face.capHeight(height);
    TextLayout layout;
    layout.stretchX = 0.5f;
    layout.tracking = 1.5f * m;
    const float textWidth = face.textWidth(number, size, layout);
    const float baseline = bottom - 42.0f * m;
    Mask digits = textMask(face, number, size, (c.width - textWidth) / 2.0f, baseline, c.width,
                           c.height, layout);
    c.paint(digits, kPaint);
    paintCentreDash(c, top + 2.0f * m, top + 20.0f * m);
}

Canvas runwayEndsPicture(const Typeface& face) {
    Canvas c(kRunwayTexW, 2 * kRunwayTexH);
    c.fill(runwayAsphalt);
    // Picture rows top first: the upper half is the far end.
    paintRunwayEnd(c, 0.0f, face, "18");
    paintRunwayEnd(c, kRunwayTexH, face, "36");
    return c;
}

// 24 m of chain-link fence 12 m high: posts every 12 m, rails at the top
// and the foot, a diamond mesh between, clear in its holes.
Canvas fencePicture() {
    constexpr int w = 128, h = 64;
    const float perMetre = w / 24.0f;
    Canvas c(w, h);
    Mask mesh(w, h);
    const float spacing = 8.0f;  // texels between parallel wires
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = std::fmod(x + y + 0.5f, spacing);
            const float b = std::fmod(x - y + 64.0f * spacing + 0.5f, spacing);
            const float da = std::fmin(a, spacing - a), db = std::fmin(b, spacing - b);
            mesh.ref(x, y) = clamp01(1.5f - std::fmin(da, db));
        }
    c.paint(mesh, rgb(160, 166, 170));
    const Color steel = rgb(104, 108, 112);
    c.paint(rectMask(w, h, 0.0f, 0.0f, w, 0.3f * perMetre), steel);
    c.paint(rectMask(w, h, 0.0f, h - 0.3f * perMetre, w, h), steel);
    for (float x : {0.0f, w / 2.0f})
        c.paint(rectMask(w, h, x, 0.0f, x + 0.3f * perMetre, h), steel);
    return c;
}

}  // namespace

bool writeAirportTextures(OutputTree& out) {
    const Typeface face("DejaVuSans-Bold.ttf");
    if (!face.ok()) return false;
    const char* const files[] = {"airport/surface.tga", "airport/runway.tga",
                                 "airport/runway_ends.tga", "airport/fence.tga"};
    if (!out.writeTga(files[0], surfacePicture(), 3) ||
        !out.writeTga(files[1], runwayBodyPicture(), 3) ||
        !out.writeTga(files[2], runwayEndsPicture(face), 3) ||
        !out.writeTga(files[3], fencePicture(), 4))
        return false;
    std::string list =
        "# airport: 0 surface, 1 runway body, 2 runway ends, 3 fence\n";
    for (const char* file : files) list += OutputTree::listLine(file);
    return out.writeText("airport/airport.ini", list);
}

}  // namespace datagen
