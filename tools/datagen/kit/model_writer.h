// Model files of both dialects, written from one in-memory mesh.
//
// Aircraft parts and pilot figures are written in the model files' own axes:
// x to the right, y up, forward along -z (the program turns them 90 degrees
// about x after loading, so file y becomes world z and file -z becomes world
// y, the heading axis). The carrier and the airport buildings are drawn as
// loaded and are written in the world's axes: x east, y north, z up.
// Faces are counter-clockwise seen from outside: the program culls the back
// faces and computes outward normals from that winding.
#pragma once

#include <string>
#include <vector>

#include "math/vector3.h"

namespace datagen {

class OutputTree;

// Texture-coordinate generation as a model file states it: the keyword
// ("T2" .. "T6") and its numbers (8 for "T2", 9 for the others). An empty
// keyword writes "NT": no generation, and in grouped files no texture.
struct TexGen {
    std::string keyword;
    std::vector<float> numbers;
};

struct MeshMaterial {
    std::string name;  // the group name in grouped files
    float colour[4] = {0.6f, 0.6f, 0.6f, 1.0f};  // 0..1; alpha 1 opaque
    TexGen texGen;
    // Grouped files only.
    float ambient[3] = {0.6f, 0.6f, 0.6f};
    float diffuse[3] = {0.6f, 0.6f, 0.6f};
    float specular[3] = {0.6f, 0.6f, 0.6f};
    float shininess = 30.0f;
    bool blend = false;
    int blendSource = 4;       // factor indices 0..10 of the grouped dialect
    int blendDestination = 5;
};

struct MeshFace {
    std::vector<int> corners;  // 0-based vertex indices
    int material = 0;
};

struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<MeshFace> faces;
    std::vector<MeshMaterial> materials;
    std::vector<Vector3> pivots;  // "CG" lines, in order
    std::vector<Vector3> points;  // "EP" lines, in order
    bool hasOffset = false;
    Vector3 offset;               // "CO"
    bool hasValue = false;
    float value = 100.0f;         // "KG"
    std::string texturePath;      // first dialect: one "T " line naming a TGA, "" for none

    int addMaterial(const MeshMaterial& material);
    int addVertex(const Vector3& v);
    // Corners counter-clockwise seen from outside.
    void addFace(std::vector<int> corners, int material);
    // Appends another mesh (its materials, vertices and faces), moved by offset.
    void append(const Mesh& other, const Vector3& offset = Vector3());
};

// Every vertex, pivot, point and offset multiplied by factor: the program
// scales some models up when it loads them, so their files are written
// divided by that factor.
Mesh scaled(const Mesh& mesh, float factor);

// The first dialect: "v", "C", "T2".."T6"/"NT", "f", "CG", "EP", "CO", "KG", "T ".
bool writeModelFile(OutputTree& out, const std::string& relative, const Mesh& mesh);
// The grouped dialect: one "GR" group per material that has faces, with its
// colour, lighting, blending and generation lines, then "v", "f", "CG", "EP".
bool writeGroupMeshFile(OutputTree& out, const std::string& relative, const Mesh& mesh);

}  // namespace datagen
