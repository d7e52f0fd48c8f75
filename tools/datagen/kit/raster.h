// A small software painter for the generated pictures: coverage masks from
// anti-aliased polygons, and an RGBA canvas that composites colours, shaders
// and other canvases onto itself. Coordinates are pixels, y down, row 0 at
// the top as a person sees the picture; the file writers flip to bottom-up.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace datagen {

// Straight (not premultiplied) colour, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

Color rgb(int r, int g, int b, float a = 1.0f);
Color mix(const Color& from, const Color& to, float t);
Color scaled(const Color& c, float k);  // rgb only
float smoothstep(float edge0, float edge1, float x);
float clamp01(float x);

struct ColorStop {
    float at;
    Color color;
};
// Piecewise-linear colour ramp; stops in increasing order of at.
Color ramp(const std::vector<ColorStop>& stops, float t);

struct Vec2 {
    float x = 0, y = 0;
};

using Contour = std::vector<Vec2>;
// Contours filled together with the non-zero winding rule.
using Shape = std::vector<Contour>;

// Per-pixel coverage 0..1.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> cover;

    Mask() = default;
    Mask(int w, int h);
    float at(int x, int y) const;  // 0 outside
    float& ref(int x, int y) { return cover[static_cast<size_t>(y) * width + x]; }

    void unite(const Mask& other);     // max
    void subtract(const Mask& other);  // this * (1 - other)
    void intersect(const Mask& other); // this * other
    Mask shifted(int dx, int dy) const;
    // Three box passes each way: close to a gaussian of this radius.
    void blur(float radius);
};

Mask fillShape(const Shape& shape, int width, int height);

using Shader = std::function<Color(float x, float y)>;

struct Canvas {
    int width = 0;
    int height = 0;
    // Premultiplied RGBA.
    std::vector<Color> pixels;

    Canvas() = default;
    Canvas(int w, int h, Color fill = {0, 0, 0, 0});

    Color sample(float x, float y) const;  // bilinear, premultiplied

    void fill(const Shader& shader);
    // Source-over of one straight colour with the given alpha.
    void blend(int x, int y, const Color& c, float alpha);
    // Source-over with the mask's coverage times opacity.
    void paint(const Mask& mask, Color color, float opacity = 1.0f);
    void paint(const Mask& mask, const Shader& shader, float opacity = 1.0f);
    // Adds light: colour x coverage x intensity on top, alpha unchanged.
    void addLight(const Mask& mask, Color color, float intensity = 1.0f);
    void addGlow(float cx, float cy, float radius, Color color, float intensity);
    // Draws src scaled into the rectangle (bilinear), source-over or additive.
    void drawImage(const Canvas& src, float x0, float y0, float x1, float y1,
                   float opacity = 1.0f, bool additive = false);
    // Multiplies rgb by a factor per pixel (vignettes, shading).
    void darken(const std::function<float(float x, float y)>& factor);

    // 3 or 4 channels, rows bottom first. dither adds a fixed sub-step noise
    // that keeps wide gradients free of bands.
    std::vector<uint8_t> toBytes(int channels, bool dither) const;
};

}  // namespace datagen
