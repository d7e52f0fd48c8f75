// The index list of a face line, shared by both model dialects: "1 2 3",
// "1/1 2/2 3/3", "1//1 2//2 3//3" or "1/1/1 2/2/2 3/3/3". The form follows
// from how many numbers, single slashes and double slashes the line holds.
#pragma once

#include <vector>

enum class FaceForm { Invalid, Vertex, VertexTexture, VertexNormal, VertexTextureNormal };

// One corner as the file writes it: 1-based indices, 0 where the form has
// no such index. A number written with a minus sign is kept negative; one
// too large for an int is kept as the largest int, which no count reaches.
struct FaceCorner {
    int vertex = 0;
    int texCoord = 0;
    int normal = 0;
};

constexpr int kMaxFaceLineNumbers = 128;

struct FaceIndexList {
    FaceForm form = FaceForm::Invalid;
    std::vector<FaceCorner> corners;

    // Reads the list from text. Only the first 128 numbers are kept: the
    // corners they complete are stored, later ones are dropped. False, with
    // form Invalid and no corners, when the line fits none of the forms.
    bool parse(const char* text);
    // True when every index of every corner lies in 1..count of its kind
    // (vertices, texture coordinates, normals read so far).
    bool indicesWithin(int vertices, int texCoords, int normals) const;
};
