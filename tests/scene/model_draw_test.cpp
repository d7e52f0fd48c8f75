/*
 * Tests for Model drawing on a 256 x 256 context that looks down -z at world x-y from -4 to 4. In
 * the plain dialect used here, vertices are world coordinates without the grouped axis swap.
 * ModelDrawing writes each text to a temporary working folder, loads it, and reads the results
 * back in several ways. These include feedback corners, read-back pixels, texture images and GL
 * state such as blend factors, shade model and matrix stack depth. The tests cover a missing-file
 * message, texture slots, hidden and disabled models, blending, generated texture coordinates,
 * flat shading, shared geometry, attached meshes, override textures, detached parts and a lit
 * cube.
 */
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "media/image_files.h"
#include "model_fixtures.h"
#include "platform/platform.h"
#include "scene/group_mesh.h"
#include "scene/model.h"
#include "support/feedback.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

// Looking down -z at world x-y from -4 to 4: 32 window pixels per unit.
float windowX(float x) { return (x + 4.0f) * 32.0f; }
// A worked example: world y = -1 gives (-1 + 4) * 32 = 96 window pixels.
float windowY(float y) { return (y + 4.0f) * 32.0f; }

// A square in the x-y plane, counter-clockwise seen from +z; first is the
// number of its first vertex.
std::string square(int first, float x0, float x1, float y0 = -1, float y1 = 1) {
    auto v = [](float x, float y) {
        return "v " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    };
    std::string f = "f";
    // One four-index face; the loader is expected to split it into triangles for drawing.
    for (int i = 0; i < 4; ++i) f += " " + std::to_string(first + i);
    return v(x0, y0) + v(x1, y0) + v(x1, y1) + v(x0, y1) + f + "\n";
}

GLint integer(GLenum name) {
    GLint v = 0;
    glGetIntegerv(name, &v);
    return v;
}

void writeSolidTga(const char* path, uint8_t r, uint8_t g, uint8_t b) {
    const uint8_t pixels[12] = {r, g, b, r, g, b, r, g, b, r, g, b};
    // A 2 x 2, 24-bit image whose four pixels all share one colour.
    ASSERT_TRUE(writeTga(path, 2, 2, 24, pixels));
}

class ModelDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        glMatrixMode(GL_PROJECTION);
        glOrtho(-4, 4, -4, 4, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        // The shell's context setup lights models through colour material.
        glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    }
    void load(Model& m, const std::string& text, const char* name = "m.obj") {
        dir.writeFile(name, text);
        // An ASSERT failure here ends only this helper, not the calling test.
        ASSERT_TRUE(m.load(name));
    }
    std::vector<feedback::Vertex> drawn(Model& m, bool smooth = false, bool forceBlend = false,
                                        uint8_t textured = 1) {
        return feedback::corners(feedback::capture([&] { m.draw(smooth, forceBlend, textured); }),
                                 GL_POLYGON_TOKEN);
    }
    // The picture's rows grow downward here, so the window y is turned with 255 minus it.
    const unsigned char* pixel(const testsupport::Picture& p, float x, float y) {
        return p.at(static_cast<int>(windowX(x)), 255 - static_cast<int>(windowY(y)));
    }

    testsupport::GlTestContext gl{256, 256};
    testsupport::TempWorkingDir dir;
};

TEST_F(ModelDrawing, aMissingFileIsToldAndLeavesTheModelEmpty) {
    platform::Message message;
    // Pending messages are drained first, so only those raised by this load are looked at later.
    while (platform::peekMessage(message)) {
    }
    platform::headless::clearMessageBoxes();
    Model m;
    EXPECT_FALSE(m.load("data/none.obj"));
    EXPECT_FALSE(m.loaded);
    ASSERT_EQ(platform::headless::messageBoxes().size(), 1u);
    EXPECT_EQ(platform::headless::messageBoxes()[0].text, "data/none.obj Not exist");
    EXPECT_EQ(platform::headless::messageBoxes()[0].title, "Error");
    // The program goes on: no quit is asked for.
    bool quit = false;
    while (platform::peekMessage(message)) quit = quit || message.type == platform::MsgQuit;
    EXPECT_FALSE(quit);

    // A missing grouped file is the caller's to report.
    GroupMesh mesh;
    EXPECT_FALSE(mesh.load("data/none.obj", 1.0f));
    // The message box count stays at 1 because the grouped loader raises none of its own.
    EXPECT_EQ(platform::headless::messageBoxes().size(), 1u);
}

TEST_F(ModelDrawing, textureLinesFillFiveClampedSlots) {
    const char* names[] = {"t0.tga", "t1.tga", "t2.tga", "t3.tga", "t4.tga", "t5.tga"};
    for (int i = 0; i < 6; ++i) writeSolidTga(names[i], static_cast<uint8_t>(i), 0, 0);
    Model m;
    // Slots are filled in line order from t0, and t5 finds no slot left.
    load(m, "T t0.tga\nT missing.tga\nT t1.tga\nT t2.tga\nT t3.tga\nT t4.tga\nT t5.tga\n" +
                square(1, -1, 1));
    ASSERT_EQ(m.textureCount, kMaxModelTextures);
    EXPECT_TRUE(m.hasTextures);
    EXPECT_TRUE(m.loaded);
    // Each picture's red names its file: the missing one took no slot.
    for (int slot : {1, 4}) {
        SCOPED_TRACE(slot);
        uint8_t rgb[3] = {99, 99, 99};
        glBindTexture(GL_TEXTURE_2D, m.textures[slot].textureName);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        EXPECT_EQ(rgb[0], slot);
    }
    glBindTexture(GL_TEXTURE_2D, m.textures[0].textureName);
    GLint wrapS = 0, wrapT = 0, minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    // Model textures are expected to be clamped at their edges and linearly filtered.
    EXPECT_EQ(wrapS, GL_CLAMP);
    EXPECT_EQ(wrapT, GL_CLAMP);
    EXPECT_EQ(minFilter, GL_LINEAR);
}

TEST_F(ModelDrawing, hiddenAndDisabledModelsDrawNothing) {
    Model m;
    load(m, square(1, -1, 1));
    // ZERO, ZERO and the half-unit translation are markers: a hidden model must leave the blend
    // factors, the matrix and the stack depth as they were.
    glBlendFunc(GL_ZERO, GL_ZERO);
    glTranslatef(0.5f, 0, 0);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    const GLint depth = integer(GL_MODELVIEW_STACK_DEPTH);

    m.visible = false;
    std::vector<feedback::Primitive> sent;
    bool drew = true;
    sent = feedback::capture([&] { drew = m.draw(true, false, 1); });
    EXPECT_FALSE(drew);
    EXPECT_TRUE(sent.empty());
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
    EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), depth);
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_ZERO);

    // Not enabled: the blend function is set, nothing is drawn.
    m.visible = true;
    m.enabled = false;
    sent = feedback::capture([&] { drew = m.draw(true, false, 1); });
    EXPECT_FALSE(drew);
    EXPECT_TRUE(sent.empty());
    // A disabled model still sets its blend function, additive ONE, ONE here, but draws nothing.
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_ONE);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_ONE);
    m.alphaBlend = true;
    m.draw(true, false, 1);
    // With alphaBlend the factors change to SRC_ALPHA, ONE_MINUS_SRC_ALPHA, and the matrix must
    // still be untouched afterwards.
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);

    m.enabled = true;
    sent = feedback::capture([&] { drew = m.draw(true, false, 1); });
    EXPECT_TRUE(drew);
    EXPECT_FALSE(sent.empty());
}

// Three squares of colour (0.4, 0, 0) with alpha 0.5, 1 and 0 over a grey
// (0.2) background: blended ones add to it or mix with it, opaque ones hide it.
TEST_F(ModelDrawing, onlyPartlyTransparentFacesAreBlended) {
    struct Case {
        const char* name;
        bool alphaBlend, forceBlend;
        int red[3], green[3];
    };
    // The background is 51 and the square colour is 102. Additive blending gives 102 + 51 = 153
    // with green 51 kept. Alpha blending gives 0.5 * 102 + 0.5 * 51, about 77, with green about
    // 26. Alpha 0 is drawn like alpha 1, covering the grey with 102 and green 0, unless blending
    // is forced.
    const Case cases[] = {
        {"additive", false, false, {153, 102, 102}, {51, 0, 0}},
        {"alpha blending", true, false, {77, 102, 102}, {26, 0, 0}},
        {"all forced, additive", false, true, {153, 153, 153}, {51, 51, 51}},
    };
    Model m;
    load(m, "C 102 0 0 0.5\n" + square(1, -3.5f, -1.5f) + "C 102 0 0 1\n" + square(5, -1, 1) +
                "C 102 0 0 0\n" + square(9, 1.5f, 3.5f));
    // With lighting off, the read pixels are the plain face colours.
    m.lit = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.alphaBlend = c.alphaBlend;
        glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(m.draw(false, c.forceBlend, 1));
        testsupport::Picture p = testsupport::readPicture(256, 256, false);
        const float centres[3] = {-2.5f, 0.0f, 2.5f};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(pixel(p, centres[i], 0)[0], c.red[i], 2) << "square " << i;
            EXPECT_NEAR(pixel(p, centres[i], 0)[1], c.green[i], 2) << "square " << i;
        }
    }
}

TEST_F(ModelDrawing, forcedBlendingSendsNoGeneratedCoordinates) {
    Model m;
    // u = (1 - x) / 2, v = (1 - y) / 2 on the square from -1 to 1.
    load(m, "T6 -1 1 -1 1 0 1 0 1 0\n" + square(1, -1, 1));
    m.lit = false;
    // (7, 7) is a marker left as the current texture coordinate. Forced blending sends no
    // coordinates, so every corner keeps it.
    glTexCoord4f(7, 7, 0, 1);
    std::vector<feedback::Vertex> corners = drawn(m);
    ASSERT_EQ(corners.size(), 4u);
    for (const feedback::Vertex& v : corners) {
        // The window position is turned back into world x and y so that the expected u and v can
        // be worked out per corner.
        float x = v.x / 32.0f - 4.0f, y = v.y / 32.0f - 4.0f;
        EXPECT_NEAR(v.tex[0], (1 - x) / 2, 1e-5);
        EXPECT_NEAR(v.tex[1], (1 - y) / 2, 1e-5);
    }
    glTexCoord4f(7, 7, 0, 1);
    corners = drawn(m, false, true);
    ASSERT_EQ(corners.size(), 4u);
    for (const feedback::Vertex& v : corners) {
        EXPECT_EQ(v.tex[0], 7.0f);
        EXPECT_EQ(v.tex[1], 7.0f);
    }
}

// The vertex normals of the normals file face away from the light, the
// face normal faces it: flat shading must light the face by its one normal.
TEST_F(ModelDrawing, flatShadingSendsOneNormalPerFace) {
    const GLfloat position[4] = {0, 0, 1, 0}, white[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, none);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glEnable(GL_LIGHT0);
    dir.writeFile("away.txt", "vn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\n");
    Model m;
    load(m, "CN away.txt\nC 255 255 255 1\n" + square(1, -1, 1));
    struct Case {
        const char* name;
        bool smooth, flatOnly;
        GLint shading;
        float brightness;
    };
    // Light comes only from diffuse LIGHT0, so a lit corner reads 1 and a corner whose normal
    // faces away reads 0. flatOnly forces flat shading even when smooth is asked for.
    const Case cases[] = {
        {"flat", false, false, GL_FLAT, 1.0f},
        {"smooth", true, false, GL_SMOOTH, 0.0f},
        {"smooth asked, flat only", true, true, GL_FLAT, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.flatOnly = c.flatOnly;
        std::vector<feedback::Vertex> corners = drawn(m, c.smooth);
        ASSERT_EQ(corners.size(), 4u);
        for (const feedback::Vertex& v : corners) EXPECT_NEAR(v.colour[0], c.brightness, 1e-3);
        EXPECT_EQ(integer(GL_SHADE_MODEL), c.shading);
        // Lighting stays on after draw, because models are lit unless lit is set false.
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    }
}

TEST_F(ModelDrawing, sharedGeometryIsDrawnWithTheSharersMatrices) {
    Model source, sharer;
    load(source, "C 0 255 0 1\n" + square(1, 0, 2, 0, 1));
    // The sharer loads no file of its own and draws the source's square.
    sharer.shareGeometry(source);
    source.lit = sharer.lit = false;
    sharer.setPosition(1, 0, 0);
    sharer.rotateYaw(90.0f);
    std::vector<feedback::Vertex> own = drawn(source);
    std::vector<feedback::Vertex> shared = drawn(sharer);
    ASSERT_EQ(own.size(), 4u);
    ASSERT_EQ(shared.size(), 4u);
    std::set<std::pair<int, int>> expected, got;
    for (const feedback::Vertex& v : own) {
        float x = v.x / 32.0f - 4.0f, y = v.y / 32.0f - 4.0f;
        // A 90-degree yaw turns (x, y) into (-y, x), and the (1, 0, 0) position adds 1 to x, so
        // each source corner (x, y) is expected at (1 - y, x).
        expected.insert({static_cast<int>(std::lround(windowX(1 - y))),
                         static_cast<int>(std::lround(windowY(x)))});
    }
    for (const feedback::Vertex& v : shared) {
        got.insert({static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))});
        EXPECT_EQ(v.colour[1], 1.0f);
    }
    EXPECT_EQ(got, expected);
}

TEST_F(ModelDrawing, anAttachedMeshIsDrawnInsteadOfTheFaces) {
    // World (x, y, 0) is file (x, 0, -y) in the grouped dialect.
    dir.writeFile("g.obj", "GR g\nC 0 0 255 1\nv -1 0 1\nv 1 0 1\nv 1 0 -1\nf 1 2 3\n");
    GroupMesh mesh;
    ASSERT_TRUE(mesh.load("g.obj", 1.0f));
    Model m;
    load(m, square(1, -3, -2));
    m.lit = false;
    ASSERT_TRUE(m.attachMesh(mesh, 0));
    m.setPosition(1, 1, 0);
    std::vector<feedback::Primitive> sent =
        feedback::capture([&] { EXPECT_TRUE(m.draw(false, false, 1)); });
    // Only the mesh's one triangle is sent; the model's own square from -3 to -2 is not drawn.
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].vertices.size(), 3u);
    const float expected[3][2] = {{0, 0}, {2, 0}, {2, 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(sent[0].vertices[i].x, windowX(expected[i][0]));
        EXPECT_FLOAT_EQ(sent[0].vertices[i].y, windowY(expected[i][1]));
        EXPECT_EQ(sent[0].vertices[i].colour[2], 1.0f);
    }
}

TEST_F(ModelDrawing, generatedCoordinatesShowOnlyAnOverrideTexture) {
    writeSolidTga("red.tga", 255, 0, 0);
    writeSolidTga("blue.tga", 0, 0, 255);
    TextureImage green;
    writeSolidTga("green.tga", 0, 255, 0);
    ASSERT_TRUE(loadTga(green, "green.tga"));
    TextureImage blue;
    ASSERT_TRUE(loadTga(blue, "blue.tga"));
    Model m;
    // A see-through square, then a textured opaque one.
    load(m, "T red.tga\nC 255 255 255 0.5\n" + square(1, -3, -1) +
                "C 255 255 255 1\nT2 1 -1 1 -1 0 1 0 1\n" + square(5, 1, 3));
    m.lit = false;
    m.alphaBlend = true;
    auto opaqueColour = [&](uint8_t textured) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m.draw(false, false, textured);
        testsupport::Picture p = testsupport::readPicture(256, 256, false);
        const unsigned char* c = pixel(p, 2, 0);
        return std::vector<int>{c[0], c[1], c[2]};
    };
    // The model's own texture is loaded but not shown.
    EXPECT_EQ(opaqueColour(1), (std::vector<int>{255, 255, 255}));
    ASSERT_TRUE(m.addTexture(&green.textureName));
    EXPECT_EQ(opaqueColour(1), (std::vector<int>{0, 255, 0}));
    // Passing textured as 0 turns the override texture off as well.
    EXPECT_EQ(opaqueColour(0), (std::vector<int>{255, 255, 255}));
    // A sphere map on the see-through face leaves the opaque face its texture.
    m.reflectionTexture = &blue.textureName;
    EXPECT_EQ(opaqueColour(1), (std::vector<int>{0, 255, 0}));
    green.release();
    blue.release();
}

TEST_F(ModelDrawing, aDetachedPartStaysWhereItWasDrawn) {
    Model root, part;
    load(root, square(1, -1, 1), "root.obj");
    // CG puts the part's pivot at (0.5, 0, 0); the offset source supplies its place on the root.
    load(part, "CG 0.5 0 0\n" + square(1, 0, 1, 0, 0.5f), "part.obj");
    const Vector3 offset(0.5f, 0.25f, 0.0f);
    root.attach(part);
    part.setOffsetSource(&offset);
    root.setPosition(1, 0, 0);
    root.rotateYaw(30.0f);
    part.rotateRoll(20.0f);
    part.rotateSecond(15.0f);
    std::vector<feedback::Vertex> before = drawn(part);
    // The part keeps the world placement it was last drawn with, so the following draws match
    // "before".
    part.detach();
    EXPECT_FALSE(part.attached);
    std::vector<feedback::Vertex> after = drawn(part);
    // Moving and turning the root after detach must not move the part.
    root.rotateYaw(40.0f);
    root.setPosition(-2, 0, 0);
    std::vector<feedback::Vertex> later = drawn(part);
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(after.size(), 4u);
    ASSERT_EQ(later.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3);
        // Depth is compared more tightly because the orthographic view keeps z small.
        EXPECT_NEAR(after[i].z, before[i].z, 1e-5);
        EXPECT_NEAR(later[i].x, before[i].x, 1e-3);
        EXPECT_NEAR(later[i].y, before[i].y, 1e-3);
    }
}

TEST_F(ModelDrawing, aLitCubeShowsItsFacesInShadesOfItsColour) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 1.0, 0.5, 50.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat position[4] = {-0.4f, 0.6f, 1.0f, 0}, white[4] = {1, 1, 1, 1},
                  dim[4] = {0.15f, 0.15f, 0.15f, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, dim);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.35f, 0.55f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Model cube;
    load(cube, scenetest::cubeModel());
    cube.setPosition(0, 0, -6);
    cube.rotatePitch(30.0f);
    cube.rotateRoll(-35.0f);
    ASSERT_TRUE(cube.draw(false, false, 1));
    gl.saveScreenshot("model_lit_cube");

    testsupport::Picture p = testsupport::readPicture(256, 256, false);
    std::set<int> shades;
    int cubePixels = 0;
    for (int y = 0; y < 256; y += 4) {
        for (int x = 0; x < 256; x += 4) {
            const unsigned char* c = p.at(x, y);
            // The sky colour has blue above red (204 against 89), while the cube's colour has red
            // above blue.
            if (c[2] > c[0]) continue;  // sky
            ++cubePixels;
            EXPECT_GT(c[0], c[2]);  // the cube's own orange-brown
            // Red is bucketed in steps of 8, so slight noise within one face does not count as a
            // new shade.
            shades.insert(c[0] / 8);
        }
    }
    // Every fourth pixel is sampled, 64 x 64 = 4096 samples, and more than 300 of them must fall
    // on the cube.
    EXPECT_GT(cubePixels, 300);
    EXPECT_GE(shades.size(), 3u);  // three faces in view, each lit differently
}

}  // namespace
