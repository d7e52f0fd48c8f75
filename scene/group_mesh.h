// The grouped model dialect: triangles in named groups, each group with its
// own material, blending and texture-coordinate generation. A GroupMesh is
// drawn as the drawer of a Model (Model::attachMesh), which gives it its
// place in the part tree. Loading needs no GL context; drawing does.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "math/vector3.h"

constexpr int kMaxMeshGroups = 1000;
constexpr int kMaxMeshPivots = 45;
constexpr int kMaxMeshPoints = 45;
constexpr int kMaxMeshTextures = 20;
constexpr std::size_t kMaxMeshPath = 511;
constexpr std::size_t kMaxGroupName = 255;

struct MeshTriangle {
    uint32_t vertexIndex[3] = {0, 0, 0};  // 0-based
    float texCoord[3][2] = {};            // (u, v) per corner
};

struct MeshMaterial {
    float colour[3] = {0.6f, 0.6f, 0.6f};
    float alpha = 1.0f;
    float ambient[3] = {0.6f, 0.6f, 0.6f};
    float diffuse[3] = {0.6f, 0.6f, 0.6f};
    float specular[3] = {0.6f, 0.6f, 0.6f};
    float shininess = 30.0f;
    bool blend = false;
    // Blend factor indices: 0 zero, 1 one, 2 source colour, 3 one minus source
    // colour, 4 source alpha, 5 one minus source alpha, 6 destination alpha,
    // 7 one minus destination alpha, 8 destination colour, 9 one minus
    // destination colour, 10 source alpha saturate.
    int blendSource = 0;
    int blendDestination = 0;
    bool textured = true;
    int textureIndex = 0;
};

struct MeshGroup {
    std::vector<MeshTriangle> triangles;
    MeshMaterial material;
    std::string name;  // at most 255 characters

    int triangleCount() const { return static_cast<int>(triangles.size()); }
};

struct GroupMesh {
    std::string path;  // at most 511 characters
    std::vector<Vector3> vertices;
    std::vector<Vector3> vertexNormals;
    std::vector<MeshGroup> groups;
    std::array<const uint32_t*, kMaxMeshTextures> textures{};  // texture names
    std::array<Vector3, kMaxMeshPivots> pivots{};
    int pivotCount = 0;
    std::array<Vector3, kMaxMeshPoints> points{};
    int pointCount = 0;
    float radius = 0.0f;  // largest distance of a vertex from the first pivot

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int groupCount() const { return static_cast<int>(groups.size()); }

    // Reads a grouped file; scale is each axis's factor unless an "SC" line
    // gives others. Vertices, normals, pivots and points are turned 90
    // degrees about x into the world's axes (file y becomes world z). False,
    // without a message and with the mesh empty, when the file does not open
    // or has no vertex line.
    bool load(const char* file, float scale);
    // Stores a texture name for index 0..19; other indices are ignored.
    void setTexture(const uint32_t* textureName, int index);
    // Draws the groups with the current modelview; fewer than 3 vertices
    // draw nothing.
    void draw() const;
};
