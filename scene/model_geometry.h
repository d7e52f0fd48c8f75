// What a model file of the first dialect gives a Model: vertices, faces with
// their colours and generated texture coordinates, normals, named polygons,
// pivots and points. Reading a file needs no GL context; the textures its
// "T " lines name are loaded by Model::load afterwards.
//
// Vertices, normals, texture coordinates, generated coordinates, faces and
// named polygons are numbered from 1 as in the file: slot 0 of each array is
// an unused empty entry, so each count is one more than the entries read.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "math/vector3.h"

constexpr int kMaxFaceCorners = 84;
constexpr int kMaxPolygonCorners = 18;
constexpr int kMaxPolygonName = 31;
constexpr int kMaxModelPivots = 40;
constexpr int kMaxModelPoints = 10;

struct TexCoord {
    float u = 0.0f;
    float v = 0.0f;
};

struct ModelFace {
    int generateTexCoords = 0;  // 1: corners carry generated coordinates
    int blended = 0;            // 1: alpha neither 0 nor 1
    float colour[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    // One entry per corner; 0 where the file gives no such index.
    std::vector<int> vertexIndex;
    std::vector<int> texCoordIndex;
    std::vector<int> generatedIndex;
    std::vector<int> normalIndex;
    int cornerCount = 0;
};

// A polygon the file names ("ID" then "FC"), read but not drawn.
struct ModelPolygon {
    std::vector<int> vertexIndex;
    int cornerCount = 0;
    std::string name;
};

// Line kinds present: 0 neither normals nor texture coordinates, 1 texture
// coordinates only, 2 normals only, 3 both.
enum ModelLayout { LayoutPlain = 0, LayoutTextured = 1, LayoutNormals = 2, LayoutBoth = 3 };

struct ModelGeometry {
    std::string path;
    float radius = 1.0f;
    // Pivots ("CG") and points ("EP") as they are now and as loaded; other
    // records keep pointers into these tables, so they never move.
    std::array<Vector3, kMaxModelPivots> pivots{};
    std::array<Vector3, kMaxModelPivots> loadedPivots{};
    int pivotCount = 0;
    std::array<Vector3, kMaxModelPoints> points{};
    std::array<Vector3, kMaxModelPoints> loadedPoints{};
    int pointCount = 0;
    Vector3 offset;        // "CO"
    float value = 100.0f;  // "KG"

    std::vector<Vector3> vertices = std::vector<Vector3>(1);
    std::vector<Vector3> normals = std::vector<Vector3>(1);        // "vn", negated
    std::vector<Vector3> vertexNormals = std::vector<Vector3>(1);  // one per vertex
    std::vector<Vector3> faceNormals = std::vector<Vector3>(1);    // one per face
    std::vector<TexCoord> texCoords = std::vector<TexCoord>(1);    // "vt"
    std::vector<TexCoord> generatedTexCoords = std::vector<TexCoord>(1);
    std::vector<ModelFace> faces = std::vector<ModelFace>(1);
    std::vector<ModelPolygon> namedPolygons = std::vector<ModelPolygon>(1);
    int layout = LayoutPlain;
    bool allTriangles = true;
    // The "T " lines in file order, for the caller to load.
    std::vector<std::string> texturePaths;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int normalCount() const { return static_cast<int>(normals.size()); }
    int texCoordCount() const { return static_cast<int>(texCoords.size()); }
    int generatedCount() const { return static_cast<int>(generatedTexCoords.size()); }
    int faceCount() const { return static_cast<int>(faces.size()); }
    int polygonCount() const { return static_cast<int>(namedPolygons.size()); }
};

// Reads the model file at path into out (which starts afresh), scales it by
// its "SC" line or by presetScale, and computes radius and normals. False,
// with out empty, only when the file does not open.
bool readModelFile(const char* path, float presetScale, ModelGeometry& out);
