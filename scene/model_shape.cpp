/*
 * Finishes a model's geometry once it has been read. It sets the layout flags from the counts of
 * texture coordinates and normals, and sets the radius to half the largest side of the vertex
 * bounding box. It then scales if asked, computes face and vertex normals, and lets a normals file
 * overwrite the vertex normals. The radius is set before scaling so that scaleModel multiplies the
 * fitted value. Vertex and face arrays are used from index 1; slot 0 takes no part.
 */
#include "scene/model_shape.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "media/data_file.h"
#include "media/line_reader.h"
#include "scene/line_fields.h"
#include "scene/surface_normal.h"

namespace {

// NaN fails r > 0, so NaN, infinities, zero and negatives are all rejected.
bool usableRadius(float r) { return r > 0.0f && std::isfinite(r); }

float boundingRadius(const ModelGeometry& g) {
    // Fewer than two entries means there is no vertex beyond slot 0, so the default radius 1 is
    // used.
    if (g.vertexCount() < 2) return 1.0f;
    Vector3 low = g.vertices[1], high = g.vertices[1];
    for (int i = 2; i < g.vertexCount(); ++i) {
        const Vector3& v = g.vertices[i];
        low = Vector3(std::fmin(low.x, v.x), std::fmin(low.y, v.y), std::fmin(low.z, v.z));
        high = Vector3(std::fmax(high.x, v.x), std::fmax(high.y, v.y), std::fmax(high.z, v.z));
    }
    // The largest side is taken in double. Example: x spans -2..4, y spans -1..1 and z spans 0..3,
    // so the extent is 6 and the radius is 3.
    double extent = std::fmax(double(high.x) - low.x,
                              std::fmax(double(high.y) - low.y, double(high.z) - low.z));
    float r = static_cast<float>(extent / 2.0);
    // All vertices at one point give extent 0, which falls back to 1.
    return usableRadius(r) ? r : 1.0f;
}

void scaleModel(ModelGeometry& g, float factor, bool aboutOrigin) {
    // Example: centre (1,0,0), vertex (3,0,0) and factor 2 give (1,0,0) + 2·(2,0,0) = (5,0,0).
    Vector3 centre = !aboutOrigin && g.pivotCount > 0 ? g.pivots[0] : Vector3();
    for (int i = 1; i < g.vertexCount(); ++i)
        g.vertices[i] = add(centre, scale(subtract(g.vertices[i], centre), factor));
    g.radius *= factor;
    // A zero, negative or non-finite factor would leave an unusable radius, so it is reset to 1.
    if (!usableRadius(g.radius)) g.radius = 1.0f;
    for (int i = 0; i < g.pivotCount; ++i) {
        g.pivots[i] = scale(g.pivots[i], factor);
        // The loaded copies follow the scaled values so that both sets stay equal.
        g.loadedPivots[i] = g.pivots[i];
    }
    for (int i = 0; i < g.pointCount; ++i) {
        g.points[i] = scale(g.points[i], factor);
        g.loadedPoints[i] = g.points[i];
    }
}

void computeNormals(ModelGeometry& g) {
    g.faceNormals.assign(g.faces.size(), Vector3());
    // There is one double triple per vertex slot, so sums over many faces are kept in double until
    // they are normalized.
    std::vector<double> sums(static_cast<std::size_t>(g.vertexCount()) * 3, 0.0);
    // Face 0 is skipped. Each face's normal comes from its first three corners only.
    for (int f = 1; f < g.faceCount(); ++f) {
        const ModelFace& face = g.faces[f];
        const Vector3& a = g.vertices[face.vertexIndex[0]];
        const Vector3& b = g.vertices[face.vertexIndex[1]];
        const Vector3& c = g.vertices[face.vertexIndex[2]];
        // -((a - b) x (c - b)): outwards for corners counter-clockwise from outside.
        Vector3 n = unitCross(subtract(c, b), subtract(a, b));
        g.faceNormals[f] = n;
        // Each corner listed in vertexIndex gets the face's unit normal, unweighted by area.
        for (int v : face.vertexIndex) {
            sums[v * 3] += n.x;
            sums[v * 3 + 1] += n.y;
            sums[v * 3 + 2] += n.z;
        }
    }
    // A vertex on no face, or whose face normals cancel, gets (0, 0, 0) from unitOrZero.
    g.vertexNormals.assign(g.vertices.size(), Vector3());
    for (int v = 1; v < g.vertexCount(); ++v)
        g.vertexNormals[v] = unitOrZero(sums[v * 3], sums[v * 3 + 1], sums[v * 3 + 2]);
}

// A normals file gives the vertices their normals in order; vertices beyond
// its last "vn" line keep the computed ones.
void readNormalsFile(ModelGeometry& g, const std::string& path) {
    std::FILE* file = openDataFile(path.c_str());
    // With no file, the computed normals stay.
    if (file == nullptr) return;
    char line[1000];
    int next = 1;
    // Extra "vn" lines past the last vertex slot are never read.
    while (next < g.vertexCount() && readLine(file, line, sizeof line)) {
        if (line[0] != 'v' || line[1] != 'n') continue;
        float xyz[3] = {0.0f, 0.0f, 0.0f};
        readFloats(lineData(line, 3), xyz, 3);
        // y and z are stored negated.
        g.vertexNormals[next++] = Vector3(xyz[0], -xyz[1], -xyz[2]);
    }
    std::fclose(file);
}

}  // namespace

void shapeModel(ModelGeometry& g, bool scaled, float factor, bool aboutOrigin,
                const std::string& normalsFile) {
    // A count above 1 means there are entries beyond slot 0.
    g.layout =
        (g.texCoordCount() > 1 ? LayoutTextured : 0) | (g.normalCount() > 1 ? LayoutNormals : 0);
    g.radius = boundingRadius(g);
    if (scaled) scaleModel(g, factor, aboutOrigin);
    computeNormals(g);
    // The file's normals overwrite the computed ones, so it has to run after computeNormals.
    if (!normalsFile.empty()) readNormalsFile(g, normalsFile);
}
