/*
 * Checks Matrix4's multiply and rotate and the vector rotation helpers, first against hand-worked
 * results and then against OpenGL's own modelview stack. Each GL case loads a start matrix,
 * applies glRotatef or glMultMatrixf, reads the matrix back and compares it element by element
 * with what the library computes from the same start. For those cases to pass, both must agree on
 * the element order and on which side a new transform is multiplied. The GL cases need a live
 * context, which the fixture opens before each of them.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "math/matrix4.h"
#include "support/gl_test_context.h"

namespace {

// A matrix with no symmetry, so a transposed or reversed product shows.
Matrix4 sample(float base) {
    Matrix4 m;
    // Element i is base + 0.25i - 0.03i², so sample(1) begins 1, 1.22, 1.38; with two different
    // bases, a product taken in the wrong order or transposed gives other numbers.
    for (int i = 0; i < 16; ++i) m.m[i] = base + 0.25f * i - 0.03f * i * i;
    return m;
}

void expectMatrix(const Matrix4& actual, const float* expected, float tolerance) {
    // The streamed index names the failing element; the aliasing test passes a tolerance of 0, so
    // only an exact match counts there.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected[i], tolerance) << "element " << i;
}

// The arguments of one glRotatef call: an angle in degrees and an axis that need not have unit
// length.
struct Rotation {
    float angle;
    float ax, ay, az;
};

// Axis-aligned and oblique axes, unit and not, positive and negative angles.
const Rotation kRotations[] = {
    {90.0f, 0.0f, 0.0f, 1.0f},     {-90.0f, 1.0f, 0.0f, 0.0f},  {30.0f, 0.0f, 1.0f, 0.0f},
    {45.0f, 0.0f, 0.0f, -3.0f},    {-135.5f, 1.0f, 1.0f, 1.0f}, {12.25f, 2.0f, -5.0f, 0.5f},
    {720.0f, 0.3f, 0.4f, 0.5f},    {-1000.0f, -7.0f, 0.0f, 2.0f}, {0.0f, 1.0f, 2.0f, 3.0f},
    {180.0f, 0.0f, 1e-3f, 0.0f},   {33.0f, 0.0f, 0.0f, 0.0f},
};

// What the GL's modelview stack makes of `load`, then glRotatef.
void glRotation(const Matrix4& load, const Rotation& r, float* out) {
    glMatrixMode(GL_MODELVIEW);
    // glRotatef multiplies the loaded matrix on the right, so the matrix read back is load times
    // the rotation, and rotate must build that same product.
    glLoadMatrixf(load.m);
    glRotatef(r.angle, r.ax, r.ay, r.az);
    glGetFloatv(GL_MODELVIEW_MATRIX, out);
}

class MatrixAgainstGl : public testing::Test {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so no GL call is made
    // without a context.
    void SetUp() override { ASSERT_TRUE(gl.ok()); }
    // Only matrix state is read back and nothing is drawn, so a 16 x 16 context is enough.
    testsupport::GlTestContext gl{16, 16};
};

}  // namespace

TEST(Matrix4, multiplyMayWriteOverAnOperand) {
    const Matrix4 a = sample(1.0f);
    const Matrix4 b = sample(-2.0f);
    Matrix4 expected;
    // Computed into a separate object, this is the reference that every aliased call must match
    // exactly.
    multiply(a, b, expected);

    Matrix4 intoA = a;
    // The output is the same object as the first operand; a multiply that overwrote elements of an
    // operand before it had read all of them would show up here.
    multiply(intoA, b, intoA);
    expectMatrix(intoA, expected.m, 0.0f);
    Matrix4 intoB = b;
    multiply(a, intoB, intoB);
    expectMatrix(intoB, expected.m, 0.0f);
    Matrix4 squared = a;
    // Both operands and the output are one object.
    multiply(squared, squared, squared);
    Matrix4 squaredFresh;
    multiply(a, a, squaredFresh);
    expectMatrix(squared, squaredFresh.m, 0.0f);
}

TEST(Matrix4, rotationHelpersFollowTheRightHandRule) {
    struct Case {
        Vector3 result;
        Vector3 expected;
    };
    const Vector3 x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    // Right-hand rule: 90 degrees about z takes x to y and y to -x, and 90 degrees about x takes y
    // to z, while -90 takes z back to y. The (0, 2, 0) axis is not unit length, 120 degrees about
    // (1, 1, 1) moves x to y, and a zero axis must leave the vector as it was.
    const Case cases[] = {
        {rotateVectorAboutZ(x, 90.0f), y},
        {rotateVectorAboutZ(y, 90.0f), Vector3(-1.0f, 0.0f, 0.0f)},
        {rotateVectorAboutX(y, 90.0f), z},
        {rotateVectorAboutX(z, -90.0f), y},
        {rotateVector(z, 90.0f, 0.0f, 2.0f, 0.0f), x},
        {rotateVector(x, 120.0f, 1.0f, 1.0f, 1.0f), y},
        {rotateVector(Vector3(1.0f, 2.0f, 3.0f), 90.0f, 0.0f, 0.0f, 0.0f), Vector3(1.0f, 2.0f, 3.0f)},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        EXPECT_NEAR(cases[i].result.x, cases[i].expected.x, 1e-6f);
        EXPECT_NEAR(cases[i].result.y, cases[i].expected.y, 1e-6f);
        EXPECT_NEAR(cases[i].result.z, cases[i].expected.z, 1e-6f);
    }
}

TEST_F(MatrixAgainstGl, rotateMatchesGlRotatef) {
    Matrix4 start;
    identity(start);
    // The identity and sample(0.5); the trace prints from.m[0], which is 1 or 0.5, to show which
    // start failed.
    const Matrix4 starts[] = {start, sample(0.5f)};
    for (const Matrix4& from : starts) {
        for (const Rotation& r : kRotations) {
            SCOPED_TRACE(testing::Message() << r.angle << " deg about (" << r.ax << ", " << r.ay
                                            << ", " << r.az << ") from " << from.m[0]);
            float expected[16];
            glRotation(from, r, expected);
            Matrix4 m = from;
            rotate(m, r.angle, r.ax, r.ay, r.az);
            expectMatrix(m, expected, 5e-5f);
        }
    }
}

TEST_F(MatrixAgainstGl, multiplyMatchesGlMultMatrixf) {
    // The first two rows hold one pair in both orders, so a product computed as b times a instead
    // of a times b fails.
    const Matrix4 pairs[][2] = {
        {sample(1.0f), sample(-2.0f)},
        {sample(-2.0f), sample(1.0f)},
        {sample(0.0f), sample(3.5f)},
    };
    for (const auto& pair : pairs) {
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(pair[0].m);
        // glMultMatrixf also multiplies on the right, so expected is pair[0] times pair[1] in GL's
        // column-major layout.
        glMultMatrixf(pair[1].m);
        float expected[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, expected);
        Matrix4 product;
        multiply(pair[0], pair[1], product);
        expectMatrix(product, expected, 1e-4f);
    }
}

TEST_F(MatrixAgainstGl, rotateVectorMatchesGlRotatef) {
    const Vector3 p(3.0f, -1.5f, 2.0f);
    Matrix4 start;
    identity(start);
    for (const Rotation& r : kRotations) {
        SCOPED_TRACE(testing::Message() << r.angle << " deg about (" << r.ax << ", " << r.ay
                                        << ", " << r.az << ")");
        Matrix4 byGl;
        glRotation(start, r, byGl.m);
        // GL's rotation applied to p as a point gives the reference vector; a matrix built from
        // the identity by glRotatef alone keeps w at 1, so transformPoint does not divide.
        const Vector3 expected = transformPoint(byGl, p);
        const Vector3 got = rotateVector(p, r.angle, r.ax, r.ay, r.az);
        EXPECT_NEAR(got.x, expected.x, 1e-5f);
        EXPECT_NEAR(got.y, expected.y, 1e-5f);
        EXPECT_NEAR(got.z, expected.z, 1e-5f);

        Matrix4 aboutX, aboutZ;
        // The same angle about the unit x and z axes, the only axes that the single-axis helpers
        // take.
        glRotation(start, {r.angle, 1.0f, 0.0f, 0.0f}, aboutX.m);
        glRotation(start, {r.angle, 0.0f, 0.0f, 1.0f}, aboutZ.m);
        const Vector3 gotX = rotateVectorAboutX(p, r.angle);
        const Vector3 gotZ = rotateVectorAboutZ(p, r.angle);
        const Vector3 wantX = transformPoint(aboutX, p);
        const Vector3 wantZ = transformPoint(aboutZ, p);
        EXPECT_NEAR(gotX.x, wantX.x, 1e-5f);
        EXPECT_NEAR(gotX.y, wantX.y, 1e-5f);
        EXPECT_NEAR(gotX.z, wantX.z, 1e-5f);
        EXPECT_NEAR(gotZ.x, wantZ.x, 1e-5f);
        EXPECT_NEAR(gotZ.y, wantZ.y, 1e-5f);
        EXPECT_NEAR(gotZ.z, wantZ.z, 1e-5f);
    }
}
