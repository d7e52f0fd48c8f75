/*
 * Builds meshes in memory and writes them as text in two model-file dialects. Mesh collects
 * materials, vertices and faces by index. append merges another mesh by shifting its indices, and
 * scaled multiplies every position. writeModelFile writes header lines and vertices, then faces,
 * and writes a material's colour and generation only when the face material changes.
 * writeGroupMeshFile writes one group per used material and splits each face into a triangle fan.
 * Both pass the finished text to OutputTree::writeText and return its result.
 */
#include "kit/model_writer.h"

#include <cstdio>
#include <sstream>

#include "kit/output.h"

namespace datagen {

int Mesh::addMaterial(const MeshMaterial& material) {
    materials.push_back(material);
    // Returns the new material's 0-based index, which faces use as their material: the third
    // material added returns 2.
    return static_cast<int>(materials.size()) - 1;
}

int Mesh::addVertex(const Vector3& v) {
    vertices.push_back(v);
    return static_cast<int>(vertices.size()) - 1;
}

void Mesh::addFace(std::vector<int> corners, int material) {
    faces.push_back(MeshFace{std::move(corners), material});
}

// Only other's materials, vertices and faces are copied; its pivots, points, offset, value and
// texture path are not. Its indices are shifted by this mesh's counts: with 4 vertices and 1
// material already present, other's face {0,1,2} on material 0 becomes {4,5,6} on material 1.
void Mesh::append(const Mesh& other, const Vector3& offset) {
    // Both bases must be read before the loops below grow the vectors.
    const int vertexBase = static_cast<int>(vertices.size());
    const int materialBase = static_cast<int>(materials.size());
    for (const MeshMaterial& m : other.materials) materials.push_back(m);
    for (const Vector3& v : other.vertices) vertices.push_back(add(v, offset));
    for (const MeshFace& f : other.faces) {
        MeshFace moved{f.corners, f.material + materialBase};
        for (int& c : moved.corners) c += vertexBase;
        faces.push_back(moved);
    }
}

Mesh scaled(const Mesh& mesh, float factor) {
    // The caller's mesh is left as it was. hasOffset, hasValue and value carry over unchanged,
    // since value is not multiplied.
    Mesh out = mesh;
    for (Vector3& v : out.vertices) v = scale(v, factor);
    for (Vector3& p : out.pivots) p = scale(p, factor);
    for (Vector3& p : out.points) p = scale(p, factor);
    out.offset = scale(out.offset, factor);
    return out;
}

namespace {

void putVector(std::ostringstream& s, const char* keyword, const Vector3& v) {
    char line[160];
    // Each line is a keyword, then x, y and z with five decimals, as in "v 1.00000 -0.50000
    // 2.25000".
    std::snprintf(line, sizeof line, "%s %.5f %.5f %.5f\n", keyword, v.x, v.y, v.z);
    s << line;
}

void putTexGen(std::ostringstream& s, const TexGen& g) {
    if (g.keyword.empty()) {
        s << "NT\n";
        return;
    }
    s << g.keyword;
    char number[40];
    for (float q : g.numbers) {
        std::snprintf(number, sizeof number, " %.5f", q);
        s << number;
    }
    s << "\n";
}

void putFace(std::ostringstream& s, const MeshFace& f) {
    s << "f";
    // Corner indices are 0-based in memory and 1-based in the file, so corner 0 is written as 1.
    for (int c : f.corners) s << " " << c + 1;
    s << "\n";
}

int channel(float c) {
    // Rounds to the nearest byte and clamps out-of-range input: 0.6 gives 153.5, which truncates
    // to 153, and -0.2 gives 0.
    int v = static_cast<int>(c * 255.0f + 0.5f);
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

void putColour(std::ostringstream& s, const float colour[4]) {
    char line[80];
    // Colour goes out as bytes and alpha as a fraction, so the default material writes "C 153 153
    // 153 1.000".
    std::snprintf(line, sizeof line, "C %d %d %d %.3f\n", channel(colour[0]), channel(colour[1]),
                  channel(colour[2]), colour[3]);
    s << line;
}

void putTriple(std::ostringstream& s, const char* keyword, const float c[3]) {
    putVector(s, keyword, Vector3(c[0], c[1], c[2]));
}

void putPoints(std::ostringstream& s, const Mesh& mesh) {
    for (const Vector3& p : mesh.pivots) putVector(s, "CG", p);
    for (const Vector3& p : mesh.points) putVector(s, "EP", p);
}

}  // namespace

bool writeModelFile(OutputTree& out, const std::string& relative, const Mesh& mesh) {
    std::ostringstream s;
    s << "# generated model\n";
    // The texture line comes first, then pivots, points, offset and value, and all vertices are
    // written before any face.
    if (!mesh.texturePath.empty()) s << "T " << mesh.texturePath << "\n";
    putPoints(s, mesh);
    if (mesh.hasOffset) putVector(s, "CO", mesh.offset);
    if (mesh.hasValue) {
        char line[60];
        std::snprintf(line, sizeof line, "KG %.3f\n", mesh.value);
        s << line;
    }
    for (const Vector3& v : mesh.vertices) putVector(s, "v", v);
    // Colour and generation stay in force until changed, so only changes are written.
    int current = -1;
    for (const MeshFace& f : mesh.faces) {
        if (f.material != current) {
            const MeshMaterial& m = mesh.materials[f.material];
            putColour(s, m.colour);
            putTexGen(s, m.texGen);
            current = f.material;
        }
        putFace(s, f);
    }
    return out.writeText(relative, s.str());
}

bool writeGroupMeshFile(OutputTree& out, const std::string& relative, const Mesh& mesh) {
    std::ostringstream s;
    s << "# generated grouped mesh\n";
    putPoints(s, mesh);
    for (const Vector3& v : mesh.vertices) putVector(s, "v", v);
    // Materials with no faces write no group. An unnamed group takes its material index, not its
    // place in the output, so it can be "group3" even when it is the first group written.
    for (size_t i = 0; i < mesh.materials.size(); ++i) {
        bool used = false;
        // Scans every face for each material, so the cost is materials times faces.
        for (const MeshFace& f : mesh.faces) used = used || f.material == static_cast<int>(i);
        if (!used) continue;
        const MeshMaterial& m = mesh.materials[i];
        s << "GR " << (m.name.empty() ? "group" + std::to_string(i) : m.name) << "\n";
        putColour(s, m.colour);
        putTriple(s, "AMB", m.ambient);
        putTriple(s, "DIF", m.diffuse);
        putTriple(s, "SPE", m.specular);
        char line[60];
        std::snprintf(line, sizeof line, "SHI %.2f\n", m.shininess);
        s << line;
        if (m.blend) s << "BL " << m.blendSource << " " << m.blendDestination << "\n";
        putTexGen(s, m.texGen);
        // The grouped dialect keeps three corners of a face: fans split the rest.
        for (const MeshFace& f : mesh.faces) {
            if (f.material != static_cast<int>(i)) continue;
            // Fans from corner 0: a quad {a,b,c,d} becomes {a,b,c} and {a,c,d}. A face with fewer
            // than three corners writes nothing.
            for (size_t c = 1; c + 1 < f.corners.size(); ++c)
                putFace(s, MeshFace{{f.corners[0], f.corners[c], f.corners[c + 1]}, f.material});
        }
    }
    return out.writeText(relative, s.str());
}

}  // namespace datagen
