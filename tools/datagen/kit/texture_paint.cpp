/*
 * Paints into one rectangular region of a texture canvas using design coordinates (a, b) in
 * metres. `pixel` maps a design point through the projection to a canvas pixel, and the scale and
 * rectangle methods give pixels per metre and the region's bounds. `fill` overwrites every pixel
 * of the region, while the stroke and shape methods blend anti-aliased coverage onto it and are
 * clipped to the region's rectangle. `outline` and `disc` are built on `line` and `ring`.
 */
#include "kit/texture_paint.h"

#include <algorithm>
#include <cmath>

#include "kit/text.h"

namespace datagen {

namespace {

using View = loft::Projection::View;

// In these two views the a axis runs opposite to the texture's u, so `fill` reverses its fraction
// along a.
bool flipsA(View v) { return v == View::Left || v == View::FromAhead; }

// Places (a, b) on the two model axes the view spans and leaves the third at zero. For example,
// Top and Bottom put a on y and b on x.
loft::V3 pointOf(View view, double a, double b) {
    switch (view) {
        case View::Right:
        case View::Left: return {0, a, b};
        case View::Top:
        case View::Bottom: return {b, a, 0};
        case View::FromBehind:
        case View::FromAhead: return {a, 0, b};
    }
    // Reached only for a value outside the listed views.
    return {};
}

}  // namespace

Vec2 Sheet::pixel(double a, double b) const {
    double u = 0, v = 0;
    projection.uv(pointOf(projection.view, a, b), u, v);
    // Texture v grows upward and pixel rows grow downward, hence 1 - v. For example, v = 0.25 on a
    // 512-high canvas gives y = 384.
    return {static_cast<float>(u * canvas->width), static_cast<float>((1.0 - v) * canvas->height)};
}

double Sheet::scaleA() const {
    const loft::UvRect& r = projection.rect;
    // This is the region's pixel width over its design span, kept positive because either range
    // may run backwards. For example, 0.5 of 1024 px over 10 m gives 51.2 px/m.
    return std::fabs((r.u1 - r.u0) * canvas->width / (projection.a1 - projection.a0));
}
double Sheet::scaleB() const {
    const loft::UvRect& r = projection.rect;
    return std::fabs((r.v1 - r.v0) * canvas->height / (projection.b1 - projection.b0));
}
int Sheet::x0() const { return static_cast<int>(std::lround(projection.rect.u0 * canvas->width)); }
int Sheet::x1() const { return static_cast<int>(std::lround(projection.rect.u1 * canvas->width)); }
// The top row comes from v1 because v is flipped into rows.
int Sheet::y0() const { return static_cast<int>(std::lround((1.0 - projection.rect.v1) * canvas->height)); }
int Sheet::y1() const { return static_cast<int>(std::lround((1.0 - projection.rect.v0) * canvas->height)); }

void Sheet::fill(const std::function<Color(double a, double b)>& shade) const {
    const loft::Projection& p = projection;
    // The Top view and mirrorB each reverse b, and together they cancel.
    const bool flipB = (p.view == View::Top) != p.mirrorB;
    for (int y = y0(); y < y1(); ++y)
        for (int x = x0(); x < x1(); ++x) {
            // Each pixel centre is mapped back to its fraction across the rect and then into
            // design coordinates, the inverse of `pixel`.
            double ta = ((x + 0.5) / canvas->width - p.rect.u0) / (p.rect.u1 - p.rect.u0);
            double tb = (1.0 - (y + 0.5) / canvas->height - p.rect.v0) / (p.rect.v1 - p.rect.v0);
            if (flipsA(p.view)) ta = 1 - ta;
            if (flipB) tb = 1 - tb;
            const Color c = shade(p.a0 + (p.a1 - p.a0) * ta, p.b0 + (p.b1 - p.b0) * tb);
            // The pixel is overwritten, not blended, with colour premultiplied by alpha.
            canvas->pixels[static_cast<size_t>(y) * canvas->width + x] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        }
}

void Sheet::line(double a0, double b0, double a1, double b1, double width, Color c, float alpha) const {
    const Vec2 p = pixel(a0, b0), q = pixel(a1, b1);
    // The half width in pixels uses the mean of both scales. The floor of 0.5 keeps very thin
    // lines visible.
    const float half = std::max(0.5f, static_cast<float>(width * 0.5 * (scaleA() + scaleB()) * 0.5));
    // The bounding box is padded by one pixel for the anti-aliased edge and clipped to the region,
    // so strokes never spill into neighbouring regions.
    const int xa = std::max(x0(), static_cast<int>(std::floor(std::min(p.x, q.x) - half - 1)));
    const int xb = std::min(x1() - 1, static_cast<int>(std::ceil(std::max(p.x, q.x) + half + 1)));
    const int ya = std::max(y0(), static_cast<int>(std::floor(std::min(p.y, q.y) - half - 1)));
    const int yb = std::min(y1() - 1, static_cast<int>(std::ceil(std::max(p.y, q.y) + half + 1)));
    const float dx = q.x - p.x, dy = q.y - p.y, len2 = dx * dx + dy * dy;
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            const float px = x + 0.5f - p.x, py = y + 0.5f - p.y;
            // This projects the pixel centre onto the segment, clamped to its ends, which gives
            // round caps. A zero-length segment measures the distance to p.
            const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
            const float ex = px - t * dx, ey = py - t * dy;
            // Coverage ramps across one pixel at the edge. For example, with half = 2 and a
            // distance of 2.2, the cover is 0.3.
            const float cover = std::clamp(half + 0.5f - std::sqrt(ex * ex + ey * ey), 0.0f, 1.0f);
            if (cover > 0) canvas->blend(x, y, c, alpha * cover);
        }
}

void Sheet::rect(double a0, double b0, double a1, double b1, Color c, float alpha) const {
    const Vec2 p = pixel(a0, b0), q = pixel(a1, b1);
    const float xa = std::min(p.x, q.x), xb = std::max(p.x, q.x), ya = std::min(p.y, q.y), yb = std::max(p.y, q.y);
    for (int y = std::max(y0(), static_cast<int>(ya)); y < std::min(y1(), static_cast<int>(std::ceil(yb))); ++y)
        for (int x = std::max(x0(), static_cast<int>(xa)); x < std::min(x1(), static_cast<int>(std::ceil(xb))); ++x) {
            // This is the fraction of the pixel column inside [xa, xb]. For example, with xa =
            // 10.3 and xb = 12.6, columns 10, 11 and 12 get 0.7, 1 and 0.6.
            const float cx = std::clamp(std::min(x + 1.0f, xb) - std::max(static_cast<float>(x), xa), 0.0f, 1.0f);
            const float cy = std::clamp(std::min(y + 1.0f, yb) - std::max(static_cast<float>(y), ya), 0.0f, 1.0f);
            canvas->blend(x, y, c, alpha * cx * cy);
        }
}

void Sheet::outline(double a0, double b0, double a1, double b1, double width, Color c, float alpha) const {
    line(a0, b0, a1, b0, width, c, alpha);
    line(a1, b0, a1, b1, width, c, alpha);
    line(a1, b1, a0, b1, width, c, alpha);
    line(a0, b1, a0, b0, width, c, alpha);
}

// A ring centred at radius/2 with width radius spans from 0 to radius, so it fills the disc.
void Sheet::disc(double a, double b, double radius, Color c, float alpha) const { ring(a, b, radius / 2, radius, c, alpha); }

void Sheet::ring(double a, double b, double radius, double width, Color c, float alpha) const {
    const Vec2 p = pixel(a, b);
    const double s = (scaleA() + scaleB()) * 0.5;
    const float r = static_cast<float>(radius * s), hw = std::max(0.5f, static_cast<float>(width * s * 0.5));
    const int reach = static_cast<int>(std::ceil(r + hw + 1));
    for (int y = std::max(y0(), static_cast<int>(p.y) - reach); y <= std::min(y1() - 1, static_cast<int>(p.y) + reach); ++y)
        for (int x = std::max(x0(), static_cast<int>(p.x) - reach); x <= std::min(x1() - 1, static_cast<int>(p.x) + reach);
             ++x) {
            const float d = std::hypot(x + 0.5f - p.x, y + 0.5f - p.y);
            // Coverage falls off with distance from the circle of radius r.
            const float cover = std::clamp(hw + 0.5f - std::fabs(d - r), 0.0f, 1.0f);
            if (cover > 0) canvas->blend(x, y, c, alpha * cover);
        }
}

void Sheet::rivets(double a0, double b0, double a1, double b1, double pitch, Color c, float alpha) const {
    const double len = std::hypot(a1 - a0, b1 - b0);
    // There are n + 1 evenly spaced dots including both ends, so the spacing is len/n, never below
    // pitch. For example, len 1.0 and pitch 0.3 give 4 dots 0.333 apart.
    const int n = std::max(1, static_cast<int>(len / pitch));
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const Vec2 p = pixel(a0 + (a1 - a0) * t, b0 + (b1 - b0) * t);
        // Each rivet is a single blended pixel.
        canvas->blend(static_cast<int>(p.x), static_cast<int>(p.y), c, alpha);
    }
}

void Sheet::text(const Typeface& face, const std::string& s, double a, double b, double height, Color c,
                 float alpha) const {
    // The font size is the pixel height divided by 0.72.
    const float size = static_cast<float>(height * scaleB() / 0.72);
    const float w = face.textWidth(s, size);
    const Vec2 centre = pixel(a, b);
    // The text is centred horizontally on the point. The baseline sits half a cap height below it,
    // since y grows downward.
    const Mask m = textMask(face, s, size, centre.x - w / 2, centre.y + face.capHeight(size) / 2, canvas->width,
                            canvas->height);
    canvas->paint(m, c, alpha);
}

}  // namespace datagen
