// Outlines for the painter: rectangles, rounded rectangles, ellipses, arcs
// and stroked lines, all turned the same way round so that contours put in
// one Shape add up under the non-zero rule.
#pragma once

#include "kit/raster.h"

namespace datagen {

Contour rectContour(float x0, float y0, float x1, float y1);
Contour roundedRectContour(float x0, float y0, float x1, float y1, float radius);
Contour ellipseContour(float cx, float cy, float rx, float ry, int segments = 96);
// Points along an arc, angles in degrees (0 = +x, 90 = +y, i.e. down).
Contour arcPoints(float cx, float cy, float rx, float ry, float fromDeg, float toDeg, int segments);
// The same outline turned the way all helpers use.
Contour positive(Contour c);

// A polyline drawn with a pen of the given width: segment quads and round joins.
Shape strokeShape(const Contour& line, float width, bool closed = false);

// Shortcuts that rasterise straight away.
Mask rectMask(int w, int h, float x0, float y0, float x1, float y1);
Mask roundedRectMask(int w, int h, float x0, float y0, float x1, float y1, float radius);
Mask ellipseMask(int w, int h, float cx, float cy, float rx, float ry);
Mask strokeMask(int w, int h, const Contour& line, float width, bool closed = false);

}  // namespace datagen
