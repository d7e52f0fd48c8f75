/*
 * Reads a model file of the first dialect in two passes. The first pass only counts vertex,
 * normal, texture coordinate, face and polygon lines to reserve the arrays. The second rewinds and
 * gives each line to ModelReader, whose colour, texture generation and polygon name carry on to
 * the lines after them. readModelFile then hands the result, the scale choice and any "CN" name to
 * shapeModel. Lines go through a 1000-character buffer, and a line's kind is read from its first
 * two characters.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "media/line_reader.h"
#include "media/data_file.h"
#include "scene/face_index_list.h"
#include "scene/line_fields.h"
#include "scene/model_geometry.h"
#include "scene/model_shape.h"
#include "scene/tex_gen.h"

namespace {

constexpr std::size_t kLineSize = 1000;

// a is never the terminating zero, so line[1] exists whenever line[0] matches.
bool is(const char* line, char a, char b) { return line[0] == a && line[1] == b; }

bool isVertexLine(const char* line) {
    // Six one-letter keywords followed by a space all count as vertices, and both passes use this
    // same test, so the reserved size matches what is pushed.
    return is(line, 'v', ' ') || is(line, 'V', ' ') || is(line, 'X', ' ') || is(line, '-', ' ') ||
           is(line, 'E', ' ') || is(line, 'S', ' ');
}

Vector3 readVector(const char* data) {
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    // Missing fields stay 0, so "v 1 2" gives (1, 2, 0).
    readFloats(data, xyz, 3);
    return Vector3(xyz[0], xyz[1], xyz[2]);
}

// The state of the second pass: what the lines so far have set for the
// lines that follow.
struct ModelReader {
    ModelGeometry& out;
    float colour[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    TexGen texGen;
    std::string polygonName;
    bool hasScale = false;
    float fileScale = 1.0f;
    std::string normalsFile;

    explicit ModelReader(ModelGeometry& geometry) : out(geometry) {}

    void handle(const char* line);
    void setColour(const char* data);
    void addFace(const char* data);
    void addPolygon(const char* data);
    void addPivot(const Vector3& p);
    void addPoint(const Vector3& p);
};

void ModelReader::handle(const char* line) {
    // One-letter keywords have their data from offset 2 and two-letter ones from offset 3;
    // lineData keeps a short line from being read past its end.
    const char* data2 = lineData(line, 2);
    const char* data3 = lineData(line, 3);
    if (isVertexLine(line)) {
        out.vertices.push_back(readVector(data2));
    } else if (is(line, 'v', 'n')) {
        Vector3 n = readVector(data3);
        out.normals.push_back(Vector3(-n.x, -n.y, -n.z));
    } else if (is(line, 'v', 't')) {
        float uv[2] = {0.0f, 0.0f};
        readFloats(data3, uv, 2);
        out.texCoords.push_back(TexCoord{uv[0], uv[1]});
    } else if (is(line, 'f', ' ')) {
        addFace(data2);
    } else if (is(line, 'T', ' ')) {
        out.texturePaths.push_back(data2);
    } else if (is(line, 'C', ' ')) {
        setColour(data2);
    } else if (line[0] == 'T' && line[1] >= '2' && line[1] <= '6') {
        texGen.setMode(10 + (line[1] - '2'), data3);
    } else if (is(line, 'N', 'T')) {
        texGen.off();
    } else if (is(line, 'C', 'G')) {
        addPivot(readVector(data3));
    } else if (is(line, 'E', 'P')) {
        addPoint(readVector(data3));
    } else if (is(line, 'C', 'O')) {
        out.offset = readVector(data3);
    } else if (is(line, 'K', 'G')) {
        // A "KG" line without a number leaves value as it was.
        readFloats(data3, &out.value, 1);
    } else if (is(line, 'S', 'C')) {
        // A factor that is not a positive number would turn the model inside
        // out or collapse it; such a line is ignored.
        float factor = 0.0f;
        if (readFloats(data3, &factor, 1) == 1 && factor > 0.0f) {
            hasScale = true;
            fileScale = factor;
        }
    } else if (is(line, 'C', 'N')) {
        normalsFile = data3;
    } else if (is(line, 'I', 'D')) {
        char name[kLineSize] = "";
        // The width 999 leaves room for the terminator in the 1000-character buffer; the name is
        // then cut to kMaxPolygonName characters and is given to every later "FC" line until the
        // next "ID".
        if (std::sscanf(data3, "%999s", name) != 1) name[0] = '\0';
        polygonName.assign(name, std::min<std::size_t>(std::strlen(name), kMaxPolygonName));
    } else if (is(line, 'F', 'C')) {
        addPolygon(data3);
    } else if (is(line, 'H', 'C')) {
        texGen.centre = readVector(data3);
    }
}

void ModelReader::setColour(const char* data) {
    float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    readFloats(data, rgba, 4);
    // Colour fields are 0 to 255 and become 0 to 1; alpha is taken as written, and 0 or missing
    // means opaque, so "C 255 128 0" gives (1, 0.502, 0, 1).
    colour[0] = rgba[0] / 255.0f;
    colour[1] = rgba[1] / 255.0f;
    colour[2] = rgba[2] / 255.0f;
    colour[3] = rgba[3] == 0.0f ? 1.0f : rgba[3];
}

void ModelReader::addFace(const char* data) {
    FaceIndexList list;
    // Faces with fewer than three corners are dropped.
    if (!list.parse(data) || list.corners.size() < 3) return;
    // Each largest index is the count minus one because of the empty slot 0, and the counts are
    // those of the lines read so far.
    if (!list.indicesWithin(out.vertexCount() - 1, out.texCoordCount() - 1, out.normalCount() - 1))
        return;
    ModelFace face;
    for (int i = 0; i < 4; ++i) face.colour[i] = colour[i];
    // An alpha such as 0.5 marks the face blended; since setColour turns 0 into 1, only alpha
    // values other than 1 do.
    face.blended = colour[3] != 0.0f && colour[3] != 1.0f ? 1 : 0;
    face.generateTexCoords = texGen.active() ? 1 : 0;
    std::size_t corners = list.corners.size();
    // Corners past kMaxFaceCorners are dropped, and cornerCount matches the corners that remain.
    if (corners > static_cast<std::size_t>(kMaxFaceCorners)) corners = kMaxFaceCorners;
    for (std::size_t i = 0; i < corners; ++i) {
        const FaceCorner& c = list.corners[i];
        face.vertexIndex.push_back(c.vertex);
        face.texCoordIndex.push_back(c.texCoord);
        face.normalIndex.push_back(c.normal);
        int generated = 0;
        if (texGen.active()) {
            TexCoord uv;
            // Coordinates come from the vertex as read, before shapeModel scales it.
            texGen.generate(out.vertices[c.vertex], uv.u, uv.v);
            // The index is the slot this coordinate is about to take, the size before push_back.
            generated = out.generatedCount();
            out.generatedTexCoords.push_back(uv);
        }
        face.generatedIndex.push_back(generated);
    }
    face.cornerCount = static_cast<int>(corners);
    // allTriangles is cleared by any kept face with more than three corners after the cap.
    if (corners > 3) out.allTriangles = false;
    out.faces.push_back(std::move(face));
}

void ModelReader::addPolygon(const char* data) {
    FaceIndexList list;
    if (!list.parse(data) || list.corners.empty()) return;
    if (!list.indicesWithin(out.vertexCount() - 1, out.texCoordCount() - 1, out.normalCount() - 1))
        return;
    ModelPolygon polygon;
    for (const FaceCorner& c : list.corners) {
        // A polygon keeps at most kMaxPolygonCorners corners; the rest are dropped.
        if (polygon.cornerCount == kMaxPolygonCorners) break;
        polygon.vertexIndex.push_back(c.vertex);
        ++polygon.cornerCount;
    }
    polygon.name = polygonName;
    out.namedPolygons.push_back(std::move(polygon));
}

void ModelReader::addPivot(const Vector3& p) {
    // Pivots past kMaxModelPivots are ignored; the current and loaded copies are both set, so a
    // reset starts from the file's values.
    if (out.pivotCount == kMaxModelPivots) return;
    out.pivots[out.pivotCount] = p;
    out.loadedPivots[out.pivotCount] = p;
    ++out.pivotCount;
}

void ModelReader::addPoint(const Vector3& p) {
    if (out.pointCount == kMaxModelPoints) return;
    out.points[out.pointCount] = p;
    out.loadedPoints[out.pointCount] = p;
    ++out.pointCount;
}

// The first pass only sizes the arrays, so the second never reallocates.
void reserveFor(std::FILE* file, ModelGeometry& out) {
    char line[kLineSize];
    std::size_t vertices = 0, normals = 0, texCoords = 0, faces = 0, polygons = 0;
    while (readLine(file, line, sizeof line)) {
        if (isVertexLine(line))
            ++vertices;
        else if (is(line, 'v', 'n'))
            ++normals;
        else if (is(line, 'v', 't'))
            ++texCoords;
        else if (is(line, 'f', ' '))
            ++faces;
        else if (is(line, 'F', 'C'))
            ++polygons;
    }
    // Each reserve adds one for the empty slot 0.
    out.vertices.reserve(vertices + 1);
    out.normals.reserve(normals + 1);
    out.texCoords.reserve(texCoords + 1);
    out.faces.reserve(faces + 1);
    out.namedPolygons.reserve(polygons + 1);
}

}  // namespace

bool readModelFile(const char* path, float presetScale, ModelGeometry& out) {
    // out is reset first, so a null path or a file that does not open leaves it empty.
    out = ModelGeometry();
    if (path == nullptr) return false;
    std::FILE* file = openDataFile(path);
    if (file == nullptr) return false;
    out.path = path;
    reserveFor(file, out);
    // The second pass has to start again from the first line.
    std::rewind(file);

    ModelReader reader(out);
    char line[kLineSize];
    while (readLine(file, line, sizeof line)) reader.handle(line);
    std::fclose(file);

    // The file's "SC" wins over presetScale: "SC 2" with presetScale 1 gives factor 2, with the
    // first flag true and the second false.
    float factor = reader.hasScale ? reader.fileScale : presetScale;
    shapeModel(out, reader.hasScale || presetScale != 1.0f, factor, presetScale != 1.0f,
               reader.normalsFile);
    return true;
}
