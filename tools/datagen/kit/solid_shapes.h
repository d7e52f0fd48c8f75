// Solid pieces for model files: boxes, prisms, bands between outlines, beams
// and cut geodesic domes, added face by face to a Mesh. Every face gets its
// own vertices, so models look faceted whether they are drawn smooth or flat,
// and every face is wound counter-clockwise seen from outside.
#pragma once

#include <vector>

#include "kit/model_writer.h"
#include "kit/raster.h"

namespace datagen {

// One flat face. Repeated corners are dropped and a face left without area is
// skipped; the corners are turned to start at a well-formed triple, because
// the loader takes a face's normal from its first three corners.
void addPolygon(Mesh& mesh, const std::vector<Vector3>& corners, int material);

// Sides of a box or prism that rest against something and are left out.
enum SolidSide : unsigned {
    kBottom = 1,
    kTop = 2,
    kMinusX = 4,
    kPlusX = 8,
    kMinusY = 16,
    kPlusY = 32,
};

void addBox(Mesh& mesh, const Vector3& lo, const Vector3& hi, int material, unsigned omit = 0);

// Upright prism over an outline given counter-clockwise seen from above
// (convex when it keeps a cap); only kBottom and kTop apply.
void addPrism(Mesh& mesh, const Contour& outline, float z0, float z1, int wallMaterial,
              int capMaterial, unsigned omit = 0);

// Regular polygon, counter-clockwise, first corner at startDegrees from +x.
Contour regularOutline(float cx, float cy, float radius, int sides, float startDegrees = 0);

// Walls from one outline up to the next, corner i to corner i (same count).
// Outlines counter-clockwise seen from above face outwards, clockwise ones
// face inwards.
void addBand(Mesh& mesh, const std::vector<Vector3>& lower, const std::vector<Vector3>& upper,
             int material, bool closed = true);

// The outline at height z.
std::vector<Vector3> ringAt(const Contour& outline, float z);

// A box along the segment a-b: halfWidth towards `across` (made square to
// the segment), halfDepth along the third axis. Mullions, masts, rails.
void addBeam(Mesh& mesh, const Vector3& a, const Vector3& b, float halfWidth, float halfDepth,
             const Vector3& across, int material);

// A geodesic sphere (icosahedron with every edge split into `frequency`
// parts) about centre, cut flat at centre.z + cut and open below the cut.
// Each panel takes one of `materials`, picked by a fixed hash of its index.
void addGeodesicDome(Mesh& mesh, const Vector3& centre, float radius, float cut, int frequency,
                     const std::vector<int>& materials);

// A material with only a colour (components 0..255, alpha 0..1).
MeshMaterial colourMaterial(int r, int g, int b, float alpha = 1.0f);

}  // namespace datagen
