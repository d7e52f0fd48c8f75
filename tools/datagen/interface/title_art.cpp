#include <algorithm>

#include "interface/art.h"
#include "kit/shapes.h"
#include "kit/text.h"

namespace datagen {

namespace {

// Thickens a coverage mask by about radius pixels.
Mask grown(const Mask& m, float radius) {
    Mask g = m;
    g.blur(radius);
    for (float& c : g.cover) c = clamp01(c * 3.0f);
    return g;
}

}  // namespace

Canvas titlePicture(int width, int height) {
    Canvas canvas(width, height);
    const Typeface heavy("DejaVuSans-Bold.ttf");
    const float w = static_cast<float>(width), h = static_cast<float>(height);

    // The name: wide, leaning forward, as large as the width allows.
    TextLayout nameLayout{1.12f, w * 0.012f, 0.2f};
    const std::string name = "VARDEX";
    float size = h * 0.62f;
    size = std::min(size, size * (w * 0.92f) / heavy.textWidth(name, size, nameLayout));
    const float nameWidth = heavy.textWidth(name, size, nameLayout);
    const float baseline = h * 0.62f;
    const float cap = heavy.capHeight(size);
    const Mask nameMask = textMask(heavy, name, size, (w - nameWidth) * 0.5f - cap * 0.1f, baseline, width, height, nameLayout);

    // The subtitle, spaced out under a thin rule.
    const std::string sub = "CARRIER FIGHTER SIMULATION";
    TextLayout subLayout{1.0f, h * 0.018f, 0.0f};
    float subSize = h * 0.12f;
    subSize = std::min(subSize, subSize * (w * 0.86f) / heavy.textWidth(sub, subSize, subLayout));
    const float subWidth = heavy.textWidth(sub, subSize, subLayout);
    const float subBaseline = h * 0.90f;
    const Mask subMask = textMask(heavy, sub, subSize, (w - subWidth) * 0.5f, subBaseline, width, height, subLayout);

    // A dark halo keeps the letters readable over any background.
    Mask halo = grown(nameMask, h * 0.05f);
    halo.unite(grown(subMask, h * 0.03f));
    Mask softHalo = halo;
    softHalo.blur(h * 0.05f);
    canvas.paint(softHalo, rgb(2, 4, 14), 0.75f);
    canvas.paint(halo, rgb(4, 8, 22), 0.9f);

    // Chrome: sky above the horizon line, dark ground below it, sunset at the foot.
    const float top = baseline - cap, mid = baseline - cap * 0.48f;
    canvas.paint(nameMask, [&](float, float y) {
        const float t = (y - top) / cap;
        const float m = (mid - top) / cap;
        return ramp({{0.0f, rgb(250, 253, 255)},
                     {m * 0.55f, rgb(170, 205, 245)},
                     {m, rgb(90, 130, 200)},
                     {m + 0.001f, rgb(24, 30, 58)},
                     {m + 0.18f, rgb(70, 50, 80)},
                     {0.86f, rgb(245, 140, 60)},
                     {1.0f, rgb(255, 225, 150)}},
                    t);
    });
    // Bright top edges and a darker bottom edge give the letters depth.
    Mask edge = nameMask;
    edge.subtract(nameMask.shifted(0, 2));
    canvas.paint(edge, rgb(255, 255, 255), 0.8f);
    Mask lower = nameMask;
    lower.subtract(nameMask.shifted(0, -2));
    canvas.paint(lower, rgb(120, 50, 20), 0.6f);

    // The rule between the two lines fades out at both ends.
    const float ruleY = baseline + (subBaseline - subSize * 0.75f - baseline) * 0.5f;
    const Mask rule = rectMask(width, height, w * 0.08f, ruleY - h * 0.008f, w * 0.92f, ruleY + h * 0.008f);
    canvas.paint(rule, [&](float x, float) {
        const float t = x / w;
        return Color{1.0f, 0.62f, 0.25f, smoothstep(0.08f, 0.35f, t) * (1.0f - smoothstep(0.65f, 0.92f, t))};
    });
    canvas.paint(subMask, [&](float, float y) {
        return mix(rgb(235, 242, 255), rgb(150, 180, 220), clamp01((y - (subBaseline - subSize * 0.75f)) / (subSize * 0.75f)));
    });
    return canvas;
}

}  // namespace datagen
