// Painting model textures in the model's own metres: a Sheet is one
// picture region of a texture, addressed through the Projection that also
// generates the model's texture coordinates, so a line painted at a
// station lies on that station of the model. Small strokes are drawn
// straight into the canvas pixels around them.
#pragma once

#include <string>

#include "kit/loft.h"
#include "kit/raster.h"

namespace datagen {

class Typeface;

struct Sheet {
    Canvas* canvas = nullptr;
    loft::Projection projection;

    // Pixel of a design point (a, b) of the region: a and b as the projection names them.
    Vec2 pixel(double a, double b) const;
    // Pixels per metre along a and b.
    double scaleA() const;
    double scaleB() const;
    // The region's pixel rectangle.
    int x0() const;
    int y0() const;
    int x1() const;
    int y1() const;

    // Every pixel of the region from a function of its design coordinates.
    void fill(const std::function<Color(double a, double b)>& shade) const;
    // Anti-aliased strokes and shapes, in design coordinates; width in metres.
    void line(double a0, double b0, double a1, double b1, double width, Color c, float alpha = 1.0f) const;
    void rect(double a0, double b0, double a1, double b1, Color c, float alpha = 1.0f) const;
    void outline(double a0, double b0, double a1, double b1, double width, Color c, float alpha = 1.0f) const;
    void disc(double a, double b, double radius, Color c, float alpha = 1.0f) const;
    void ring(double a, double b, double radius, double width, Color c, float alpha = 1.0f) const;
    // Rivets every `pitch` metres along a line.
    void rivets(double a0, double b0, double a1, double b1, double pitch, Color c, float alpha = 1.0f) const;
    // Text centred on (a, b), height in metres, reading left to right as the viewer sees it.
    void text(const Typeface& face, const std::string& s, double a, double b, double height, Color c,
              float alpha = 1.0f) const;
};

}  // namespace datagen
