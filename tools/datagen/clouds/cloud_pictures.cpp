// The eight cloud pictures of the sky's cloud layer, slot k the picture of
// cloud kind k: cumulus heaps, stratocumulus rolls, fair-weather puffs, a
// towering heap and a ragged sheet.
//
// The layer lightens what lies behind a cloud by the picture's colour and
// dims the cloud's own light a little by its alpha (one minus source
// alpha, one minus source colour), so each picture is white light times
// coverage on black: colour and alpha fall to nothing together at the
// rim, which stays clear of the picture's sides. Alpha is the square root
// of coverage, so the thin rim still passes the layer's alpha test, and
// it rises towards the flat grey base.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "datagen.h"
#include "kit/noise.h"
#include "kit/output.h"
#include "kit/raster.h"

namespace datagen {

namespace {

constexpr int kSize = 256;             // pixels each way
constexpr float kClearMargin = 0.07f;  // of the side, kept empty around the picture

// One rounded heap: centre and radius in picture units (0..1, y down),
// squashed vertically by flatten (1 = round).
struct Puff {
    float x, y, radius, flatten;
};

struct CloudShape {
    std::vector<Puff> puffs;
    float base;       // the flat underside, picture units from the top; > 1 for none
    float ragged;     // how much noise eats at the outline, 0..1
    float density;    // overall thickness, 0..1
    uint32_t seed;
};

float puffDensity(const CloudShape& shape, float x, float y) {
    float d = 0.0f;
    for (const Puff& p : shape.puffs) {
        const float dx = (x - p.x) / p.radius;
        const float dy = (y - p.y) / (p.radius * p.flatten);
        const float t = 1.0f - (dx * dx + dy * dy);
        if (t > 0.0f) d += t * t;
    }
    return d;
}

// Density at a point, 0 on and beyond the clear margin.
float density(const CloudShape& shape, float x, float y) {
    // The outline wanders with the noise, and billows show inside.
    const float warp = fbm(x * 5.0f, y * 5.0f, 4, shape.seed) - 0.5f;
    const float wx = x + 0.06f * warp;
    const float wy = y + 0.06f * (fbm(x * 5.0f + 31.0f, y * 5.0f, 4, shape.seed) - 0.5f);
    float d = puffDensity(shape, wx, wy);
    const float billow = fbm(x * 11.0f, y * 11.0f, 4, shape.seed + 101u);
    d *= 1.0f - shape.ragged + shape.ragged * 2.0f * billow;
    d *= shape.density;
    d *= smoothstep(shape.base + 0.02f, shape.base - 0.05f, y);
    const float edge = std::min(std::min(x, 1.0f - x), std::min(y, 1.0f - y));
    return d * smoothstep(kClearMargin * 0.5f, kClearMargin * 1.6f, edge);
}

Canvas paint(const CloudShape& shape) {
    std::vector<float> field(static_cast<size_t>(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            field[static_cast<size_t>(y) * kSize + x] =
                density(shape, (x + 0.5f) / kSize, (y + 0.5f) / kSize);
    // Shading reads the density saturated, so the thick inside is evenly lit
    // and only the outline's slopes catch or lose the light.
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, kSize - 1);
        y = std::clamp(y, 0, kSize - 1);
        return smoothstep(0.0f, 1.2f, field[static_cast<size_t>(y) * kSize + x]);
    };
    const Color lit = rgb(255, 255, 255);
    const Color shade = rgb(196, 202, 214);
    Canvas canvas(kSize, kSize);
    const int step = kSize / 32;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = at(x, y);
            const float coverage = smoothstep(0.0f, 0.8f, d);
            if (coverage <= 0.0f) continue;
            // Light from above: brighter where the cloud thickens downwards
            // (its top), greyer where it thickens upwards (its underside).
            const float slope = at(x, y + step) - at(x, y - step);
            // Lumps of the heap's surface, each lit on its upper side.
            const float fx = x / static_cast<float>(kSize), fy = y / static_cast<float>(kSize);
            const float lumps = fbm(fx * 9.0f, fy * 9.0f - 0.35f, 3, shape.seed + 7u) -
                                fbm(fx * 9.0f, fy * 9.0f + 0.35f, 3, shape.seed + 7u);
            const float light = clamp01(0.62f + 1.3f * slope + 1.2f * lumps +
                                        0.3f * (0.5f - fy));
            const Color c = mix(shade, lit, light);
            const float alpha = std::sqrt(coverage) * (0.35f + 0.5f * (1.0f - light));
            // Stored premultiplied: the file's colour comes out as c x coverage.
            const float k = coverage * alpha;
            canvas.pixels[static_cast<size_t>(y) * kSize + x] = {c.r * k, c.g * k, c.b * k, alpha};
        }
    return canvas;
}

// A cumulus dome standing on baseY: a row of puffs along the base, lobes
// round a half-ellipse width across and height tall, and a core filling it.
void dome(CloudShape& s, float x, float baseY, float width, float height, uint32_t seed) {
    // Lobes close enough to overlap along the arc, so none floats free.
    const float a = 0.4f * width, b = 0.8f * height;
    const float arc = 3.14159265f * std::sqrt((a * a + b * b) * 0.5f) * 0.76f;
    const float lobe = std::max(0.3f * std::min(width * 0.6f, height), 0.8f * arc / 6.0f);
    for (int i = 0; i < 5; ++i) {
        const float u = (i + 0.5f) / 5.0f;
        s.puffs.push_back({x + width * (u - 0.5f) * 0.85f, baseY - lobe * 0.7f,
                           lobe * (0.9f + 0.3f * hashUnit(i, 1, seed)), 0.8f});
    }
    const int lobes = 7;
    for (int i = 0; i < lobes; ++i) {
        const float angle = 3.14159265f * (0.12f + 0.76f * i / (lobes - 1));
        const float jitter = hashUnit(i, 2, seed);
        s.puffs.push_back({x + 0.5f * width * 0.8f * std::cos(angle),
                           baseY - (height - lobe) * std::sin(angle) - lobe * 0.3f,
                           lobe * (0.85f + 0.4f * jitter), 1.0f});
    }
    const float core = 0.42f * width;
    s.puffs.push_back({x, baseY - height * 0.35f, core, std::min(1.2f, 0.75f * height / core)});
}

std::vector<CloudShape> shapes() {
    std::vector<CloudShape> all(8);
    // 0: one fair cumulus, a rounded dome on a flat base.
    all[0] = {{}, 0.76f, 0.35f, 1.0f, 11u};
    dome(all[0], 0.5f, 0.76f, 0.76f, 0.5f, 1u);
    // 1: a cumulus with a turret rising on one side.
    all[1] = {{}, 0.8f, 0.35f, 1.0f, 12u};
    dome(all[1], 0.45f, 0.8f, 0.72f, 0.36f, 2u);
    dome(all[1], 0.6f, 0.6f, 0.32f, 0.42f, 3u);
    // 2: a broad cluster of heaps.
    all[2] = {{}, 0.74f, 0.4f, 1.0f, 13u};
    dome(all[2], 0.28f, 0.72f, 0.34f, 0.24f, 4u);
    dome(all[2], 0.58f, 0.74f, 0.44f, 0.36f, 5u);
    dome(all[2], 0.8f, 0.70f, 0.24f, 0.18f, 6u);
    // 3: stratocumulus, a wide band of flattened rolls.
    all[3] = {{}, 0.68f, 0.5f, 0.95f, 14u};
    for (int i = 0; i < 7; ++i) {
        all[3].puffs.push_back({0.14f + 0.12f * i, 0.58f + 0.04f * hashUnit(i, 3, 14u),
                                0.11f + 0.03f * hashUnit(i, 4, 14u), 0.7f});
        all[3].puffs.push_back({0.2f + 0.1f * i, 0.47f + 0.05f * hashUnit(i, 5, 14u),
                                0.08f + 0.03f * hashUnit(i, 6, 14u), 0.8f});
    }
    // 4: broken stratocumulus, slanting flat patches.
    all[4] = {{}, 1.5f, 0.55f, 0.9f, 15u};
    all[4].puffs = {{0.26f, 0.38f, 0.21f, 0.55f}, {0.42f, 0.42f, 0.17f, 0.6f},
                    {0.62f, 0.58f, 0.23f, 0.5f}, {0.78f, 0.62f, 0.15f, 0.6f},
                    {0.40f, 0.76f, 0.18f, 0.5f}};
    // 5: fair-weather puffs, three small cumuli apart.
    all[5] = {{}, 0.74f, 0.35f, 1.0f, 16u};
    dome(all[5], 0.22f, 0.66f, 0.28f, 0.18f, 7u);
    dome(all[5], 0.52f, 0.76f, 0.36f, 0.26f, 8u);
    dome(all[5], 0.8f, 0.62f, 0.24f, 0.16f, 9u);
    // 6: a towering heap, narrow and tall.
    all[6] = {{}, 0.88f, 0.3f, 1.0f, 17u};
    dome(all[6], 0.5f, 0.88f, 0.66f, 0.3f, 10u);
    dome(all[6], 0.5f, 0.72f, 0.42f, 0.36f, 11u);
    dome(all[6], 0.52f, 0.48f, 0.32f, 0.34f, 12u);
    // 7: a thin, ragged sheet.
    all[7] = {{}, 1.5f, 0.8f, 0.65f, 18u};
    all[7].puffs = {{0.28f, 0.5f, 0.28f, 0.5f}, {0.55f, 0.45f, 0.3f, 0.45f},
                    {0.76f, 0.55f, 0.2f, 0.55f}};
    return all;
}

}  // namespace

bool writeCloudPictures(OutputTree& out) {
    std::string list = "Cloud pictures, slot k for cloud kind k.\n";
    const std::vector<CloudShape> all = shapes();
    for (size_t k = 0; k < all.size(); ++k) {
        const std::string name = "tgalib/cloud" + std::to_string(k) + ".tga";
        if (!out.writeTga(name, paint(all[k]), 4)) return false;
        list += OutputTree::listLine(name);
    }
    return out.writeText("tgalib/cloud.ini", list);
}

}  // namespace datagen
