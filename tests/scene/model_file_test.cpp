/*
 * Tests readModelFile on model text written into a fresh working folder, checking the
 * ModelGeometry it fills without any GL calls. Each test goes through the fixture's read, which
 * writes the text as m.obj, reads it back with an optional preset scale and expects the read to
 * succeed. The cases cover face forms and index checks, corner limits, normals, colours, generated
 * texture coordinates, vertex keywords, scaling, bad numbers, table limits and hostile lines. The
 * geometry tables start with a slot 0 that no line fills, so each count is one more than the
 * entries read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model_fixtures.h"
#include "scene/model_geometry.h"
#include "support/temp_working_dir.h"

namespace {

using scenetest::near;

// Model files written into a fresh folder and read back without GL.
class ModelFile : public ::testing::Test {
protected:
    // Uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros can only be used in
    // functions returning void, and this one returns the geometry. A failed read still hands back
    // whatever g holds.
    ModelGeometry read(const std::string& text, float presetScale = 1.0f) {
        dir.writeFile("m.obj", text);
        ModelGeometry g;
        EXPECT_TRUE(readModelFile("m.obj", presetScale, g));
        return g;
    }
    // A new folder for each test, so the relative names m.obj and any file a CN line names resolve
    // inside it and never meet another test's files.
    testsupport::TempWorkingDir dir;
};

// Three vertices, numbered from 1, so a face of 1 2 3 is the only triangle it allows.
const char kTriangle[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
// Three texture coordinates and two normals: texture indices 1 to 3 and normal indices 1 to 2 are
// valid, so 4 and 3 respectively are one past the end.
const char kLists[] = "vt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\nvn 0 1 0\n";

TEST_F(ModelFile, faceFormsLayoutsAndIndexChecks) {
    struct Case {
        const char* name;
        std::string text;
        // The expected layout follows which lists the text holds: 0 with neither vt nor vn, 1 with
        // vt only, 2 with vn only and 3 with both. It stays 3 with kLists even when the face
        // itself is rejected.
        int layout;
        int faces;                         // faces kept
        // Zeros stand for corners that give no texture or normal index.
        std::vector<int> texture, normal;  // of the first face
    };
    const std::string t = kTriangle;
    const Case cases[] = {
        {"vertex only", t + "f 1 2 3\n", 0, 1, {0, 0, 0}, {0, 0, 0}},
        {"vertex/texture",
         t + "vt 0 0\nvt 1 0\nvt 0 1\nf 1/3 2/2 3/1\n",
         1,
         1,
         {3, 2, 1},
         {0, 0, 0}},
        {"vertex//normal",
         t + "vn 0 0 1\nvn 1 0 0\nf 1//2 2//1 3//1\n",
         2,
         1,
         {0, 0, 0},
         {2, 1, 1}},
        {"vertex/texture/normal", t + kLists + "f 1/1/2 2/2/1 3/3/1\n", 3, 1, {1, 2, 3}, {2, 1, 1}},
        {"single and double slashes mixed", t + kLists + "f 1/1 2//1 3/1\n", 3, 0, {}, {}},
        {"a corner short", t + kLists + "f 1/1/1 2/2/1 3/3\n", 3, 0, {}, {}},
        {"vertex index 0", t + "f 0 1 2\n", 0, 0, {}, {}},
        {"negative indices", t + "f -1 -2 -3\n", 0, 0, {}, {}},
        {"vertex beyond those read", t + "f 1 2 4\n", 0, 0, {}, {}},
        // 2^32 + 1 and 2^32 + 2: cut to 32 bits they would name 1 and 2.
        {"vertex index beyond 32 bits", t + "f 4294967297 2 3\n", 0, 0, {}, {}},
        {"texture index beyond 32 bits", t + kLists + "f 1/4294967297 2/1 3/1\n", 3, 0, {}, {}},
        {"normal index beyond 32 bits", t + kLists + "f 1//4294967298 2//1 3//1\n", 3, 0, {}, {}},
        {"vertex read only later", "f 1 2 3\n" + t, 0, 0, {}, {}},
        {"texture beyond those read", t + kLists + "f 1/4 2/1 3/1\n", 3, 0, {}, {}},
        {"normal beyond those read", t + kLists + "f 1//3 2//1 3//1\n", 3, 0, {}, {}},
        {"two corners", t + "f 1 2\n", 0, 0, {}, {}},
        {"empty face line", t + "f \n", 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelGeometry g = read(c.text);
        EXPECT_EQ(g.layout, c.layout);
        // The +1 is slot 0; a rejected face line adds nothing. For example, "vertex index 0"
        // expects a count of 1.
        ASSERT_EQ(g.faceCount(), c.faces + 1);
        if (c.faces == 0) continue;
        // Index 1 is the first face the file kept.
        const ModelFace& f = g.faces[1];
        EXPECT_EQ(f.cornerCount, 3);
        // Every accepted case names vertices 1 2 3 in that order, so only the texture and normal
        // indices differ.
        EXPECT_EQ(f.vertexIndex, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(f.texCoordIndex, c.texture);
        EXPECT_EQ(f.normalIndex, c.normal);
        EXPECT_TRUE(g.allTriangles);
    }
}

TEST_F(ModelFile, cornerLimitsAndPolygonFaces) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "v " + std::to_string(i) + " " + std::to_string(i * i) + " 0\n";
    // A triangle, a quad, then one face that names all 100 vertices with one number per corner.
    text += "f 1 2 3\nf 1 2 3 4\nf";
    for (int i = 1; i <= 100; ++i) text += " " + std::to_string(i);
    // 50 corners of three numbers each: only the first 128 numbers are read.
    text += "\nvt 0 0\nvn 0 0 1\nf";
    for (int i = 1; i <= 50; ++i) text += " " + std::to_string(i) + "/1/1";
    text += "\n";
    ModelGeometry g = read(text);
    ASSERT_EQ(g.faceCount(), 5);
    // A single face with more than three corners is enough to clear the flag for the whole model.
    EXPECT_FALSE(g.allTriangles);
    EXPECT_EQ(g.faces[1].cornerCount, 3);
    EXPECT_EQ(g.faces[2].cornerCount, 4);
    // Of the 100 vertex-only corners, only the first 84 are kept, in file order, so the last one
    // kept names vertex 84.
    EXPECT_EQ(g.faces[3].cornerCount, 84);
    EXPECT_EQ(g.faces[3].vertexIndex.size(), 84u);
    EXPECT_EQ(g.faces[3].vertexIndex[83], 84);
    // Three numbers per corner: 42 corners use 126 numbers, and a 43rd would need 129, beyond the
    // 128 the comment above allows.
    EXPECT_EQ(g.faces[4].cornerCount, 42);
    EXPECT_EQ(g.faces[4].vertexIndex[41], 42);

    // A file holding only triangles leaves the flag set.
    ModelGeometry triangles = read(std::string(kTriangle) + "f 1 2 3\n");
    EXPECT_TRUE(triangles.allTriangles);
}

TEST_F(ModelFile, normalsAndTextureCoordinatesAsTheFileGivesThem) {
    // The CN file may hold # comment lines; its vn lines give per-vertex normals in vertex order.
    dir.writeFile("normals.txt", "# vertex normals\nvn 0 0 1\nvn 1 2 3\n");
    ModelGeometry g = read(std::string(kTriangle) + "vn 0 1 0\nvt 0.25 0.75\nCN normals.txt\n");
    ASSERT_EQ(g.normalCount(), 2);
    // The vn line says (0, 1, 0) but the stored normal is (0, -1, 0), with the sign of y changed.
    EXPECT_TRUE(near(g.normals[1], Vector3(0, -1, 0)));
    ASSERT_EQ(g.texCoordCount(), 2);
    EXPECT_EQ(g.texCoords[1].u, 0.25f);
    EXPECT_EQ(g.texCoords[1].v, 0.75f);
    // The normals file gives the first two vertices theirs, times (1, -1, -1);
    // the third keeps the computed one, zero here as no face uses it.
    ASSERT_EQ(g.vertexNormals.size(), 4u);
    EXPECT_TRUE(near(g.vertexNormals[1], Vector3(0, 0, -1)));
    EXPECT_TRUE(near(g.vertexNormals[2], Vector3(1, -2, -3)));
    EXPECT_TRUE(near(g.vertexNormals[3], Vector3(0, 0, 0)));
}

// Every face of a closed cube, in both its face normal and its vertex
// normals, points away from the cube's centre.
TEST_F(ModelFile, counterClockwiseFacesGetOutwardNormals) {
    ModelGeometry g = read(scenetest::cubeModel());
    // Six quads plus slot 0.
    ASSERT_EQ(g.faceCount(), 7);
    for (int f = 1; f < g.faceCount(); ++f) {
        Vector3 centre;
        // Each corner adds a quarter of its position, so for a face of the two-unit cube the
        // centre lies one unit from the origin along that face's axis. An outward unit normal
        // therefore gives a dot product of exactly 1, and an inward one gives -1.
        for (int v : g.faces[f].vertexIndex) centre = add(centre, scale(g.vertices[v], 0.25));
        EXPECT_NEAR(dot(g.faceNormals[f], centre), 1.0, 1e-6) << "face " << f;
    }
    for (int v = 1; v < g.vertexCount(); ++v) {
        EXPECT_NEAR(length(g.vertexNormals[v]), 1.0, 1e-6);
        // A corner such as (1, 1, 1) is √3 from the centre. Any single face's normal, such as (1,
        // 0, 0), gives a dot of exactly 1 there, so a result above 1 needs a normal drawn from the
        // faces that meet at that corner.
        EXPECT_GT(dot(g.vertexNormals[v], g.vertices[v]), 1.0) << "vertex " << v;
    }
    // Face 2 uses (0,0,0), (1,0,0) and (2,0,0), which lie on one line and enclose no area.
    ModelGeometry flat = read(std::string(kTriangle) + "v 2 0 0\nf 1 2 3\nf 1 2 4\n");
    // The points (0,0,0), (1,0,0), (0,1,0) run counter-clockwise seen from +z, so the normal is
    // +z.
    EXPECT_TRUE(near(flat.faceNormals[1], Vector3(0, 0, 1)));
    // A face without area has no direction: a zero normal, not NaN.
    EXPECT_TRUE(near(flat.faceNormals[2], Vector3(0, 0, 0)));
    // Vertex 4 belongs only to the face with no area, so it gathers no direction either.
    EXPECT_TRUE(near(flat.vertexNormals[4], Vector3(0, 0, 0)));
}

TEST_F(ModelFile, coloursSetTheBlendFlagOfTheFacesThatFollow) {
    const std::string t = kTriangle;
    ModelGeometry g = read(t +
                           "f 1 2 3\nC 255 51 0 0.5\nf 1 2 3\nC 0 0 255 0\nf 1 2 3\n"
                           "C 10 20 30 1\nf 1 2 3\n");
    ASSERT_EQ(g.faceCount(), 5);
    // Face 1 comes before any C line and gets the default grey. Channels are divided by 255, so 51
    // gives 0.2, while alpha is read as written. An alpha of 0 is stored as 1.
    const float expected[4][4] = {{0.5f, 0.5f, 0.5f, 1.0f},
                                  {1.0f, 0.2f, 0.0f, 0.5f},
                                  {0.0f, 0.0f, 1.0f, 1.0f},
                                  {10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1.0f}};
    // Only the face after alpha 0.5 is blended; alpha 0 and alpha 1 both leave the face opaque.
    const int blended[4] = {0, 1, 0, 0};
    for (int f = 0; f < 4; ++f) {
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(g.faces[f + 1].colour[i], expected[f][i], 1e-6);
        EXPECT_EQ(g.faces[f + 1].blended, blended[f]) << "face " << f + 1;
    }
}

TEST_F(ModelFile, generationModesFillTheirOwnParameters) {
    struct Case {
        const char* name;
        const char* lines;
        // The first vertex: the face uses 1 2 3, so the generated coordinate checked (index 1) is
        // the one worked out from this vertex.
        Vector3 vertex;
        float u, v;
    };
    const Case cases[] = {
        {"T2 planar on z and y", "T2 10 0 4 0 0 1 0 1", {7, 1, 5}, 0.5f, 0.25f},
        {"T3 with q12 = 1", "T3 4 0 0 10 0 1 0 2 1", {1, 7, 5}, 0.5f, 1.5f},
        {"T3 with q12 = 0", "T3 4 0 0 10 0 1 0 2 0", {1, 7, 5}, 0.75f, 1.0f},
        {"T4 cylinder, q12 = 1", "T4 0 0 2 0 0 1 0 1 1", {-1, 1, -1}, 0.75f, 0.5f},
        {"T4 cylinder, q12 = 0", "T4 0 0 2 0 0 1 0 1 0", {-1, 1, -1}, 0.25f, 0.5f},
        {"T5 about the HC line", "HC 1 0 1\nT5 0 0 2 0 0.5 1 0 1 1", {2, 1, 0}, 0.625f, 0.5f},
        {"T5 the other way round", "HC 1 0 1\nT5 0 0 2 0 0.5 1 0 1 0", {2, 1, 0}, 0.875f, 0.5f},
        {"T6 planar on x and y", "T6 4 0 2 0 0 1 0 1 0", {1, 1, 0}, 0.25f, 0.5f},
        // T4 sets q2 and q3 again, and T2's q0 and q1 stay as they were.
        {"parameters kept",
         "T2 10 0 9 9 0 1 0 1\nT4 0 0 4 0 0 1 0 1 0\nT2",
         {7, 1, 5},
         0.5f,
         0.25f},
        {"equal bounds", "T2 0 0 0 0 0 1 0 1", {3, 3, 3}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char vertex[80];
        // The float fields are promoted to double for %g, which prints these whole numbers without
        // decimals.
        std::snprintf(vertex, sizeof vertex, "v %g %g %g\n", c.vertex.x, c.vertex.y, c.vertex.z);
        ModelGeometry g =
            read(std::string(vertex) + "v 9 9 9\nv 8 8 8\n" + c.lines + "\nf 1 2 3\n");
        ASSERT_EQ(g.faceCount(), 2);
        const ModelFace& f = g.faces[1];
        EXPECT_EQ(f.generateTexCoords, 1);
        EXPECT_EQ(f.generatedIndex, (std::vector<int>{1, 2, 3}));
        // One generated coordinate per vertex, plus slot 0.
        ASSERT_EQ(g.generatedCount(), 4);
        EXPECT_NEAR(g.generatedTexCoords[1].u, c.u, 1e-5);
        EXPECT_NEAR(g.generatedTexCoords[1].v, c.v, 1e-5);
    }
    // NT stops generation for the faces that follow. Face 2 then gets zero indices, while the
    // generated table still holds a coordinate for each vertex.
    ModelGeometry off =
        read(std::string(kTriangle) + "T2 10 0 4 0 0 1 0 1\nf 1 2 3\nNT\nf 3 2 1\n");
    ASSERT_EQ(off.faceCount(), 3);
    EXPECT_EQ(off.faces[2].generateTexCoords, 0);
    EXPECT_EQ(off.faces[2].generatedIndex, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(off.generatedCount(), 4);
}

// Every vertex keyword reads a vertex; a face on it takes its generated
// coordinates from that vertex (T2 on z and y: u = 0.5, v = 0.25 at (7, 1, 5)).
TEST_F(ModelFile, vertexKeywordsAndTheCoordinatesGeneratedFromThem) {
    struct Case {
        const char* keyword;
        bool vertex;
    };
    // Matching is case-sensitive and covers the whole word: lower-case x, s and e and the doubled
    // VV do not read a vertex.
    const Case cases[] = {
        {"v", true},  {"V", true},  {"X", true},   {"-", true},   {"E", true},
        {"S", true},  {"x", false}, {"s", false},  {"e", false},  {"VV", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        ModelGeometry g = read(std::string(c.keyword) +
                               " 7 1 5\nv 9 9 9\nv 8 8 8\nT2 10 0 4 0 0 1 0 1\nf 1 2 3\n");
        // With the first line not read as a vertex, only two vertices plus slot 0 remain.
        ASSERT_EQ(g.vertexCount(), c.vertex ? 4 : 3);
        if (!c.vertex) {
            EXPECT_EQ(g.faceCount(), 1);  // vertex 3 was never read
            continue;
        }
        EXPECT_TRUE(near(g.vertices[1], Vector3(7, 1, 5)));
        ASSERT_EQ(g.faceCount(), 2);
        ASSERT_EQ(g.generatedCount(), 4);
        EXPECT_NEAR(g.generatedTexCoords[1].u, 0.5, 1e-6);
        EXPECT_NEAR(g.generatedTexCoords[1].v, 0.25, 1e-6);
    }
}

TEST_F(ModelFile, scaleComesFromTheFileOrThePresetScale) {
    // Extents 2 by 1: radius 1 before scaling.
    const std::string body = "CG 1 0 0\nEP 0 1 0\nv 3 0 0\nv 1 0 0\nv 1 1 0\n";
    struct Case {
        const char* name;
        const char* scaleLine;
        float preset;
        float vertexX, pivotX, pointY, radius;
    };
    // Under the preset, scaling is about the origin, so x = 3 times 2 gives 6. SC 0 and SC -2
    // leave everything as it was read.
    const Case cases[] = {
        {"nothing to scale", "", 1.0f, 3, 1, 1, 1},
        {"file scale about the first pivot", "SC 2\n", 1.0f, 5, 2, 2, 2},
        {"preset scale about the origin", "", 2.0f, 6, 2, 2, 2},
        {"file scale wins over the preset", "SC 3\n", 2.0f, 9, 3, 3, 3},
        {"a zero file scale is ignored", "SC 0\n", 1.0f, 3, 1, 1, 1},
        {"a negative file scale is ignored", "SC -2\n", 1.0f, 3, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Adding a const char* to a std::string yields a std::string, so the optional SC line
        // always comes before the body.
        ModelGeometry g = read(c.scaleLine + body, c.preset);
        EXPECT_FLOAT_EQ(g.vertices[1].x, c.vertexX);
        // Both the working and the loaded copies of pivots and points are scaled, so a later reset
        // back to the loaded copies keeps the scale.
        EXPECT_FLOAT_EQ(g.pivots[0].x, c.pivotX);
        EXPECT_FLOAT_EQ(g.loadedPivots[0].x, c.pivotX);
        EXPECT_FLOAT_EQ(g.points[0].y, c.pointY);
        EXPECT_FLOAT_EQ(g.loadedPoints[0].y, c.pointY);
        EXPECT_FLOAT_EQ(g.radius, c.radius);
    }
}

TEST_F(ModelFile, radiusAndVerticesStayFiniteWhateverTheNumbers) {
    // Vertices that all sit at one point, and a file with no vertices, give a radius of 1 rather
    // than 0.
    EXPECT_EQ(read("v 2 2 2\nv 2 2 2\n").radius, 1.0f);
    EXPECT_EQ(read("# nothing\n").radius, 1.0f);
    // Vertex numbers stay positional: a bad field reads as 0.
    ModelGeometry g =
        read("v nan 1 2\nv inf -inf 4\nv 1 abc 9\nv \nv 0 0 1e39\nf 1 2 3\nf 3 4 5\n");
    ASSERT_EQ(g.vertexCount(), 6);
    // nan reads as 0; in vertex 2, inf and -inf read as 0 as well.
    EXPECT_TRUE(near(g.vertices[1], Vector3(0, 1, 2)));
    EXPECT_TRUE(near(g.vertices[2], Vector3(0, 0, 4)));
    // Once "abc" fails, the field after it also reads as 0, so the 9 is lost.
    EXPECT_TRUE(near(g.vertices[3], Vector3(1, 0, 0)));
    EXPECT_TRUE(near(g.vertices[4], Vector3(0, 0, 0)));
    // 1e39 is beyond the float range and reads as 0, as does a bare v with no fields.
    EXPECT_TRUE(near(g.vertices[5], Vector3(0, 0, 0)));
    EXPECT_FLOAT_EQ(g.radius, 2.0f);  // z from 0 to 4
    // Both faces are built from the repaired vertices, and their normals must come out finite,
    // including those of slot 0.
    for (const Vector3& n : g.faceNormals) EXPECT_TRUE(std::isfinite(n.x + n.y + n.z));
    for (const Vector3& n : g.vertexNormals) EXPECT_TRUE(std::isfinite(n.x + n.y + n.z));
}

TEST_F(ModelFile, pivotPointAndPolygonTablesStayWithinTheirLimits) {
    std::string text = kTriangle;
    // 45 pivots and 12 points are offered, more than the tables hold; the first ones are kept in
    // file order.
    for (int i = 0; i < 45; ++i) text += "CG " + std::to_string(i) + " 0 0\n";
    for (int i = 0; i < 12; ++i) text += "EP 0 " + std::to_string(i) + " 0\n";
    text += "FC 1 2 3\nID a_name_longer_than_thirty_one_characters\nFC";
    for (int i = 0; i < 20; ++i) text += " " + std::to_string(i % 3 + 1);
    text += "\nID tip\nFC 1 2 4\nFC 4294967297 2\nFC 3\nCO 1 2 3\nKG 42\nT a.tga\nT b.tga\n";
    ModelGeometry g = read(text);
    // Pivot 39 holds x = 39, which shows the first 40 lines were kept and the rest dropped.
    EXPECT_EQ(g.pivotCount, 40);
    EXPECT_FLOAT_EQ(g.pivots[39].x, 39.0f);
    EXPECT_EQ(g.pointCount, 10);
    EXPECT_FLOAT_EQ(g.points[9].y, 9.0f);
    ASSERT_EQ(g.polygonCount(), 4);  // the two beyond the vertices are skipped
    // FC 1 2 3 comes before any ID line, so its name is empty.
    EXPECT_EQ(g.namedPolygons[1].name, "");
    // The name is cut to its first 31 characters, and that polygon's 20 indices are cut to 18.
    EXPECT_EQ(g.namedPolygons[2].name, "a_name_longer_than_thirty_one_c");
    EXPECT_EQ(g.namedPolygons[2].cornerCount, 18);
    EXPECT_EQ(g.namedPolygons[2].vertexIndex.size(), 18u);
    EXPECT_EQ(g.namedPolygons[3].name, "tip");
    // The ID tip line comes before FC 1 2 4, which is skipped, so the name lands on FC 3. FC 3 is
    // kept with a single corner.
    EXPECT_EQ(g.namedPolygons[3].vertexIndex, (std::vector<int>{3}));
    EXPECT_TRUE(near(g.offset, Vector3(1, 2, 3)));
    EXPECT_EQ(g.value, 42.0f);
    // Each T line adds its path, in file order.
    EXPECT_EQ(g.texturePaths, (std::vector<std::string>{"a.tga", "b.tga"}));
    // No f lines at all, so only slot 0.
    EXPECT_EQ(g.faceCount(), 1);
}

TEST_F(ModelFile, hostileLinesAreCutOrSkipped) {
    std::string huge(5000, '7');
    // std::string's length constructor keeps the embedded NUL characters, which a plain literal
    // would cut short. The bare keywords after it carry no values, and the final face has no
    // newline after it.
    std::string text = std::string(kTriangle) + "f 1 2 " + huge + "\n" + "f 1 2 3 " + huge + "\n" +
                       "v " + huge + "\n" + "f 1/2/3/4//5\n" + std::string("\0\1\2f", 4) +
                       "\nvn\nvt\nCG\nC \nT2\nT6 1\nID\nCN\nHC\nKG\nSC\nT \nf 1 2 3";
    ModelGeometry g = read(text);
    // Endless digits make an index beyond the vertices, so only the last
    // face stays; the endless vertex reads as (0, 0, 0).
    ASSERT_EQ(g.faceCount(), 2);
    EXPECT_EQ(g.faces[1].vertexIndex, (std::vector<int>{1, 2, 3}));
    // Slot 0, the three triangle vertices and the endless v line. The bare vn and vt lines add no
    // vertex.
    EXPECT_EQ(g.vertexCount(), 5);
    EXPECT_TRUE(near(g.vertices[4], Vector3(0, 0, 0)));

    ModelGeometry missing;
    // A file that cannot be opened makes the read return false and leaves only slot 0.
    EXPECT_FALSE(readModelFile("no such file.obj", 1.0f, missing));
    EXPECT_EQ(missing.vertexCount(), 1);
}

}  // namespace
