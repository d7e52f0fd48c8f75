/*
 * Colour helpers, coverage masks and a premultiplied RGBA canvas for painting pictures in
 * software. fillShape rasterises contours into a Mask, sampling sixteen sub-scanlines per pixel
 * row. Masks combine, shift and blur in place. Canvas paint, addLight and addGlow apply colour
 * through them. The canvas converts straight colours to premultiplied form when it takes them in
 * and converts back in toBytes. toBytes also flips the rows and can dither with a fixed hash, so
 * repeated runs give the same bytes.
 */
#include "kit/raster.h"

#include <algorithm>
#include <cmath>

#include "kit/noise.h"

namespace datagen {

Color rgb(int r, int g, int b, float a) {
    // Divides byte components by 255 and passes alpha through unchanged: rgb(255, 128, 0) gives
    // (1, 0.502, 0, 1).
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

Color mix(const Color& from, const Color& to, float t) {
    // t is not clamped, so values outside [0, 1] extrapolate past the end colours.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Color scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

float clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

float smoothstep(float edge0, float edge1, float x) {
    // Clamped Hermite curve: with edges 0 and 2, x = 1 gives t = 0.5 and a result of 0.5, and x
    // beyond 2 gives 1.
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

Color ramp(const std::vector<ColorStop>& stops, float t) {
    // Holds the end colours outside the stops. With black at 0 and white at 1, t = 0.25 gives a
    // 25% grey.
    if (t <= stops.front().at) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].at)
            return mix(stops[i - 1].color, stops[i].color, (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    return stops.back().color;
}

// ---------------------------------------------------------------- masks

Mask::Mask(int w, int h) : width(w), height(h), cover(static_cast<size_t>(w) * h, 0.0f) {}

float Mask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    // Row-major storage: index y * width + x.
    return cover[static_cast<size_t>(y) * width + x];
}

void Mask::unite(const Mask& other) {
    // Works cell by cell, so other must hold at least as many cells as this mask.
    for (size_t i = 0; i < cover.size(); ++i) cover[i] = std::max(cover[i], other.cover[i]);
}

void Mask::subtract(const Mask& other) {
    // Coverage 0.8 minus 0.5 leaves 0.4.
    for (size_t i = 0; i < cover.size(); ++i) cover[i] *= 1.0f - other.cover[i];
}

void Mask::intersect(const Mask& other) {
    for (size_t i = 0; i < cover.size(); ++i) cover[i] *= other.cover[i];
}

Mask Mask::shifted(int dx, int dy) const {
    Mask out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.ref(x, y) = at(x - dx, y - dy);
    return out;
}

namespace {

// One running-sum box pass over n samples spaced by stride.
void boxPass(float* data, int n, int stride, int radius, std::vector<float>& scratch) {
    scratch.resize(n);
    // The samples are copied out first so the running sum reads unblurred values while data is
    // being overwritten.
    for (int i = 0; i < n; ++i) scratch[i] = data[i * stride];
    const float inv = 1.0f / (2 * radius + 1);
    float sum = 0;
    // The first window spans -radius..radius around sample 0. Out-of-range indices clamp to the
    // end samples, so borders repeat instead of fading to zero.
    for (int i = -radius; i <= radius; ++i) sum += scratch[std::clamp(i, 0, n - 1)];
    for (int i = 0; i < n; ++i) {
        data[i * stride] = sum * inv;
        // Slides the window one step: the sample entering on the right is added and the one
        // leaving on the left is dropped, each clamped, so every average is over 2r + 1 samples.
        sum += scratch[std::min(i + radius + 1, n - 1)] - scratch[std::max(i - radius, 0)];
    }
}

}  // namespace

void Mask::blur(float radius) {
    // Three box passes of radius r approximate a gaussian of about 1.7r, so radius 5 gives r =
    // round(2.94) = 3, a 7-wide window. r is never below 1.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 1.7f)));
    std::vector<float> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) boxPass(&cover[static_cast<size_t>(y) * width], width, 1, r, scratch);
        // Column passes step by width through the same row-major array.
        for (int x = 0; x < width; ++x) boxPass(&cover[x], height, width, r, scratch);
    }
}

namespace {

struct Edge {
    // Endpoints are stored in increasing y.
    float x0, y0, x1, y1;  // y0 < y1
    float slope;           // dx / dy
    // +1 when the contour runs toward larger y, -1 otherwise. fillShape sums these for the winding
    // rule.
    int dir;
};

// Adds weight times the part of [xa, xb) that covers each pixel: xa 1.25, xb 3.5 and weight 1 add
// 0.75, 1 and 0.5 to pixels 1, 2 and 3.
void addSpan(float* row, int width, float xa, float xb, float weight) {
    xa = std::max(xa, 0.0f);
    xb = std::min(xb, static_cast<float>(width));
    if (xb <= xa) return;
    const int ia = static_cast<int>(xa);
    const int ib = static_cast<int>(xb);
    if (ia == ib) {
        row[ia] += (xb - xa) * weight;
        return;
    }
    row[ia] += (ia + 1 - xa) * weight;
    for (int i = ia + 1; i < ib; ++i) row[i] += weight;
    // When xb is clipped to width, ib equals width and has no pixel, hence the check.
    if (ib < width) row[ib] += (xb - ib) * weight;
}

}  // namespace

Mask fillShape(const Shape& shape, int width, int height) {
    Mask mask(width, height);
    std::vector<Edge> edges;
    float ymin = 1e30f, ymax = -1e30f;
    for (const Contour& c : shape) {
        for (size_t i = 0; i < c.size(); ++i) {
            const Vec2 a = c[i];
            // The modulo closes each contour from its last point back to its first.
            const Vec2 b = c[(i + 1) % c.size()];
            // Horizontal edges never cross a sample line, and skipping them also avoids a zero
            // divisor in the slope.
            if (a.y == b.y) continue;
            Edge e;
            if (a.y < b.y) {
                e = {a.x, a.y, b.x, b.y, 0, 1};
            } else {
                e = {b.x, b.y, a.x, a.y, 0, -1};
            }
            e.slope = (e.x1 - e.x0) / (e.y1 - e.y0);
            edges.push_back(e);
            ymin = std::min(ymin, e.y0);
            ymax = std::max(ymax, e.y1);
        }
    }
    if (edges.empty()) return mask;
    const int rowStart = std::max(0, static_cast<int>(std::floor(ymin)));
    // Only rows the shape's edges reach are scanned.
    const int rowEnd = std::min(height, static_cast<int>(std::ceil(ymax)));
    constexpr int kSub = 16;
    constexpr float kWeight = 1.0f / kSub;
    std::vector<const Edge*> active;
    std::vector<std::pair<float, int>> crossings;
    for (int y = rowStart; y < rowEnd; ++y) {
        active.clear();
        for (const Edge& e : edges)
            if (e.y0 < y + 1 && e.y1 > y) active.push_back(&e);
        float* row = &mask.cover[static_cast<size_t>(y) * width];
        for (int s = 0; s < kSub; ++s) {
            // Sample lines sit at the centres of 16 sub-rows: y + 1/32, y + 3/32 and so on.
            const float sy = y + (s + 0.5f) * kWeight;
            crossings.clear();
            for (const Edge* e : active)
                if (sy >= e->y0 && sy < e->y1) crossings.push_back({e->x0 + (sy - e->y0) * e->slope, e->dir});
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            float start = 0;
            // Non-zero winding: a span opens when the winding leaves 0 and closes when it returns
            // to 0. Overlapping contours of the same direction merge, and a contour of the
            // opposite direction cuts a hole.
            for (const auto& [x, dir] : crossings) {
                const int before = winding;
                winding += dir;
                if (before == 0 && winding != 0) start = x;
                else if (before != 0 && winding == 0) addSpan(row, width, start, x, kWeight);
            }
        }
        // Each sub-row adds at most 1/16 per pixel. The clamp stops float rounding from pushing
        // the total past 1.
        for (int x = 0; x < width; ++x) row[x] = std::min(row[x], 1.0f);
    }
    return mask;
}

// ---------------------------------------------------------------- canvas

Canvas::Canvas(int w, int h, Color fill)
    : width(w), height(h),
      pixels(static_cast<size_t>(w) * h, Color{fill.r * fill.a, fill.g * fill.a, fill.b * fill.a, fill.a}) {}

Color Canvas::sample(float x, float y) const {
    // Pixel centres lie at +0.5, so sample(0.5, 0.5) returns pixel (0, 0) exactly. Reads past the
    // border are clamped to the edge pixels.
    x -= 0.5f;
    y -= 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const float tx = x - fx, ty = y - fy;
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    auto at = [&](int px, int py) {
        return pixels[static_cast<size_t>(std::clamp(py, 0, height - 1)) * width + std::clamp(px, 0, width - 1)];
    };
    const Color top = mix(at(ix, iy), at(ix + 1, iy), tx);
    const Color bottom = mix(at(ix, iy + 1), at(ix + 1, iy + 1), tx);
    return mix(top, bottom, ty);
}

void Canvas::fill(const Shader& shader) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color c = shader(x + 0.5f, y + 0.5f);
            // Shaders return straight colour, and it is stored premultiplied.
            pixels[static_cast<size_t>(y) * width + x] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        }
}

namespace {

void blendOver(Color& dst, const Color& src, float alpha) {
    // src is straight and dst premultiplied. Scaling src by alpha premultiplies it, which gives
    // standard source-over on premultiplied colour.
    dst.r = src.r * alpha + dst.r * (1.0f - alpha);
    dst.g = src.g * alpha + dst.g * (1.0f - alpha);
    dst.b = src.b * alpha + dst.b * (1.0f - alpha);
    dst.a = alpha + dst.a * (1.0f - alpha);
}

}  // namespace

void Canvas::blend(int x, int y, const Color& c, float alpha) {
    // Writes outside the canvas are ignored.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    blendOver(pixels[static_cast<size_t>(y) * width + x], c, alpha);
}

void Canvas::paint(const Mask& mask, Color color, float opacity) {
    for (size_t i = 0; i < pixels.size(); ++i) {
        const float m = mask.cover[i];
        // The effective alpha is colour alpha times coverage times opacity. Cells with no coverage
        // are skipped.
        if (m > 0) blendOver(pixels[i], color, color.a * m * opacity);
    }
}

void Canvas::paint(const Mask& mask, const Shader& shader, float opacity) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            const float m = mask.cover[i];
            if (m <= 0) continue;
            const Color c = shader(x + 0.5f, y + 0.5f);
            blendOver(pixels[i], c, c.a * m * opacity);
        }
}

void Canvas::addLight(const Mask& mask, Color color, float intensity) {
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Only rgb grows, so it can exceed alpha or 1; toBytes clamps it.
        const float k = mask.cover[i] * intensity * color.a;
        pixels[i].r += color.r * k;
        pixels[i].g += color.g * k;
        pixels[i].b += color.b * k;
    }
}

void Canvas::addGlow(float cx, float cy, float radius, Color color, float intensity) {
    // Gaussian falloff exp(-d²/r²): at a distance of one radius, the glow is intensity times about
    // 0.37.
    const float inv = 1.0f / (radius * radius);
    // exp(-12) is below what a byte can show.
    const float reach = radius * 3.5f;
    const int ya = std::max(0, static_cast<int>(cy - reach)), yb = std::min(height, static_cast<int>(cy + reach) + 1);
    const int xa = std::max(0, static_cast<int>(cx - reach)), xb = std::min(width, static_cast<int>(cx + reach) + 1);
    for (int y = ya; y < yb; ++y)
        for (int x = xa; x < xb; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float k = intensity * std::exp(-(dx * dx + dy * dy) * inv);
            // Skips contributions too small to matter.
            if (k < 1e-4f) continue;
            Color& p = pixels[static_cast<size_t>(y) * width + x];
            p.r += color.r * k;
            p.g += color.g * k;
            p.b += color.b * k;
        }
}

void Canvas::drawImage(const Canvas& src, float x0, float y0, float x1, float y1, float opacity,
                       bool additive) {
    const int ya = std::max(0, static_cast<int>(std::floor(y0)));
    const int yb = std::min(height, static_cast<int>(std::ceil(y1)));
    const int xa = std::max(0, static_cast<int>(std::floor(x0)));
    const int xb = std::min(width, static_cast<int>(std::ceil(x1)));
    // Maps destination pixels to source pixels: a 64-pixel-wide source drawn into a 32-pixel-wide
    // rectangle gives sx = 2.
    const float sx = src.width / (x1 - x0), sy = src.height / (y1 - y0);
    for (int y = ya; y < yb; ++y)
        for (int x = xa; x < xb; ++x) {
            // Partial coverage of the destination rectangle's edge pixels.
            const float cover = std::clamp(std::min(x + 1.0f, x1) - std::max(x + 0.0f, x0), 0.0f, 1.0f) *
                                std::clamp(std::min(y + 1.0f, y1) - std::max(y + 0.0f, y0), 0.0f, 1.0f);
            // sample returns premultiplied colour, so s * k is already a premultiplied source and
            // only the coverage term uses s.a.
            const Color s = src.sample((x + 0.5f - x0) * sx, (y + 0.5f - y0) * sy);
            const float k = cover * opacity;
            Color& d = pixels[static_cast<size_t>(y) * width + x];
            if (additive) {
                d.r += s.r * k;
                d.g += s.g * k;
                d.b += s.b * k;
            } else {
                const float a = s.a * k;
                d.r = s.r * k + d.r * (1 - a);
                d.g = s.g * k + d.g * (1 - a);
                d.b = s.b * k + d.b * (1 - a);
                d.a = a + d.a * (1 - a);
            }
        }
}

void Canvas::darken(const std::function<float(float x, float y)>& factor) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A factor of 1 keeps the pixel and 0 makes it black. Alpha is left alone.
            const float k = factor(x + 0.5f, y + 0.5f);
            Color& p = pixels[static_cast<size_t>(y) * width + x];
            p.r *= k;
            p.g *= k;
            p.b *= k;
        }
}

std::vector<uint8_t> Canvas::toBytes(int channels, bool dither) const {
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        // Canvas row 0, the top, becomes the last row of the output.
        uint8_t* row = &out[static_cast<size_t>(height - 1 - y) * width * channels];
        for (int x = 0; x < width; ++x) {
            const Color& p = pixels[static_cast<size_t>(y) * width + x];
            const float a = clamp01(p.a);
            // With 4 channels, the colour is divided back by alpha, and zero alpha gives black.
            // With 3 channels, the colour stays premultiplied, which means it is composited over
            // black.
            const float unpremultiply = channels == 4 ? (a > 0 ? 1.0f / p.a : 0.0f) : 1.0f;
            // The jitter lies in [-0.5, 0.5) of a byte step and uses a fixed seed, so the same
            // picture always gives the same bytes. Only colour channels get it.
            const float jitter = dither ? hashUnit(x, y, 0xD17Eu) - 0.5f : 0.0f;
            const float values[4] = {p.r * unpremultiply, p.g * unpremultiply, p.b * unpremultiply, a};
            for (int c = 0; c < channels; ++c) {
                const float v = clamp01(values[c]) * 255.0f + (c < 3 ? jitter : 0.0f);
                // Rounds and clamps: 0.6 gives 153.0, and a jitter of 0.3 gives 153.3, stored as
                // 153.
                row[x * channels + c] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
        }
    }
    return out;
}

}  // namespace datagen
