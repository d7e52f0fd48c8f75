/*
 * Loads the grouped dialect in two passes over one open file. The first pass counts vertex and
 * group lines to reserve storage and refuse a file without vertices; after a rewind, every line
 * goes to a GroupReader, which tells a line's kind by its opening characters and fills groups,
 * pivots, points, scale, vertices, triangles and materials. Afterwards normals are averaged per
 * vertex from face normals, and everything is turned and scaled into world axes.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "math/matrix4.h"
#include "media/data_file.h"
#include "media/line_reader.h"
#include "scene/face_index_list.h"
#include "scene/group_mesh.h"
#include "scene/line_fields.h"
#include "scene/surface_normal.h"
#include "scene/tex_gen.h"

namespace {

constexpr std::size_t kLineSize = 1000;

// Generation keywords and the mode each one selects; longer keywords first,
// since the kind of a line is told by how it starts.
struct TexGenKeyword {
    const char* keyword;
    int mode;
};
// Two spellings per mode, so "T2" and "SIDE" both select mode 10.
const TexGenKeyword kTexGenKeywords[] = {
    {"SIDE", 10}, {"TOP", 11}, {"LHE", 12}, {"RHE", 13}, {"FRONT", 14},
    {"T2", 10},   {"T3", 11},  {"T4", 12},  {"T5", 13},  {"T6", 14},
};

Vector3 readVector(const char* data) {
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    readFloats(data, xyz, 3);
    return Vector3(xyz[0], xyz[1], xyz[2]);
}

// Keeps a blend factor in the 0..10 range of the material's indices: -3 becomes 0, 12 becomes 10.
int clampFactor(int index) { return std::min(10, std::max(0, index)); }

struct GroupReader {
    GroupMesh& mesh;
    MeshGroup* group = nullptr;  // none before the first "GR" or after a refused one
    TexGen texGen;               // its centre stays at the origin
    // One factor per axis; the last "SC" line read sets them for the whole mesh, since they are
    // applied only after reading.
    float scale[3];

    GroupReader(GroupMesh& m, float s) : mesh(m), scale{s, s, s} {}

    void handle(const char* line);
    void handleMaterial(const char* line);
    void startGroup(const char* name);
    void addFace(const char* data);
    void setScale(const char* data);
};

// Two-letter keywords are tested before single letters, and any line starting with 'v' is a
// vertex, matching reserveFor's count.
void GroupReader::handle(const char* line) {
    if (startsWith(line, "GR")) {
        startGroup(lineData(line, 3));
    } else if (startsWith(line, "CG")) {
        if (mesh.pivotCount < kMaxMeshPivots)
            mesh.pivots[mesh.pivotCount++] = readVector(lineData(line, 3));
    } else if (startsWith(line, "EP")) {
        if (mesh.pointCount < kMaxMeshPoints)
            mesh.points[mesh.pointCount++] = readVector(lineData(line, 3));
    } else if (startsWith(line, "SC")) {
        setScale(lineData(line, 3));
    } else if (line[0] == 'v') {
        mesh.vertices.push_back(readVector(lineData(line, 2)));
    } else if (line[0] == 'f') {
        addFace(lineData(line, 2));
    } else {
        handleMaterial(line);
    }
}

// Generation, colour, lighting and blending lines; other lines are ignored.
void GroupReader::handleMaterial(const char* line) {
    for (const TexGenKeyword& k : kTexGenKeywords) {
        if (!startsWith(line, k.keyword)) continue;
        // texGen belongs to the reader, not the group, so a mode set here carries into later
        // groups until "NT" or another keyword; only the textured flag is per group.
        texGen.setMode(k.mode, lineData(line, std::char_traits<char>::length(k.keyword) + 1));
        if (group != nullptr) group->material.textured = true;
        return;
    }
    if (startsWith(line, "NT")) {
        texGen.off();
        if (group != nullptr) group->material.textured = false;
        return;
    }
    MeshMaterial* m = group != nullptr ? &group->material : nullptr;
    if (startsWith(line, "AMB") || startsWith(line, "DIF") || startsWith(line, "SPE")) {
        if (m != nullptr) {
            float* target = line[0] == 'A' ? m->ambient : line[0] == 'D' ? m->diffuse : m->specular;
            readFloats(lineData(line, 4), target, 3);
        }
        return;
    }
    if (startsWith(line, "SHI")) {
        if (m != nullptr) readFloats(lineData(line, 4), &m->shininess, 1);
        return;
    }
    if (startsWith(line, "BL")) {
        if (m != nullptr) {
            // Preset with the group's current factors; the line turns blending on in every case.
            int factors[2] = {m->blendSource, m->blendDestination};
            readInts(lineData(line, 3), factors, 2);
            m->blend = true;
            m->blendSource = clampFactor(factors[0]);
            m->blendDestination = clampFactor(factors[1]);
        }
        return;
    }
    // Colour is written 0..255 and stored 0..1, alpha as written: "C 255 51 0 0.5" gives (1, 0.2,
    // 0) with alpha 0.5. "CG" lines never reach here.
    if (line[0] == 'C') {
        if (m != nullptr) {
            float rgba[4] = {m->colour[0] * 255.0f, m->colour[1] * 255.0f, m->colour[2] * 255.0f,
                             m->alpha};
            readFloats(lineData(line, 2), rgba, 4);
            for (int i = 0; i < 3; ++i) m->colour[i] = rgba[i] / 255.0f;
            m->alpha = rgba[3];
        }
        return;
    }
}

void GroupReader::startGroup(const char* name) {
    // Past 1000 groups each further "GR" leaves no current group, so its faces and material lines
    // are dropped.
    if (mesh.groupCount() == kMaxMeshGroups) {
        group = nullptr;
        return;
    }
    mesh.groups.emplace_back();
    // group is re-pointed after every emplace_back, so growing groups never leaves it pointing at
    // freed storage.
    group = &mesh.groups.back();
    group->name = name;
    if (group->name.size() > kMaxGroupName) group->name.resize(kMaxGroupName);
}

void GroupReader::addFace(const char* data) {
    if (group == nullptr) return;
    FaceIndexList list;
    // Only the first three corners make the triangle, and lines with fewer are dropped; the vertex
    // check counts only vertices read so far, so a face naming a later vertex is dropped too.
    if (!list.parse(data) || list.corners.size() < 3) return;
    // Texture and normal indices are only checked for sense: this dialect keeps none.
    if (!list.indicesWithin(mesh.vertexCount(), INT_MAX, INT_MAX)) return;
    MeshTriangle t;
    for (int i = 0; i < 3; ++i) {
        t.vertexIndex[i] = static_cast<uint32_t>(list.corners[i].vertex - 1);
        // Coordinates come from the vertex as read, before placeInWorld turns and scales it.
        if (texGen.active())
            texGen.generate(mesh.vertices[t.vertexIndex[i]], t.texCoord[i][0], t.texCoord[i][1]);
    }
    group->triangles.push_back(t);
}

void GroupReader::setScale(const char* data) {
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    // A line without numbers leaves the scale as it was; a zero y or z falls back to x: "SC 2 3"
    // gives (2, 3, 2).
    if (readFloats(data, xyz, 3) == 0) return;
    scale[0] = xyz[0];
    scale[1] = xyz[1] != 0.0f ? xyz[1] : xyz[0];
    scale[2] = xyz[2] != 0.0f ? xyz[2] : xyz[0];
}

// The first pass only sizes the arrays; false when the file has no vertex.
bool reserveFor(std::FILE* file, GroupMesh& mesh) {
    char line[kLineSize];
    std::size_t vertices = 0, groups = 0;
    while (readLine(file, line, sizeof line)) {
        if (line[0] == 'v') ++vertices;
        if (startsWith(line, "GR")) ++groups;
    }
    mesh.vertices.reserve(vertices);
    // Capped at 1000, the most startGroup accepts.
    mesh.groups.reserve(std::min<std::size_t>(groups, kMaxMeshGroups));
    return vertices > 0;
}

void computeNormals(GroupMesh& mesh) {
    // Each triangle adds its unit normal to each of its corners, so a vertex normal comes from the
    // sum of its faces' normals, not weighted by area.
    std::vector<double> sums(mesh.vertices.size() * 3, 0.0);
    for (const MeshGroup& g : mesh.groups) {
        for (const MeshTriangle& t : g.triangles) {
            const Vector3& a = mesh.vertices[t.vertexIndex[0]];
            const Vector3& b = mesh.vertices[t.vertexIndex[1]];
            const Vector3& c = mesh.vertices[t.vertexIndex[2]];
            Vector3 n = unitCross(subtract(b, a), subtract(c, a));
            for (uint32_t v : t.vertexIndex) {
                sums[v * 3] += n.x;
                sums[v * 3 + 1] += n.y;
                sums[v * 3 + 2] += n.z;
            }
        }
    }
    mesh.vertexNormals.resize(mesh.vertices.size());
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v)
        mesh.vertexNormals[v] = unitOrZero(sums[v * 3], sums[v * 3 + 1], sums[v * 3 + 2]);
}

// File y up becomes world z up: 90 degrees about x, then the scale per axis.
Vector3 toWorld(const Vector3& p, const float scale[3]) {
    Vector3 r = rotateVectorAboutX(p, 90.0f);
    return Vector3(r.x * scale[0], r.y * scale[1], r.z * scale[2]);
}

void placeInWorld(GroupMesh& mesh, const float scale[3]) {
    const float unit[3] = {1.0f, 1.0f, 1.0f};
    for (Vector3& v : mesh.vertices) v = toWorld(v, scale);
    // Normals are only turned, with unit scale, so their lengths are kept.
    for (Vector3& n : mesh.vertexNormals) n = toWorld(n, unit);
    for (int i = 0; i < mesh.pivotCount; ++i) mesh.pivots[i] = toWorld(mesh.pivots[i], scale);
    for (int i = 0; i < mesh.pointCount; ++i) mesh.points[i] = toWorld(mesh.points[i], scale);
    // Without a "CG" line pivots[0] is the zero vector, so radius is measured from the file's
    // origin.
    double farthest = 0.0;
    for (const Vector3& v : mesh.vertices)
        farthest = std::fmax(farthest, length(subtract(v, mesh.pivots[0])));
    mesh.radius = static_cast<float>(farthest);
}

}  // namespace

bool GroupMesh::load(const char* file, float scale) {
    // The texture names are the owner's, given before or after loading.
    std::array<const uint32_t*, kMaxMeshTextures> keptTextures = textures;
    *this = GroupMesh();
    textures = keptTextures;
    if (file == nullptr) return false;
    path.assign(file, std::min(std::char_traits<char>::length(file), kMaxMeshPath));
    std::FILE* in = openDataFile(file);
    if (in == nullptr) return false;
    if (!reserveFor(in, *this)) {
        std::fclose(in);
        return false;
    }
    std::rewind(in);
    GroupReader reader(*this, scale);
    char line[kLineSize];
    while (readLine(in, line, sizeof line)) reader.handle(line);
    std::fclose(in);
    computeNormals(*this);
    placeInWorld(*this, reader.scale);
    return true;
}

void GroupMesh::setTexture(const uint32_t* textureName, int index) {
    if (index >= 0 && index < kMaxMeshTextures) textures[index] = textureName;
}
