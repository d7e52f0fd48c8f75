// Small model files shared by the scene tests.
#pragma once

#include <cmath>
#include <string>

#include "math/vector3.h"

namespace scenetest {

// A unit cube centred on the origin in the first dialect, each face
// counter-clockwise seen from outside, with a colour line before the faces.
inline std::string cubeModel(const std::string& colourLine = "C 200 120 60 1") {
    return "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\n"
           "v -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n" +
           colourLine +
           "\n"
           "f 5 6 7 8\nf 2 1 4 3\nf 6 2 3 7\nf 1 5 8 4\nf 8 7 3 4\nf 1 2 6 5\n";
}

// The same cube in the grouped dialect, each quad split into two triangles,
// with its group's material lines.
inline std::string cubeGroupMesh(const std::string& materialLines = "C 200 120 60 1") {
    return "GR cube\n" + materialLines +
           "\n"
           "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\n"
           "v -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
           "f 5 6 7\nf 5 7 8\nf 2 1 4\nf 2 4 3\nf 6 2 3\nf 6 3 7\n"
           "f 1 5 8\nf 1 8 4\nf 8 7 3\nf 8 3 4\nf 1 2 6\nf 1 6 5\n";
}

inline bool near(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
}

}  // namespace scenetest
