/*
 * Tests how RenderContext finds and drives multitexturing. hasExtensionToken must match only a
 * whole space-separated token. setupMultitexture must fill the unit count and the three entry
 * points when the extension is present, and clear them all when the stored extension string lacks
 * it. A detail-textured quad is drawn through beginDetailTexturing, texCoord0, texCoord1 and
 * endDetailTexturing, and its centre colour and the texture state left behind are then checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/render_context.h"
#include "support/gl_test_context.h"

namespace {

// The cases cover doubled and trailing spaces, a longer token that starts with the name and sits
// before the real one, a prefix or suffix mismatch, and empty and null lists.
TEST(ExtensionToken, matchesWholeTokensOnly) {
    struct Case {
        const char* list;
        bool found;
    };
    const Case cases[] = {
        {"GL_ARB_multitexture", true},
        {"GL_EXT_a GL_ARB_multitexture GL_EXT_b", true},
        {"GL_EXT_a  GL_ARB_multitexture ", true},
        {"GL_ARB_multitexture_foo GL_ARB_multitexture", true},
        {"GL_ARB_multitexture_foo", false},
        {"xGL_ARB_multitexture", false},
        {"GL_ARB_multitextur", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasExtensionToken(c.list, "GL_ARB_multitexture"), c.found)
            << (c.list != nullptr ? c.list : "(null)");
}

TEST(Multitexture, foundOnThisDriverAndRefusedWithoutTheExtension) {
    testsupport::GlTestContext gl;
    ASSERT_TRUE(gl.ok());
    RenderContext rc;  // looks before any setSize has stored the strings
    EXPECT_TRUE(rc.hasMultitexture());
    EXPECT_GE(rc.maxTextureUnits, 2);
    EXPECT_NE(rc.multiTexCoord2f, nullptr);
    EXPECT_NE(rc.activeTexture, nullptr);
    EXPECT_NE(rc.clientActiveTexture, nullptr);

    // Once glExtensions holds a string, the check goes by that string although the driver has the
    // extension; the "_foo" token alone must not count, and the refused setup must reset the unit
    // count to 0 and every entry point to null.
    rc.glExtensions = "GL_ARB_multitexture_foo GL_EXT_texture_env_combine";
    EXPECT_FALSE(rc.hasMultitexture());
    EXPECT_FALSE(rc.setupMultitexture());
    EXPECT_EQ(rc.maxTextureUnits, 0);
    EXPECT_EQ(rc.multiTexCoord2f, nullptr);
    EXPECT_EQ(rc.activeTexture, nullptr);
    EXPECT_EQ(rc.clientActiveTexture, nullptr);
}

// Builds a 2x1 RGB texture: the first three bytes are the left texel and the last three the right
// one.
GLuint twoTexelTexture(const unsigned char (&rgb)[6]) {
    return testsupport::makeTestTexture(2, 1, GL_RGB, rgb);
}

// The base's left texel is seen through unit 0, the detail's right texel
// through unit 1; swapped units or a lost scale give other colours.
TEST(Multitexture, detailTextureModulatesTheBaseWithItsScale) {
    testsupport::GlTestContext gl(32, 32);
    ASSERT_TRUE(gl.ok());
    RenderContext rc;
    ASSERT_TRUE(rc.setupMultitexture());
    const GLuint base = twoTexelTexture({200, 100, 50, 50, 100, 200});
    const GLuint detail = twoTexelTexture({128, 128, 128, 255, 255, 255});
    struct Case {
        float scale;
        float detailRepeat;  // a texture-matrix scale on the detail unit
        int rgb[3];
    };
    // The expected colours are the base's left texel times the white detail texel, times 1, 2 and
    // 4 and clamped to 255, e.g. green 100*2 = 200 for scale 2.5; with repeat 0.5 the detail
    // coordinate 0.75 becomes 0.375, the grey 128 texel, so red is about 200*128/255 = 100.
    const Case cases[] = {
        {0.99f, 1.0f, {200, 100, 50}},
        {2.5f, 1.0f, {255, 200, 100}},
        {7.0f, 1.0f, {255, 255, 200}},
        {0.99f, 0.5f, {100, 50, 25}},  // the detail coordinate lands on the grey texel
    };
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        rc.beginDetailTexturing(base, detail, c.scale);
        rc.setTextureScale(c.detailRepeat, 1.0f);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        // Setting the texture scale must leave the matrix mode back on modelview, or the quad
        // would not be drawn as the test expects.
        EXPECT_EQ(mode, GL_MODELVIEW);
        glBegin(GL_QUADS);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& v : corners) {
            rc.texCoord0(0.25f, 0.5f);
            rc.texCoord1(0.75f, 0.5f);
            glVertex2f(v[0], v[1]);
        }
        glEnd();
        rc.endDetailTexturing();
        std::vector<unsigned char> px = gl.readPixels();
        // This is the byte offset of the centre pixel (16,16) in a 32-wide RGB read: (16*32+16)*3
        // = 1584.
        const size_t i = (16 * 32 + 16) * 3;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(px[i + k], c.rgb[k], 2) << c.scale << " " << k;

        // After endDetailTexturing, unit 0 must be active and 2D texturing off on both units; unit
        // 1 can only be queried by making it active, so unit 0 is restored afterwards.
        GLint active = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
        EXPECT_EQ(active, GL_TEXTURE0_ARB);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        rc.activeTexture(GL_TEXTURE1_ARB);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        rc.activeTexture(GL_TEXTURE0_ARB);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
