/*
 * Tests RenderContext's setup and its fixed-function state helpers. These cover the defaults and
 * setSize with no current context, the driver strings and ranges, the projection from
 * setFieldOfView and setPerspective, numbered blend modes and blend factor indices, linear fog,
 * and light setup. Each test opens its own GL context and reads state back with glGet calls.
 * Out-of-range indices are expected to switch blending on, keep the existing factors and raise no
 * GL error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/render_context.h"
#include "support/gl_test_context.h"

namespace {

// Reads one integer of GL state; v stays 0 if the query writes nothing.
GLint integer(GLenum name) {
    GLint v = 0;
    glGetIntegerv(name, &v);
    return v;
}

TEST(RenderContextSetup, startsWithDefaultsAndNeedsNoContextToBeSafe) {
    // No context is current here: every GL string comes back null.
    RenderContext bare;
    EXPECT_EQ(bare.width, 800);
    EXPECT_EQ(bare.height, 600);
    EXPECT_EQ(bare.fovY, 45.0f);
    EXPECT_EQ(bare.nearPlane, 1.5f);
    EXPECT_EQ(bare.farPlane, 330000.0f);
    EXPECT_EQ(bare.maxTextureUnits, 0);
    EXPECT_EQ(bare.activeTexture, nullptr);
    // Without a context, setSize still stores the size, but the strings stay empty because
    // glGetString gives null.
    bare.setSize(640, 480);
    EXPECT_EQ(bare.width, 640);
    EXPECT_TRUE(bare.glVendor.empty());
    EXPECT_TRUE(bare.glExtensions.empty());

    testsupport::GlTestContext gl;
    ASSERT_TRUE(gl.ok());
    RenderContext rc;
    rc.setSize(1024, 768);
    EXPECT_EQ(rc.height, 768);
    // With a context, setSize copies the driver's renderer, version and extension strings and the
    // line width and point size ranges.
    EXPECT_EQ(rc.glRenderer, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    EXPECT_EQ(rc.glVersion, reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    EXPECT_NE(rc.glExtensions.find("GL_"), std::string::npos);
    EXPECT_GT(rc.lineWidthRange[1], 0.0f);
    EXPECT_GT(rc.pointSizeRange[1], 0.0f);
}

TEST(RenderContextSetup, perspectiveFollowsSizeAndFieldOfView) {
    testsupport::GlTestContext gl;
    ASSERT_TRUE(gl.ok());
    RenderContext rc;
    rc.setSize(800, 400);
    // The matrix mode is left on GL_TEXTURE to show that setFieldOfView switches back to modelview
    // whatever mode it found.
    glMatrixMode(GL_TEXTURE);
    rc.setFieldOfView(90.0f);
    EXPECT_EQ(integer(GL_MATRIX_MODE), GL_MODELVIEW);
    GLfloat p[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    // For a 90 degree field of view, p[5] = cot(45) = 1 and p[0] = p[5]/aspect = 1/(800/400) =
    // 0.5, while p[14] = -2nf/(f-n) with the default near 1.5 and far 330000.
    EXPECT_NEAR(p[5], 1.0f, 1e-6);  // cot(45 degrees)
    EXPECT_NEAR(p[0], 0.5f, 1e-6);  // divided by the aspect 2
    EXPECT_NEAR(p[14], -2.0 * 1.5 * 330000 / (330000 - 1.5), 1e-3);

    rc.setPerspective(2.0f, 100.0f);
    EXPECT_EQ(rc.nearPlane, 2.0f);
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    // p[10] = -(f+n)/(f-n) = -(100+2)/(100-2) = -102/98.
    EXPECT_NEAR(p[10], -102.0 / 98.0, 1e-6);

    // A window without height must still give a usable projection.
    rc.setSize(800, 0);
    // A height of zero would make the aspect divide by zero; only finite entries are required, not
    // particular values.
    rc.setPerspective(2.0f, 100.0f);
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    for (float v : p) EXPECT_TRUE(std::isfinite(v));
}

TEST(RenderContextSetup, blendModesFollowTheirTable) {
    testsupport::GlTestContext gl;
    ASSERT_TRUE(gl.ok());
    RenderContext rc;
    // Row n holds the source and destination factors that setBlendMode(n) must set.
    const GLenum modes[12][2] = {
        {GL_ONE, GL_ONE},
        {GL_ONE_MINUS_SRC_ALPHA, GL_ONE},
        {GL_ZERO, GL_ONE},
        {GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA},
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA},
        {GL_ZERO, GL_ONE_MINUS_DST_ALPHA},
        {GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_DST_ALPHA},
        {GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
        {GL_DST_COLOR, GL_ZERO},
    };
    for (int n = 0; n < 12; ++n) {
        glDisable(GL_BLEND);
        rc.setBlendMode(n);
        EXPECT_TRUE(glIsEnabled(GL_BLEND)) << n;
        EXPECT_EQ(integer(GL_BLEND_SRC), static_cast<GLint>(modes[n][0])) << n;
        EXPECT_EQ(integer(GL_BLEND_DST), static_cast<GLint>(modes[n][1])) << n;
    }
    // Modes 12, -1 and 1000 lie outside the table: blending is still switched on, but the factors
    // set just before must survive.
    for (int n : {12, -1, 1000}) {
        glDisable(GL_BLEND);
        glBlendFunc(GL_DST_ALPHA, GL_ONE);
        rc.setBlendMode(n);
        EXPECT_TRUE(glIsEnabled(GL_BLEND)) << n;
        EXPECT_EQ(integer(GL_BLEND_SRC), GL_DST_ALPHA) << n;
        EXPECT_EQ(integer(GL_BLEND_DST), GL_ONE) << n;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(RenderContextSetup, blendFactorIndicesMapToFactors) {
    testsupport::GlTestContext gl;
    ASSERT_TRUE(gl.ok());
    RenderContext rc;
    // The same index table serves both sides: setBlendFactors(i, 1) checks the source factor
    // against GL_ONE, and setBlendFactors(0, i) checks the destination factor.
    const GLenum factors[11] = {
        GL_ZERO,
        GL_ONE,
        GL_SRC_COLOR,
        GL_ONE_MINUS_SRC_COLOR,
        GL_SRC_ALPHA,
        GL_ONE_MINUS_SRC_ALPHA,
        GL_DST_ALPHA,
        GL_ONE_MINUS_DST_ALPHA,
        GL_DST_COLOR,
        GL_ONE_MINUS_DST_COLOR,
        GL_SRC_ALPHA_SATURATE,
    };
    for (int i = 0; i < 11; ++i) {
        glDisable(GL_BLEND);
        rc.setBlendFactors(i, 1);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(integer(GL_BLEND_SRC), static_cast<GLint>(factors[i])) << i;
        rc.setBlendFactors(0, i);
        EXPECT_EQ(integer(GL_BLEND_DST), static_cast<GLint>(factors[i])) << i;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // An index outside the table changes nothing but the blending switch.
    const int bad[][2] = {{11, 0}, {-1, 0}, {0, 11}, {4, -7}};
    for (const auto& b : bad) {
        glDisable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        rc.setBlendFactors(b[0], b[1]);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA) << b[0] << "," << b[1];
        EXPECT_EQ(integer(GL_BLEND_DST), GL_ONE) << b[0] << "," << b[1];
    }
}

// A white wall in linear blue fog, a quarter and three quarters of the way to the fog end.
TEST(RenderContextSetup, fogFadesLinearlyBetweenStartAndEnd) {
    // With the orthographic eye at z 0, walls at -25 and -75 lie 25 and 75 away; linear fog from 0
    // to 100 keeps 0.75 and 0.25 of white, so red is 255*0.75 = 191 and 255*0.25 = 64, while blue
    // stays 255 in blue fog.
    testsupport::GlTestContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    RenderContext rc;
    glMatrixMode(GL_PROJECTION);
    glOrtho(-1, 1, -1, 1, 0, 200);
    glMatrixMode(GL_MODELVIEW);
    rc.setFog(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 100.0f);
    auto centreAt = [&](float z) {
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, z);
        glVertex3f(1, -1, z);
        glVertex3f(1, 1, z);
        glVertex3f(-1, 1, z);
        glEnd();
        std::vector<unsigned char> px = gl.readPixels();
        size_t i = (32 * 64 + 32) * 3;
        return std::vector<int>{px[i], px[i + 1], px[i + 2]};
    };
    std::vector<int> near = centreAt(-25.0f);
    EXPECT_NEAR(near[0], 191, 2);
    EXPECT_EQ(near[2], 255);
    std::vector<int> far = centreAt(-75.0f);
    EXPECT_NEAR(far[0], 64, 2);
    EXPECT_EQ(far[2], 255);
    // fogOff must give pure white, and fogOn must switch GL_FOG back on.
    rc.fogOff();
    EXPECT_EQ(centreAt(-75.0f), (std::vector<int>{255, 255, 255}));
    rc.fogOn();
    EXPECT_TRUE(glIsEnabled(GL_FOG));
}

TEST(RenderContextSetup, setupLightGivesColourSpotAndAttenuation) {
    testsupport::GlTestContext gl;
    ASSERT_TRUE(gl.ok());
    RenderContext rc;
    // The -99 fill shows which components the query leaves unwritten: the spot direction has
    // three, so its fourth stays -99.
    auto light = [](GLenum l, GLenum what) {
        std::vector<float> v(4, -99.0f);
        glGetLightfv(l, what, v.data());
        return v;
    };
    // A positional spot light.
    rc.setupLight(2, 10, 20, 30, 1, 0.2f, 0.4f, 0.6f, true, 25.0f);
    // Light 2 gets position (10,20,30) with w = 1. The given colour is used for ambient and
    // diffuse with alpha 1, specular is white, the cutoff is 25, the exponent 0.5, the direction
    // is -z and all three attenuations are 0.0001.
    EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
    EXPECT_EQ(light(GL_LIGHT2, GL_POSITION), (std::vector<float>{10, 20, 30, 1}));
    EXPECT_EQ(light(GL_LIGHT2, GL_AMBIENT), (std::vector<float>{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(light(GL_LIGHT2, GL_DIFFUSE), (std::vector<float>{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(light(GL_LIGHT2, GL_SPECULAR), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(light(GL_LIGHT2, GL_SPOT_CUTOFF)[0], 25.0f);
    EXPECT_EQ(light(GL_LIGHT2, GL_SPOT_EXPONENT)[0], 0.5f);
    EXPECT_EQ(light(GL_LIGHT2, GL_SPOT_DIRECTION), (std::vector<float>{0, 0, -1, -99}));
    for (GLenum a : {GL_CONSTANT_ATTENUATION, GL_LINEAR_ATTENUATION, GL_QUADRATIC_ATTENUATION})
        EXPECT_EQ(light(GL_LIGHT2, a)[0], 0.0001f);

    // The same light made a plain directional one is no longer a spot.
    rc.setupLight(2, 0, 0, 1, 0, 1, 1, 1, false, 25.0f);
    // The non-spot call must reset the cutoff to 180, which turns the spot off.
    EXPECT_EQ(light(GL_LIGHT2, GL_SPOT_CUTOFF)[0], 180.0f);
    // A fresh directional light keeps the default attenuation.
    rc.setupLight(5, 0, 0, 1, 0, 1, 1, 1, false, 0.0f);
    // Light 5 never took the spot path, so its attenuation keeps the GL defaults of constant 1 and
    // linear 0.
    EXPECT_EQ(light(GL_LIGHT5, GL_CONSTANT_ATTENUATION)[0], 1.0f);
    EXPECT_EQ(light(GL_LIGHT5, GL_LINEAR_ATTENUATION)[0], 0.0f);

    // Indices 8 and -1 lie outside lights 0 to 7; these calls must leave no GL error.
    rc.setupLight(8, 0, 0, 1, 0, 1, 1, 1, false, 0.0f);
    rc.enableLight(-1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
