// Any bytes as a model file of the first dialect: every face, polygon and
// generated coordinate points inside the arrays read, and no NaN reaches a
// normal or the radius. The file is read through a path, the way the
// program reads it; "T " lines are only collected, so no GL is needed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_input_file.h"
#include "scene/model_geometry.h"

namespace {


bool within(int index, int count) { return index >= 1 && index < count; }

bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void check(const ModelGeometry& g) {
    if (!(g.radius > 0.0f) || !std::isfinite(g.radius)) std::abort();
    if (g.faceNormals.size() != g.faces.size()) std::abort();
    if (g.vertexNormals.size() != g.vertices.size()) std::abort();
    if (g.pivotCount > kMaxModelPivots || g.pointCount > kMaxModelPoints) std::abort();
    for (int f = 1; f < g.faceCount(); ++f) {
        const ModelFace& face = g.faces[f];
        if (face.cornerCount < 3 || face.cornerCount > kMaxFaceCorners) std::abort();
        for (int c = 0; c < face.cornerCount; ++c) {
            if (!within(face.vertexIndex[c], g.vertexCount())) std::abort();
            if (face.generateTexCoords != 0 && !within(face.generatedIndex[c], g.generatedCount()))
                std::abort();
        }
        if (!finite(g.faceNormals[f])) std::abort();
    }
    for (const Vector3& n : g.vertexNormals)
        if (std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z)) std::abort();
    for (int p = 1; p < g.polygonCount(); ++p) {
        const ModelPolygon& polygon = g.namedPolygons[p];
        if (polygon.cornerCount > kMaxPolygonCorners || polygon.name.size() > kMaxPolygonName)
            std::abort();
        for (int v : polygon.vertexIndex)
            if (!within(v, g.vertexCount())) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInputFile input(data, size, "model_fuzz");
    const char* path = input.pathOrNull();
    if (path == nullptr) return 0;
    // The preset scale takes its two values of the program, by the first byte.
    const float presetScale = size > 0 && (data[0] & 1) != 0 ? 1.13187f : 1.0f;
    ModelGeometry g;
    if (!readModelFile(path, presetScale, g)) std::abort();
    check(g);
    return 0;
}
