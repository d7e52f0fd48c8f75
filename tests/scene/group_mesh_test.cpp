/*
 * Tests for GroupMesh, which reads a grouped text dialect whose file y becomes world z and file z
 * becomes world -y, and then draws its groups. GroupMeshFile writes each text to "g.obj" in a
 * temporary working folder and loads it into one shared mesh. Tests reload that mesh many times,
 * so every load is expected to start from nothing, as the one-vertex checks in the loops show.
 * GroupMeshDrawing adds a 256 x 256 context with an orthographic view. Drawn output is checked
 * through captured feedback primitives, read-back pixels and queried GL state.
 */
#include "scene/group_mesh.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math/matrix4.h"
#include "model_fixtures.h"
#include "scene/model.h"
#include "support/feedback.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

using scenetest::near;

class GroupMeshFile : public ::testing::Test {
protected:
    // Every call rewrites the same file name, so the previous text is replaced. EXPECT rather than
    // ASSERT is used because gtest's ASSERT macros cannot appear in a function that returns a
    // value.
    GroupMesh& load(const std::string& text, float scale = 1.0f) {
        dir.writeFile("g.obj", text);
        EXPECT_TRUE(mesh.load("g.obj", scale));
        return mesh;
    }
    testsupport::TempWorkingDir dir;
    GroupMesh mesh;
};

TEST_F(GroupMeshFile, verticesTurnIntoTheWorldsAxesAndScale) {
    struct Case {
        const char* name;
        std::string text;
        float scale;
        Vector3 expected;
    };
    // Scale-line factors apply to world axes after the swap and replace the load scale. For "SC 2
    // 0 3" the 0 takes x, giving factors (2, 2, 3). File (1, 1, 1) turns into world (1, -1, 1) and
    // then (2, -2, 3); the 5 passed to load plays no part.
    const Case cases[] = {
        {"file y becomes world z", "v 0 1 0\n", 1.0f, {0, 0, 1}},
        {"file z becomes world -y", "v 0 0 1\n", 1.0f, {0, -1, 0}},
        {"load scale", "v 1 1 1\n", 2.0f, {2, -2, 2}},
        {"scale line, y taken from x", "SC 2 0 3\nv 1 1 1\n", 5.0f, {2, -2, 3}},
        {"scale line with x alone", "SC 3\nv 1 1 1\n", 1.0f, {3, -3, 3}},
    };
    // The mesh is reused, so a vertex count of 1 on each pass shows that load dropped the previous
    // case's vertices.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.text, c.scale);
        ASSERT_EQ(mesh.vertexCount(), 1);
        EXPECT_TRUE(near(mesh.vertices[0], c.expected));
    }
}

TEST_F(GroupMeshFile, groupsKeepTheirMaterialsAndTriangles) {
    // The leading face and colour line are dropped, but the leading vertex still counts as vertex
    // 1. The groups' faces therefore index four vertices: (0,0,0), (1,0,0), (0,1,0) and (1,1,0).
    load(
        "v 0 0 0\nf 1 1 1\nC 1 2 3 4\n"  // before the first group: ignored
        "GR first group\nC 255 51 0 0.25\nAMB 0.1 0.2 0.3\nDIF 0.4 0.5 0.6\nSPE 0.7 0.8 0.9\n"
        "SHI 12\nBL 4 5\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3 4\n"
        "GR second\nBL 12 -3\nNT\nf 4//1 3//1 2//1\nf 1 2 5\nf 0 1 2\nf 1 2 -3\n"
        "f 4294967297 2 3\n"  // 2^32 + 1, which names vertex 1 when cut to 32 bits
        "GR third\nFRONT 0 1 0 1 0 1 0 1 0\nf 1 2 3\n");
    ASSERT_EQ(mesh.groupCount(), 3);
    const MeshGroup& a = mesh.groups[0];
    EXPECT_EQ(a.name, "first group");
    // Colour bytes are divided by 255, so 51 gives 0.2. The fourth number is taken as alpha
    // unchanged.
    EXPECT_NEAR(a.material.colour[0], 1.0f, 1e-6);
    EXPECT_NEAR(a.material.colour[1], 0.2f, 1e-6);
    EXPECT_EQ(a.material.alpha, 0.25f);
    EXPECT_EQ(a.material.ambient[2], 0.3f);
    EXPECT_EQ(a.material.diffuse[0], 0.4f);
    EXPECT_EQ(a.material.specular[1], 0.8f);
    EXPECT_EQ(a.material.shininess, 12.0f);
    EXPECT_TRUE(a.material.blend);
    EXPECT_EQ(a.material.blendSource, 4);
    EXPECT_EQ(a.material.blendDestination, 5);
    // This group has no texture keyword yet is textured; only NT in the second group turns
    // texturing off.
    EXPECT_TRUE(a.material.textured);
    // A quad keeps its first three corners, stored from 0.
    ASSERT_EQ(a.triangleCount(), 1);
    EXPECT_EQ(a.triangles[0].vertexIndex[0], 0u);
    EXPECT_EQ(a.triangles[0].vertexIndex[2], 2u);

    const MeshGroup& b = mesh.groups[1];
    // "BL 12 -3" comes back as 10 and 0, so out-of-range blend indices are clamped to 0..10.
    EXPECT_EQ(b.material.blendSource, 10);
    EXPECT_EQ(b.material.blendDestination, 0);
    EXPECT_FALSE(b.material.textured);
    EXPECT_EQ(b.material.shininess, 30.0f);  // each group starts from the defaults
    // Only the first face names vertices that exist.
    ASSERT_EQ(b.triangleCount(), 1);
    // "4//1" keeps only the number before the slashes: vertex 4, stored as index 3. "f 1 2 5", "f
    // 0 1 2" and the negative index are refused. So is 2^32 + 1, although it would name vertex 1
    // once cut to 32 bits.
    EXPECT_EQ(b.triangles[0].vertexIndex[0], 3u);

    // Mode 14 on the file's own coordinates, here u = 1 - x and v = 1 - y.
    const MeshGroup& c = mesh.groups[2];
    EXPECT_TRUE(c.material.textured);
    ASSERT_EQ(c.triangleCount(), 1);
    // The face uses vertices (0,0,0), (1,0,0) and (0,1,0), so u = 1 - x and v = 1 - y give (1,1),
    // (0,1) and (1,0).
    const float expected[3][2] = {{1, 1}, {0, 1}, {1, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(c.triangles[0].texCoord[i][0], expected[i][0], 1e-6) << i;
        EXPECT_NEAR(c.triangles[0].texCoord[i][1], expected[i][1], 1e-6) << i;
    }
}

// Each generation keyword picks its mode, worked out from the file's own
// coordinates of the first vertex: (-1, 2, -1) lies 45 degrees round either
// cylinder; (-1, 2, 3) tells the planar maps on z and on x apart.
TEST_F(GroupMeshFile, generationKeywordsPickTheirModes) {
    struct Case {
        const char* line;
        const char* vertex;
        float u, v;
    };
    // Each keyword and its T-number alias get identical numbers and must give identical
    // coordinates. For TOP, LHE and RHE, the final number alone switches the result. FRONT's u of
    // -0.25 shows that generated coordinates are not clamped to 0..1.
    const Case cases[] = {
        {"SIDE 4 0 4 0 0.5 1 0 2", "-1 2 3", 0.875f, 1.0f},
        {"T2 4 0 4 0 0.5 1 0 2", "-1 2 3", 0.875f, 1.0f},
        {"TOP 1 -3 -2 2 0 1 0 2 1", "-1 2 -1", 0.75f, 1.0f},
        {"TOP 1 -3 -2 2 0 1 0 2 0", "-1 2 -1", 0.5f, 1.5f},
        {"T3 1 -3 -2 2 0 1 0 2 0", "-1 2 -1", 0.5f, 1.5f},
        {"LHE 0 0 4 0 0 2 0 1 1", "-1 2 -1", 1.5f, 0.5f},
        {"LHE 0 0 4 0 0 2 0 1 0", "-1 2 -1", 0.5f, 0.5f},
        {"T4 0 0 4 0 0 2 0 1 1", "-1 2 -1", 1.5f, 0.5f},
        {"RHE 0 0 4 0 0.5 1 0 1 1", "-1 2 -1", 0.625f, 0.5f},
        {"RHE 0 0 4 0 0.5 1 0 1 0", "-1 2 -1", 0.875f, 0.5f},
        {"T5 0 0 4 0 0.5 1 0 1 1", "-1 2 -1", 0.625f, 0.5f},
        {"FRONT 4 0 4 0 0 1 0 1 0", "-1 2 3", -0.25f, 0.5f},
        {"T6 4 0 4 0 0 1 0 1 0", "-1 2 3", -0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The vertex under test is written first, so texCoord[0] is its coordinate. The other two
        // vertices only complete the triangle.
        load(std::string("GR g\n") + c.line + "\nv " + c.vertex + "\nv 0 0 0\nv 1 0 0\nf 1 2 3\n");
        ASSERT_EQ(mesh.groupCount(), 1);
        ASSERT_EQ(mesh.groups[0].triangleCount(), 1);
        EXPECT_TRUE(mesh.groups[0].material.textured);
        EXPECT_NEAR(mesh.groups[0].triangles[0].texCoord[0][0], c.u, 1e-5);
        EXPECT_NEAR(mesh.groups[0].triangles[0].texCoord[0][1], c.v, 1e-5);
    }
}

TEST_F(GroupMeshFile, tablesStayWithinTheirLimits) {
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    // Fifty CG and EP pairs are given, and 45 of each are kept. pivots[44].x of 44 shows the first
    // 45 are kept in file order.
    for (int i = 0; i < 50; ++i) text += "CG " + std::to_string(i) + " 0 0\nEP 0 0 1\n";
    for (int i = 0; i < 1001; ++i) text += "GR g" + std::to_string(i) + "\nf 1 2 3\n";
    // The colour line and face after the refused 1001st group must not land in g999. That is
    // checked by its alpha staying 1 and its single triangle.
    text += "C 0 0 0 0\nf 1 2 3\nGR " + std::string(300, 'n') + "\n";
    load(text);
    EXPECT_EQ(mesh.pivotCount, 45);
    EXPECT_EQ(mesh.pointCount, 45);
    EXPECT_FLOAT_EQ(mesh.pivots[44].x, 44.0f);
    // The 1001st group and everything up to the next accepted one are left out.
    ASSERT_EQ(mesh.groupCount(), 1000);
    EXPECT_EQ(mesh.groups[999].name, "g999");
    EXPECT_EQ(mesh.groups[999].triangleCount(), 1);
    EXPECT_EQ(mesh.groups[999].material.alpha, 1.0f);

    // The 300-character name is cut to 255. File (3, 4, 0) lies 5 from the CG at the origin, so
    // the radius is 5 even though CG follows the vertex.
    load("GR " + std::string(300, 'n') + "\nv 3 4 0\nCG 0 0 0\n");
    EXPECT_EQ(mesh.groups[0].name, std::string(255, 'n'));
    EXPECT_FLOAT_EQ(mesh.radius, 5.0f);
    // The radius is the largest vertex distance from the CG point: from (3,0,0), the vertices at 0
    // and 1 lie 3 and 2 away.
    load("CG 3 0 0\nv 0 0 0\nv 1 0 0\n");
    EXPECT_FLOAT_EQ(mesh.radius, 3.0f);
}

TEST_F(GroupMeshFile, filesThatGiveNoMeshAreRefused) {
    EXPECT_FALSE(mesh.load("missing.obj", 1.0f));
    // A group and a face with no vertices give no mesh. The refusal must also leave both tables
    // empty.
    dir.writeFile("empty.obj", "GR g\nf 1 2 3\n");
    EXPECT_FALSE(mesh.load("empty.obj", 1.0f));
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.groupCount(), 0);
    std::string longName;
    // The path is six 101-character folders plus "m.obj", 611 characters in all. The file still
    // loads, while the stored path keeps 511 characters.
    for (int i = 0; i < 6; ++i) longName += std::string(100, 'd') + "/";
    longName += "m.obj";
    dir.writeFile(longName, "v 0 0 0\n");
    ASSERT_TRUE(mesh.load(longName.c_str(), 1.0f));
    EXPECT_EQ(mesh.path.size(), 511u);
}

TEST_F(GroupMeshFile, counterClockwiseTrianglesGetOutwardNormals) {
    load(scenetest::cubeGroupMesh());
    ASSERT_EQ(mesh.vertexCount(), 8);
    for (int v = 0; v < 8; ++v) {
        EXPECT_NEAR(length(mesh.vertexNormals[v]), 1.0, 1e-6);
        // Unit normals whose dot with the vertex's own position exceeds 1 point away from the
        // cube's centre.
        EXPECT_GT(dot(mesh.vertexNormals[v], mesh.vertices[v]), 1.0) << "vertex " << v;
    }
    // One triangle in the file's x-y plane faces file +z, which is world -y.
    load("GR g\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    EXPECT_TRUE(near(mesh.vertexNormals[0], Vector3(0, -1, 0)));
}

// Drawing on a real context, looking down -z at world x-y from -4 to 4.
class GroupMeshDrawing : public GroupMeshFile {
protected:
    // Lighting and depth testing are off, so feedback colours are the raw group colours and draw
    // order alone decides what covers what.
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        glMatrixMode(GL_PROJECTION);
        glOrtho(-4, 4, -4, 4, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
    }
    testsupport::GlTestContext gl{256, 256};
};

// A square in world x-y (file y = 0, file z = -world y), counter-clockwise
// seen from +z.
std::string square(int first, float x0, float x1) {
    // World (x, y) is written as file (x, 0, -y) so that the dialect's swap turns it back into
    // world x-y.
    auto v = [](float x, float y) {
        return "v " + std::to_string(x) + " 0 " + std::to_string(-y) + "\n";
    };
    std::string f = std::to_string(first);
    // Two triangles, (first, first+1, first+2) and (first, first+2, first+3), cover the four
    // corners.
    std::string s = v(x0, -1) + v(x1, -1) + v(x1, 1) + v(x0, 1);
    return s + "f " + f + " " + std::to_string(first + 1) + " " + std::to_string(first + 2) +
           "\nf " + f + " " + std::to_string(first + 2) + " " + std::to_string(first + 3) + "\n";
}

GLint integer(GLenum name) {
    GLint v = 0;
    glGetIntegerv(name, &v);
    return v;
}

TEST_F(GroupMeshDrawing, blendLinesPickTheFactorsByIndex) {
    struct Case {
        const char* line;
        bool blend;
        GLint source, destination;
    };
    const Case cases[] = {
        {"BL 4 5\n", true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {"BL 12 -3\n", true, GL_SRC_ALPHA_SATURATE, GL_ZERO},
        {"", false, GL_ONE, GL_ZERO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Blending is switched on with ONE, ZERO before every draw. A group without BL must
        // therefore turn blending off itself, and BL indices 4, 5, 10 and 0 must map to SRC_ALPHA,
        // ONE_MINUS_SRC_ALPHA, SRC_ALPHA_SATURATE and ZERO.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        load(std::string("GR g\n") + c.line + square(1, -1, 1));
        mesh.draw();
        EXPECT_EQ(glIsEnabled(GL_BLEND), c.blend ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(integer(GL_BLEND_SRC), c.source);
        EXPECT_EQ(integer(GL_BLEND_DST), c.destination);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_TRUE);
    }
}

TEST_F(GroupMeshDrawing, onlyGroupsAndTheirTrianglesAreDrawn) {
    // Faces given with no group line are not drawn, so nothing is captured.
    load("v 0 0 0\nv 1 0 0\nv 0 0 -1\nf 1 2 3\nf 3 2 1\n");
    EXPECT_TRUE(feedback::capture([&] { mesh.draw(); }).empty());
    load("GR g\nC 255 0 0 1\n" + square(1, -1, 1));
    std::vector<feedback::Primitive> sent = feedback::capture([&] { mesh.draw(); });
    ASSERT_EQ(sent.size(), 2u);
    // World -1 and 1 land at window (-1 + 4) * 32 = 96 and (1 + 4) * 32 = 160.
    std::vector<feedback::Vertex> corners = feedback::corners(sent, GL_POLYGON_TOKEN);
    ASSERT_EQ(corners.size(), 4u);
    for (const feedback::Vertex& v : corners) {
        EXPECT_TRUE(v.x == 96.0f || v.x == 160.0f) << v.x;
        EXPECT_TRUE(v.y == 96.0f || v.y == 160.0f) << v.y;
        EXPECT_EQ(v.colour[0], 1.0f);
        EXPECT_EQ(v.colour[1], 0.0f);
    }
    // A group with vertices but no faces sends nothing.
    load("GR g\nv 0 0 0\nv 1 0 0\n");
    EXPECT_TRUE(feedback::capture([&] { mesh.draw(); }).empty());
}

// A 1 x 1 opaque texture of one colour; the caller deletes the returned name.
GLuint solidTexture(unsigned char r, unsigned char g, unsigned char b) {
    const unsigned char texel[4] = {r, g, b, 255};
    return testsupport::makeTestTexture(1, 1, GL_RGBA, texel);
}

TEST_F(GroupMeshDrawing, aGroupAfterNtIsDrawnUntextured) {
    const uint32_t red = solidTexture(255, 0, 0);
    load("GR painted\nC 255 255 255 1\nT2 0 1 0 1 0 1 0 1\n" + square(1, -3, -1) +
         "GR plain\nC 255 255 255 1\nNT\n" + square(5, 1, 3));
    // Window x 64 is world -2, inside the painted square from -3 to -1, and x 192 is world 2,
    // inside the plain one.
    mesh.setTexture(&red, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    mesh.draw();
    testsupport::Picture picture = testsupport::readPicture(256, 256, false);
    const unsigned char* painted = picture.at(64, 128);
    const unsigned char* plain = picture.at(192, 128);
    EXPECT_EQ(painted[0], 255);
    EXPECT_EQ(painted[1], 0);
    EXPECT_EQ(plain[0], 255);
    EXPECT_EQ(plain[1], 255);
    EXPECT_EQ(plain[2], 255);
    GLuint name = red;
    glDeleteTextures(1, &name);
}

// A white cube drawn as a part with smooth vertex normals, seen from
// (1, -1, 1) and lit from (1, -0.6, 0.3): the +x, -y and +z faces show three
// shades. At a face's centre the colour is the mean of the two corners on
// its diagonal, each 0.2 ambient plus the diagonal corner normal's dot with
// the light (the normal is the mean of the triangles meeting there), worked
// out as 0.754, 0.600 and 0.477 of full white.
TEST_F(GroupMeshDrawing, aLitCubeShowsItsFacesTurnedToTheLight) {
    load(scenetest::cubeGroupMesh("C 255 255 255 1\nSPE 0 0 0"));
    Model part;
    // The mesh is drawn through a Model as part 0, so the model's smooth shading and lighting
    // apply.
    ASSERT_TRUE(part.attachMesh(mesh, 0));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-3, 3, -3, 3, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(1, -1, 1, 0, 0, 0, 0, 0, 1);
    glEnable(GL_LIGHT0);
    const GLfloat light[4] = {1.0f, -0.6f, 0.3f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ASSERT_TRUE(part.draw(true, false, 1));
    gl.saveScreenshot("group_mesh_lit_cube");
    testsupport::Picture picture = testsupport::readPicture(256, 256, false);

    // Face centres projected by hand onto the 256 x 256 window.
    struct Face {
        const char* name;
        int x, y;
        int grey;
    };
    // The greys are the worked fractions of 255: 0.754 gives 192, 0.600 gives 153 and 0.477 gives
    // 122.
    const Face faces[] = {{"+x", 158, 145, 192}, {"-y", 98, 145, 153}, {"+z", 128, 93, 122}};
    for (const Face& f : faces) {
        SCOPED_TRACE(f.name);
        const unsigned char* c = picture.at(f.x, f.y);
        EXPECT_NEAR(c[0], f.grey, 6);
        EXPECT_EQ(c[0], c[1]);
        EXPECT_EQ(c[0], c[2]);
    }
    // Outside the cube's outline the clear colour stays.
    for (int x : {20, 236})
        for (int y : {20, 236}) EXPECT_EQ(picture.at(x, y)[0], 0) << x << ", " << y;
    // The light and depth test are turned off again so later drawing on the shared context starts
    // from the fixture's state.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHT0);
}

}  // namespace
