// The flight camera on a real GL context with the headless platform's
// driven clock, keys and pointer: the view each mode leaves on the
// modelview matrix, read back and compared with eye, target and up worked
// out by hand.
#include "scene/camera.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "scene/model.h"
#include "shell/aircraft_loading.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"
#include "world/terrain_fixture.h"

namespace {

namespace vk = platform::vk;
// Each keypad digit is taken as Numpad0 plus that digit, so these codes rely on the keypad codes
// being consecutive; F2 is likewise taken as F1 plus one.
constexpr int kKeypad1 = vk::Numpad0 + 1;
constexpr int kKeypad2 = vk::Numpad0 + 2;
constexpr int kKeypad4 = vk::Numpad0 + 4;
constexpr int kKeypad6 = vk::Numpad0 + 6;
constexpr int kKeypad7 = vk::Numpad0 + 7;
constexpr int kKeypad8 = vk::Numpad0 + 8;
constexpr int kF2 = vk::F1 + 1;

// This is pi over 180. sinDeg and cosDeg let the expected geometry below be written in degrees,
// the unit the camera's angles use.
constexpr double kRadiansPerDegree = 0.017453292519943295;
double sinDeg(double a) { return std::sin(a * kRadiansPerDegree); }
double cosDeg(double a) { return std::cos(a * kRadiansPerDegree); }

// The vector is taken by value and the copy is normalized, so expected directions can be built
// inline from differences of points.
Vector3 unitOf(Vector3 v) {
    normalize(v);
    return v;
}

// Four decimals show errors well below the millimetre-scale tolerances in failure messages.
// snprintf cuts the text short rather than writing past the 96-byte buffer.
std::string text(const Vector3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.4f, %.4f, %.4f)", v.x, v.y, v.z);
    return buffer;
}

// What gluLookAt left on the modelview matrix: its rows are side, up and
// minus forward, and its translation is minus those rows times the eye.
struct View {
    Vector3 eye;
    // This is the unit direction from the eye towards the target: the matrix's third row with its
    // sign flipped.
    Vector3 forward;
    Vector3 up;
};

// OpenGL stores the matrix column by column, so m[0], m[4], m[8] is its first row. The translation
// is t = -R eye, so the eye is minus the rows weighted by t's parts and summed. For example, an
// eye at (0, 0, 5) looking down -z has back (0, 0, 1) and t.z = -5, which gives (0, 0, 5) again.
View readView() {
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const Vector3 s(m[0], m[4], m[8]);
    const Vector3 u(m[1], m[5], m[9]);
    const Vector3 back(m[2], m[6], m[10]);
    const Vector3 t(m[12], m[13], m[14]);
    const Vector3 eye = scale(add(add(scale(s, t.x), scale(u, t.y)), scale(back, t.z)), -1.0);
    return View{eye, scale(back, -1.0), u};
}

// The modelview matrix holds the view from eye towards target with up
// (squared to the view direction, as gluLookAt does).
void expectView(const Vector3& eye, const Vector3& target, const Vector3& up,
                const std::string& what, double eyeTolerance = 0.002) {
    const View v = readView();
    // Only the direction to the target is compared, so the target's distance from the eye never
    // matters.
    const Vector3 forward = unitOf(subtract(target, eye));
    // This takes the part of up that lies along forward out of up and renormalizes. With forward
    // (0, cos 30, sin 30) and up (0, 0, 1), the result is (0, -sin 30, cos 30).
    const Vector3 squaredUp = unitOf(subtract(up, scale(forward, dot(up, forward))));
    // The eye tolerance can be widened by the caller because eyes thousands of metres from the
    // origin lose float precision. The direction checks keep a fixed 0.0005.
    EXPECT_LT(length(subtract(v.eye, eye)), eyeTolerance)
        << what << ": eye " << text(v.eye) << ", expected " << text(eye);
    EXPECT_LT(length(subtract(v.forward, forward)), 0.0005)
        << what << ": forward " << text(v.forward) << ", expected " << text(forward);
    EXPECT_LT(length(subtract(v.up, squaredUp)), 0.0005)
        << what << ": up " << text(v.up) << ", expected " << text(squaredUp);
}

void expectNear(const Vector3& actual, const Vector3& expected, double tolerance,
                const std::string& what) {
    EXPECT_LT(length(subtract(actual, expected)), tolerance)
        << what << ": " << text(actual) << ", expected " << text(expected);
}

// A bare model whose pivot 2 is the fighter's eye point, its world copies
// refreshed.
struct BareAircraft {
    Model model;
    // pivotCount 3 keeps index 2 in range. Only pivot 2 is given a value. The model is left
    // unrotated, the level, north-facing pose the expected views for it assume.
    explicit BareAircraft(const Vector3& position) {
        model.pivotCount = 3;
        model.pivots[2] = Vector3(0.0f, 4.5f, 1.3f);
        model.resetMatrices();
        model.setPosition(position.x, position.y, position.z);
    }
};

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test needs the context, so a failed one stops here before any GL call.
        ASSERT_TRUE(gl.ok());
        // A known clock at start-up means each camera made here measures its first frame from
        // 50000 ms. The frame-time cases set their own start.
        platform::headless::setClock(50000);
        camera = std::make_unique<Camera>();
        // This matches the 320 by 240 context, so the pointer centre is (160, 120), the spot
        // cursorAtCentre sets and the orbit cases check for.
        camera->screenWidth = 320;
        camera->screenHeight = 240;
    }

    void key(int virtualKey, bool down) {
        // The virtual key code goes in the message's first parameter and 0 in the second.
        platform::headless::inject(platform::Message{
            gl.window(), down ? platform::MsgKeyDown : platform::MsgKeyUp,
            static_cast<uintptr_t>(virtualKey), 0});
        // The queue is peeked until it is empty, so the injected key message is not left pending
        // into the next frame.
        platform::Message m;
        while (platform::peekMessage(m)) {
        }
    }

    // One flight frame of ms milliseconds, the view set on a fresh matrix.
    void frame(uint32_t ms) {
        // The clock moves first, so update measures exactly ms as this frame's time.
        platform::headless::advanceClock(ms);
        glMatrixMode(GL_MODELVIEW);
        // Starting from identity leaves only the camera's view on the modelview matrix, which is
        // the form readView decodes.
        glLoadIdentity();
        camera->update();
    }

    void cursor(int x, int y) { platform::headless::setCursor(gl.window(), x, y); }
    void cursorAtCentre() { cursor(160, 120); }

    // Brace-initialized to the same 320 by 240 as the camera's screen size.
    testsupport::GlTestContext gl{320, 240};
    std::unique_ptr<Camera> camera;
};

// ---- frame time -------------------------------------------------------------

TEST_F(CameraTest, FrameTimeIsTheExactMillisecondsSinceTheLastFrame) {
    struct Case {
        const char* name;
        uint32_t startMs;  // the clock when the camera is made
        std::vector<uint32_t> stepsMs;
        std::vector<float> expected;  // s
    };
    // In the wrap case, 4294967290 + 16 wraps to 10, and 10 - 4294967290 in unsigned 32-bit
    // arithmetic is 16, so the frame time is still 0.016 s. The month case checks that exact 1 ms
    // steps survive large clock values. The zero case expects exactly 0.
    const Case cases[] = {
        {"first frame long after start-up", 7000000u, {16, 17}, {0.016f, 0.017f}},
        {"the clock wrapping at 2^32 ms", 4294967290u, {16, 3}, {0.016f, 0.003f}},
        {"a month of uptime, 1 ms frames", 2600000000u, {1, 1, 2}, {0.001f, 0.001f, 0.002f}},
        {"a frame of no time", 1000u, {0, 40}, {0.0f, 0.04f}},
    };
    for (const Case& c : cases) {
        platform::headless::setClock(c.startMs);
        // A fresh camera is made after setClock in each case, so its first frame is measured from
        // c.startMs.
        Camera cam;
        for (size_t i = 0; i < c.stepsMs.size(); ++i) {
            platform::headless::advanceClock(c.stepsMs[i]);
            cam.update();
            // Exact float equality: the frame time must be the milliseconds over 1000 rounded to
            // float, for example 17 ms giving 0.017f, and not merely close to it.
            EXPECT_EQ(cam.frameTime, c.expected[i]) << c.name << ", frame " << i;
        }
    }
}

TEST_F(CameraTest, FramesPerSecondCountsTheFramesOfEachWholeSecond) {
    // 99 frames of 10 ms reach only 990 ms, short of a whole second, so no count has been
    // published yet.
    for (int i = 1; i < 100; ++i) {
        frame(10);
        ASSERT_EQ(camera->framesPerSecond, 0) << "frame " << i;
    }
    frame(10);  // one second of 10 ms frames
    EXPECT_EQ(camera->framesPerSecond, 100);
    // 39 frames of 25 ms add 975 ms, so the count of 100 from the first second holds until the
    // 40th frame completes the next second.
    for (int i = 1; i < 40; ++i) frame(25);
    EXPECT_EQ(camera->framesPerSecond, 100);
    frame(25);  // the next second, of 25 ms frames
    EXPECT_EQ(camera->framesPerSecond, 40);
}

// ---- riding and cockpit views on the real fighter ---------------------------

class FighterCameraTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        // loadAircraft fills fighterParts. The fuselage check stops the test before any code
        // dereferences a missing part.
        loadAircraft();
        ASSERT_NE(fighterParts[Fuselage], nullptr);
    }
    // Unloading after each test means the next SetUp loads the fighter afresh.
    void TearDown() override { unloadAircraft(); }
    // As a member, it is constructed before SetUp runs and lasts through TearDown.
    testsupport::TempWorkingDir dir;
};

TEST_F(FighterCameraTest, RidingAndCockpitViewsSitAtThePilotsEyes) {
    struct Case {
        const char* name;
        float yaw, pitch;      // degrees, rotateYaw then rotatePitch on the root
        Vector3 eyeFromCg;     // m
        Vector3 forward, up;
    };
    const double c30 = cosDeg(30.0), s30 = sinDeg(30.0);
    const Case cases[] = {
        {"level, nose north", 0.0f, 0.0f, {0.0f, 4.5f, 1.3f}, {0, 1, 0}, {0, 0, 1}},
        // heading 90: the nose east, the eye 4.5 m east of the centre of gravity
        {"level, nose east", -90.0f, 0.0f, {4.5f, 0.0f, 1.3f}, {1, 0, 0}, {0, 0, 1}},
        // nose 30 degrees up: (0, 4.5, 1.3) turned 30 degrees about x
        {"climbing at 30 degrees", 0.0f, 30.0f,
         {0.0f, float(4.5 * c30 - 1.3 * s30), float(4.5 * s30 + 1.3 * c30)},
         {0.0f, float(c30), float(s30)}, {0.0f, float(-s30), float(c30)}},
    };
    Model& fuselage = *fighterParts[Fuselage];
    const Vector3 position(1200.0f, -3400.0f, 800.0f);
    for (const Case& c : cases) {
        // Matrices are reset in each case so this case's yaw and pitch do not add to the previous
        // case's.
        fuselage.resetMatrices();
        fuselage.rotateYaw(c.yaw);
        fuselage.rotatePitch(c.pitch);
        fuselage.setPosition(position.x, position.y, position.z);
        // Pivot 0's world copy at zero puts the centre of gravity at the model's position, so
        // eyeFromCg can simply be added to position.
        expectNear(fuselage.worldPivots[0], Vector3(), 1e-4, "the centre of gravity");
        const Vector3 eye = add(position, c.eyeFromCg);

        // attach leaves mode 0, the riding view. Attaching null fails, as the check at the end
        // shows.
        ASSERT_TRUE(camera->attach(&fuselage, 320, 240));
        EXPECT_EQ(camera->mode, 0);
        frame(20);
        // The riding eye looks along the fighter's sight line, 10 degrees
        // below the nose: forward and up turned 10 degrees nose-down.
        const double c10 = cosDeg(10.0), s10 = sinDeg(10.0);
        // Level and heading north, forward is (0, 1, 0) and up is (0, 0, 1). This gives a sight of
        // (0, 0.985, -0.174) and a sightUp of (0, 0.174, 0.985).
        const Vector3 sight = add(scale(c.forward, c10), scale(c.up, -s10));
        const Vector3 sightUp = add(scale(c.up, c10), scale(c.forward, s10));
        expectView(eye, add(eye, scale(sight, 1000.0)), sightUp,
                   std::string(c.name) + ", riding view");
        const Vector3 target = add(eye, scale(c.forward, 1000.0));

        // ride with 5 switches to the cockpit view. It has the same eye but looks straight along
        // the nose.
        camera->ride(&fuselage, 5);
        EXPECT_EQ(camera->mode, 5);
        frame(20);
        expectView(eye, target, c.up, std::string(c.name) + ", cockpit view");
    }
    EXPECT_FALSE(camera->attach(nullptr, 320, 240));
}

// The orbit view drawn: the fighter in the middle of the picture, the same
// whether it is drawn at its place or about the origin with the view applied
// again, as the frame's second pass does.
TEST_F(FighterCameraTest, OrbitPictureHasTheFighterInTheMiddle) {
    Model& fuselage = *fighterParts[Fuselage];
    fuselage.resetMatrices();
    fuselage.setPosition(1200.0f, -3400.0f, 800.0f);
    // The projection has a 45 degree vertical field at the window's aspect, with a 2 m near plane
    // and a 5000 m far plane. The pixel arithmetic further down relies on this.
    glViewport(0, 0, 320, 240);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 320.0 / 240.0, 2.0, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    const GLfloat sky[4] = {0.35f, 0.35f, 0.4f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sky);
    // This switches every fighter part and the first pilot's parts between being drawn at their
    // place and being drawn about the origin.
    auto setPlacedOutside = [](bool outside) {
        for (Model* p : fighterParts) p->externallyPlaced = outside;
        for (Model* p : pilotParts[0]) p->externallyPlaced = outside;
    };
    auto drawFighter = [] {
        const GLfloat sun[4] = {-0.4f, 0.5f, 0.8f, 0.0f};
        // The direction (w is 0) is set after the view is on the matrix, so the sun stays fixed in
        // the world for both passes.
        glLightfv(GL_LIGHT0, GL_POSITION, sun);
        for (Model* p : fighterParts) p->draw(true, false, 1);
        for (Model* p : pilotParts[0]) p->draw(true, false, 1);
    };

    // A quarter turn round to the west: the fighter seen from its left side,
    // its nose to the left of the picture.
    ASSERT_TRUE(camera->follow(&fuselage));
    // At 0.2 degrees per pixel, the rate the orbit cases show, 450 pixels left turn the orbit 90
    // degrees. That moves the eye from north of the fighter to 30 m west of it, to x 1170.
    cursor(160 - 450, 120);  // 0.9 x 100 = 90 degrees
    glClearColor(0.45f, 0.6f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frame(20);
    expectView(Vector3(1170.0f, -3400.0f, 800.0f), fuselage.position, Vector3(0, 0, 1),
               "west of the fighter");
    drawFighter();
    // The placed picture is read before the buffers are cleared for the second pass.
    const testsupport::Picture placed = testsupport::readPicture(320, 240, false);
    testsupport::saveScreenshot(placed, "camera_orbit_side");

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The second pass starts from identity and calls applyView without update, so no clock, key or
    // pointer is read again.
    glLoadIdentity();
    setPlacedOutside(true);
    camera->applyView();
    drawFighter();
    // The parts are placed normally again before the picture is read, so nothing after this pass
    // sees them marked as placed outside.
    setPlacedOutside(false);
    const testsupport::Picture aboutOrigin = testsupport::readPicture(320, 240, false);
    testsupport::saveScreenshot(aboutOrigin, "camera_orbit_side_about_origin");

    // left and top start past the last pixel and right and bottom before the first, so the first
    // covered pixel sets all four.
    int covered = 0, left = 320, right = -1, top = 240, bottom = -1, differing = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const unsigned char* c = placed.at(x, y);
            const unsigned char* o = aboutOrigin.at(x, y);
            // A pixel counts as differing when its colour channels differ between the two passes
            // by more than 30 in total.
            if (std::abs(c[0] - o[0]) + std::abs(c[1] - o[1]) + std::abs(c[2] - o[2]) > 30)
                ++differing;
            // 115, 153 and 204 are the clear colour (0.45, 0.6, 0.8) times 255, rounded. Pixels
            // within 30 of it are sky and are not counted as covered.
            if (std::abs(c[0] - 115) + std::abs(c[1] - 153) + std::abs(c[2] - 204) <= 30) continue;
            ++covered;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    SCOPED_TRACE(testing::Message() << covered << " pixels in (" << left << ", " << top << ")-("
                                    << right << ", " << bottom << ")");
    // At 30 m the picture is 33 m wide: a fighter of about 17 m fills half
    // of it, a thin shape from the side.
    EXPECT_GT(covered, 0.02 * 320 * 240);
    EXPECT_LT(covered, 0.45 * 320 * 240);
    // The nose tip, 8.63 m ahead of the centre of gravity, at 289.7 pixels
    // per unit of distance (120 / tan 22.5 degrees) from 30 m.
    EXPECT_NEAR(left, 160.0 - 8.63 * 289.7 / 30.0, 3.0);
    EXPECT_NEAR((left + right) / 2.0, 160.0, 30.0);
    EXPECT_NEAR((top + bottom) / 2.0, 120.0, 30.0);
    EXPECT_GT(right - left, 100);
    EXPECT_LT(right - left, 300);
    EXPECT_LT(bottom - top, (right - left) / 2);  // a side view is long and low
    // Under 1 percent of the picture, 768 pixels, may differ between the two passes.
    EXPECT_LT(differing, 320 * 240 / 100);
}

// ---- orbit -------------------------------------------------------------------

TEST_F(CameraTest, OrbitTurnsAndReachesByKeysHatAndMouse) {
    struct Case {
        const char* name;
        int key;     // held for the frame, or 0
        int32_t hat;
        int cursorX, cursorY;
        uint32_t frameMs;
        Vector3 offset;  // eye from the model, m
    };
    // The turn rate is 95 degrees a second, so a 0.5 s frame turns 47.5 degrees.
    const double a = 95.0 * 0.5;  // degrees in a 0.5 s frame
    // Hat values 4, 2 and 3 act as keypad 4, 6 and 2. Keypad 1 for 2 s moves the eye from 30 m to
    // 120 m, 45 m/s. In the window-edge case the pointer is 190 pixels from the centre, and 190 x
    // 0.2 is 38 degrees, so an offset past the window's edge is not cut.
    const Case cases[] = {
        {"nothing held", 0, 0, 160, 120, 500, {0.0f, 30.0f, 0.0f}},
        {"keypad 4: round to the west", kKeypad4, 0, 160, 120, 500,
         {float(-30 * sinDeg(a)), float(30 * cosDeg(a)), 0.0f}},
        {"hat left as keypad 4", 0, 4, 160, 120, 500,
         {float(-30 * sinDeg(a)), float(30 * cosDeg(a)), 0.0f}},
        {"keypad 6: round to the east", kKeypad6, 0, 160, 120, 500,
         {float(30 * sinDeg(a)), float(30 * cosDeg(a)), 0.0f}},
        {"hat right as keypad 6", 0, 2, 160, 120, 500,
         {float(30 * sinDeg(a)), float(30 * cosDeg(a)), 0.0f}},
        {"keypad 8: below", kKeypad8, 0, 160, 120, 500,
         {0.0f, float(30 * cosDeg(a)), float(-30 * sinDeg(a))}},
        {"keypad 2: above", kKeypad2, 0, 160, 120, 500,
         {0.0f, float(30 * cosDeg(a)), float(30 * sinDeg(a))}},
        {"hat down as keypad 2", 0, 3, 160, 120, 500,
         {0.0f, float(30 * cosDeg(a)), float(30 * sinDeg(a))}},
        {"keypad 1 for 2 s: 90 m farther", kKeypad1, 0, 160, 120, 2000, {0.0f, 120.0f, 0.0f}},
        // 50 pixels right: 0.1 x 100 = 10 degrees the other way round
        {"pointer 50 right", 0, 0, 210, 120, 20,
         {float(30 * sinDeg(10)), float(30 * cosDeg(10)), 0.0f}},
        {"pointer 50 up", 0, 0, 160, 70, 20,
         {0.0f, float(30 * cosDeg(10)), float(30 * sinDeg(10))}},
        {"pointer 30 left of a window's edge", 0, 0, -30, 120, 20,
         {float(-30 * sinDeg(38)), float(30 * cosDeg(38)), 0.0f}},
    };
    BareAircraft target(Vector3(100.0f, 200.0f, 300.0f));
    for (const Case& c : cases) {
        int32_t hat = c.hat;
        // A fresh camera in each case starts from the default orbit, 30 m north of the model and
        // level.
        camera = std::make_unique<Camera>();
        camera->screenWidth = 320;
        camera->screenHeight = 240;
        // The camera reads the hat through this pointer, so the local must stay alive through the
        // frame.
        camera->hat = &hat;
        ASSERT_TRUE(camera->follow(&target.model));
        EXPECT_EQ(camera->mode, 2);
        // The pointer is placed before the frame. The frame reads its offset from the centre and
        // must put it back, as checked below.
        cursor(c.cursorX, c.cursorY);
        if (c.key != 0) key(c.key, true);
        frame(c.frameMs);
        if (c.key != 0) key(c.key, false);
        const Vector3 eye = add(target.model.position, c.offset);
        expectView(eye, target.model.position, Vector3(0, 0, 1), c.name);
        int x = -1, y = -1;
        EXPECT_EQ(platform::cursorPosition(x, y), gl.window());
        EXPECT_EQ(x, 160) << c.name << ": the pointer goes back to the centre";
        EXPECT_EQ(y, 120) << c.name;
    }
}

TEST_F(CameraTest, OrbitDistanceStaysBetweenItsLimits) {
    struct Case {
        int key;
        float expected;  // m
    };
    // Keypad 7 brings the eye closer and keypad 1 takes it farther; the expected limits are 0.4 m
    // and 2000 m.
    const Case cases[] = {{kKeypad7, 0.4f}, {kKeypad1, 2000.0f}};
    BareAircraft target(Vector3(0.0f, 0.0f, 500.0f));
    for (const Case& c : cases) {
        // orbitDistance carries over on the same camera, so each case starts again from 30 m.
        camera->orbitDistance = 30.0f;
        camera->follow(&target.model);
        key(c.key, true);
        // 100 s at 45 m/s is 4500 m, far more than either limit is from 30 m.
        for (int i = 0; i < 100; ++i) frame(1000);  // 4500 m of reach either way
        key(c.key, false);
        // Exact equality: the distance must stop exactly at the limit, not past it.
        EXPECT_EQ(camera->orbitDistance, c.expected);
        expectView(Vector3(0.0f, c.expected, 500.0f), target.model.position, Vector3(0, 0, 1),
                   "held keypad " + std::to_string(c.key - vk::Numpad0));
    }
}

TEST_F(CameraTest, OrbitCentreFollowsHowTheModelIsPlaced) {
    BareAircraft root(Vector3(100.0f, 200.0f, 300.0f));
    Model part;
    const Vector3 partOffset(5.0f, -2.0f, 1.0f);
    // partOffset is a local that lives as long as part does in this test.
    part.setOffsetSource(&partOffset);
    ASSERT_TRUE(root.model.attach(part));
    // The root is placed again after the part is attached.
    root.model.setPosition(100.0f, 200.0f, 300.0f);

    struct Case {
        const char* name;
        const Model* target;
        bool externallyPlaced;
        Vector3 centre;
    };
    // Placed normally, the centre is the world position: the root at (100, 200, 300), and the part
    // at that plus its (5, -2, 1) offset. Drawn about the origin, the root centre is the origin
    // and the part centre is its offset alone.
    const Case cases[] = {
        {"a root", &root.model, false, {100.0f, 200.0f, 300.0f}},
        {"a root drawn about the origin", &root.model, true, {0.0f, 0.0f, 0.0f}},
        {"an attached part", &part, false, {105.0f, 198.0f, 301.0f}},
        {"an attached part drawn about the origin", &part, true, {5.0f, -2.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        root.model.externallyPlaced = c.externallyPlaced;
        part.externallyPlaced = c.externallyPlaced;
        ASSERT_TRUE(camera->follow(c.target));
        frame(20);
        expectView(add(c.centre, Vector3(0.0f, 30.0f, 0.0f)), c.centre, Vector3(0, 0, 1), c.name);
    }

    // A new model starts from the default spot; the same model keeps its turn.
    root.model.externallyPlaced = false;
    ASSERT_TRUE(camera->follow(&root.model));
    key(kKeypad4, true);
    // This turns 47.5 degrees round the root. Switching to the part must drop that turn.
    frame(500);
    key(kKeypad4, false);
    part.externallyPlaced = false;
    ASSERT_TRUE(camera->follow(&part));
    frame(20);
    // The eye is at the default spot, 30 m north of the part: 198 + 30 = 228.
    expectView(Vector3(105.0f, 228.0f, 301.0f), Vector3(105.0f, 198.0f, 301.0f),
               Vector3(0, 0, 1), "after a change of model");
    key(kKeypad4, true);
    frame(500);
    key(kKeypad4, false);
    ASSERT_TRUE(camera->follow(&part));
    frame(20);
    // Following the part again keeps its own 47.5 degree turn, putting the eye at about (82.9,
    // 218.3, 301).
    const double a = 47.5;
    expectView(Vector3(float(105 - 30 * sinDeg(a)), float(198 + 30 * cosDeg(a)), 301.0f),
               Vector3(105.0f, 198.0f, 301.0f), Vector3(0, 0, 1), "following the same model");

    // Null is refused, and the previous orbit target is kept.
    EXPECT_FALSE(camera->follow(nullptr));
    EXPECT_EQ(camera->orbitTarget, &part);
}

TEST_F(CameraTest, ApplyingTheViewAgainNeitherMeasuresNorReads) {
    BareAircraft target(Vector3(100.0f, 200.0f, 300.0f));
    camera->follow(&target.model);
    frame(30);
    key(kKeypad4, true);
    cursor(200, 100);
    // A key is held and the pointer moved, so any reading during applyView would show in the view
    // or the pointer.
    glLoadIdentity();
    camera->applyView();
    key(kKeypad4, false);
    // This is still the 30 ms of the last update; applyView measured no time.
    EXPECT_FLOAT_EQ(camera->frameTime, 0.03f);
    expectView(Vector3(100.0f, 230.0f, 300.0f), target.model.position, Vector3(0, 0, 1),
               "a second pass");
    int x = 0, y = 0;
    platform::cursorPosition(x, y);
    // The pointer stays where it was put, because applyView neither read it nor recentred it.
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
}

TEST_F(CameraTest, ModeThreeLeavesTheMatrixAlone) {
    BareAircraft aircraft(Vector3(100.0f, 200.0f, 300.0f));
    // Every set-up call runs first, giving the camera each kind of target, before mode 3 is
    // forced.
    camera->attach(&aircraft.model, 320, 240);
    camera->follow(&aircraft.model);
    camera->ride(&aircraft.model, 5);
    camera->startFlyBy(&aircraft.model, nullptr);
    camera->mode = 3;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1.0f, 2.0f, 3.0f);
    platform::headless::advanceClock(20);
    camera->update();
    // Column-major identity with the translation (1, 2, 3) in elements 12 to 14: exactly what was
    // loaded before the update.
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], expected[i]) << i;
    // The frame time is still measured even though the view is left alone.
    EXPECT_FLOAT_EQ(camera->frameTime, 0.02f);
}

// ---- cockpit look ----------------------------------------------------------

TEST_F(CameraTest, CockpitLookTurnsTheHeadWithinItsLimits) {
    struct Case {
        const char* name;
        int key;
        int32_t hat;
        // 0 frames means a single frame of 750 ms.
        int frames;      // of 100 ms
        int cursorX;     // pointer during the frames
        float lookYaw, lookPitch;  // degrees
        Vector3 eyeFromModel;      // m
    };
    const Vector3 eyePoint(0.0f, 4.5f, 1.3f);
    // The rate is 200 degrees a second: 0.4 s gives 80 and 0.2 s gives 40. Held long, the look
    // stops at 175 degrees either side, 85 up and 45 down. Past 125 degrees the eye moves: at 175
    // it is 0.142 m across and 0.1 m up. Far left is 1060 pixels, 212 degrees at 0.2 a pixel,
    // which is cut to 175.
    const Case cases[] = {
        {"nothing held", 0, 0, 3, 160, 0.0f, 0.0f, eyePoint},
        {"keypad 4 for 0.4 s", kKeypad4, 0, 4, 160, 80.0f, 0.0f, eyePoint},
        {"keypad 4 held long", kKeypad4, 0, 30, 160, 175.0f, 0.0f, {-0.142f, 4.5f, 1.4f}},
        {"hat left held long", 0, 4, 30, 160, 175.0f, 0.0f, {-0.142f, 4.5f, 1.4f}},
        // 150 degrees to the right: half way from 125 to 175
        {"keypad 6 for 0.75 s", kKeypad6, 0, 0, 160, -150.0f, 0.0f, {0.071f, 4.5f, 1.35f}},
        {"keypad 8 held long", kKeypad8, 0, 30, 160, 0.0f, 85.0f, eyePoint},
        {"hat up for 0.2 s", 0, 1, 2, 160, 0.0f, 40.0f, eyePoint},
        {"keypad 2 held long", kKeypad2, 0, 30, 160, 0.0f, -45.0f, eyePoint},
        // 100 pixels left of the centre: 0.2 x 100 = 20 degrees left
        {"pointer 100 left", 0, 0, 1, 60, 20.0f, 0.0f, eyePoint},
        {"pointer far left", 0, 0, 1, -900, 175.0f, 0.0f, {-0.142f, 4.5f, 1.4f}},
    };
    BareAircraft ridden(Vector3(1000.0f, 2000.0f, 3000.0f));
    for (const Case& c : cases) {
        int32_t hat = c.hat;
        // A fresh camera starts each case with the look at zero.
        camera = std::make_unique<Camera>();
        camera->screenWidth = 320;
        camera->screenHeight = 240;
        camera->hat = &hat;
        camera->ride(&ridden.model, 5);
        // The pointer is set once at y 120, so only yaw can change. The pointer cases run a single
        // frame, so the offset is read once.
        cursor(c.cursorX, 120);
        if (c.key != 0) key(c.key, true);
        if (c.frames == 0) {
            frame(750);
        } else {
            for (int i = 0; i < c.frames; ++i) frame(100);
        }
        if (c.key != 0) key(c.key, false);
        EXPECT_NEAR(camera->lookYaw, c.lookYaw, 1e-3) << c.name;
        EXPECT_NEAR(camera->lookPitch, c.lookPitch, 1e-3) << c.name;
        // Level and heading north: the look turns the nose (0, 1, 0) left by
        // lookYaw about z, then up by lookPitch.
        const Vector3 forward(float(-sinDeg(c.lookYaw) * cosDeg(c.lookPitch)),
                              float(cosDeg(c.lookYaw) * cosDeg(c.lookPitch)),
                              float(sinDeg(c.lookPitch)));
        const Vector3 eye = add(ridden.model.position, c.eyeFromModel);
        expectView(eye, add(eye, forward), Vector3(0, 0, 1), c.name);
    }
}

TEST_F(CameraTest, F2CentresTheLookAndAnUnmovedPointerChangesNothing) {
    BareAircraft ridden(Vector3(0.0f, 0.0f, 100.0f));
    camera->ride(&ridden.model, 5);
    camera->lookYaw = 30.0f;
    camera->lookPitch = -20.0f;
    // With the pointer at the centre there is no offset, so the look set by hand must survive the
    // frame and the pointer must stay put.
    cursorAtCentre();
    frame(20);
    EXPECT_EQ(camera->lookYaw, 30.0f);
    EXPECT_EQ(camera->lookPitch, -20.0f);
    int x = 0, y = 0;
    platform::cursorPosition(x, y);
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 120);
    // F2 sets both angles back to zero, so the view looks 1 m north from pivot 2, at (0, 4.5,
    // 101.3).
    key(kF2, true);
    frame(20);
    key(kF2, false);
    EXPECT_EQ(camera->lookYaw, 0.0f);
    EXPECT_EQ(camera->lookPitch, 0.0f);
    expectView(Vector3(0.0f, 4.5f, 101.3f), Vector3(0.0f, 5.5f, 101.3f), Vector3(0, 0, 1),
               "centred");
}

TEST_F(CameraTest, SidewaysLoadLeansTheHead) {
    struct Case {
        float load[2];
        float lean;  // m to the right
    };
    // The expected lean is -0.0006 m per unit of the second value, held within 0.15 m either way.
    // 100 gives -0.06, -200 gives 0.12, and ±1000 stop at ∓0.15. A zero in either value gives no
    // lean.
    const Case cases[] = {
        {{1.0f, 100.0f}, -0.06f},
        {{1.0f, -200.0f}, 0.12f},
        {{1.0f, 1000.0f}, -0.15f},
        {{1.0f, -1000.0f}, 0.15f},
        {{0.0f, 1000.0f}, 0.0f},
        {{1.0f, 0.0f}, 0.0f},
    };
    BareAircraft ridden(Vector3(0.0f, 0.0f, 100.0f));
    for (const Case& c : cases) {
        camera->ride(&ridden.model, 5);
        // lateralLoad points at this case's array, which outlives the frame.
        camera->lateralLoad = c.load;
        frame(20);
        const Vector3 eye(c.lean, 4.5f, 101.3f);
        // The eye tolerance is tightened to 1e-4 because the leans differ by centimetres.
        expectView(eye, add(eye, Vector3(0, 1, 0)), Vector3(0, 0, 1),
                   "load " + std::to_string(c.load[1]), 1e-4);
    }
}

TEST_F(CameraTest, PadlockKeepsTheCockpitViewOnTheTarget) {
    struct Case {
        const char* name;
        float yaw, roll;  // degrees, rotateYaw then rotateRoll on the ridden model
        Vector3 toTarget;  // from the ridden model, m
        float lookYaw, lookPitch;
    };
    const Case cases[] = {
        {"off the right wing", 0.0f, 0.0f, {100.0f, 0.0f, 0.0f}, -90.0f, 0.0f},
        {"ahead and above", 0.0f, 0.0f, {0.0f, 100.0f, 100.0f}, 0.0f, 45.0f},
        {"ahead, the nose east", -90.0f, 0.0f, {100.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
        {"left of the nose east", -90.0f, 0.0f, {100.0f, 100.0f, 0.0f}, 45.0f, 0.0f},
        // banked 30 degrees right: the aircraft's up is (sin 30, 0, cos 30)
        {"ahead and above, banked", 0.0f, 30.0f,
         {float(100 * sinDeg(30)), 100.0f, float(100 * cosDeg(30))}, 0.0f, 45.0f},
    };
    for (const Case& c : cases) {
        BareAircraft ridden(Vector3(500.0f, 600.0f, 700.0f));
        // rotateYaw(-90) puts the nose east, as in the riding test. rotateRoll(30) banks right,
        // tipping up to (sin 30, 0, cos 30).
        ridden.model.rotateYaw(c.yaw);
        ridden.model.rotateRoll(c.roll);
        // The other model is placed at toTarget from the ridden model's position.
        BareAircraft other(add(ridden.model.position, c.toTarget));
        // Mode 4 with a padlock target: one frame must turn the look onto the target. In the
        // banked case the expected 45 degree pitch is measured from the aircraft's own up, not the
        // world's.
        camera->ride(&ridden.model, 4);
        camera->padlockTarget = &other.model;
        frame(20);
        EXPECT_NEAR(camera->lookYaw, c.lookYaw, 0.01) << c.name;
        EXPECT_NEAR(camera->lookPitch, c.lookPitch, 0.01) << c.name;
        // The eye is the ridden model's position plus its world pivot 2, the eye point turned with
        // the model.
        const Vector3 eye = add(ridden.model.position, ridden.model.worldPivots[2]);
        // The eye sits off the ridden model's centre, so the view runs
        // parallel to the line from that centre to the target.
        expectView(eye, add(eye, c.toTarget), ridden.model.worldAxes[1], c.name);
    }
}

// ---- fly-by ----------------------------------------------------------------

TEST_F(CameraTest, FlyByWaitsBesideThePathAndJumpsAheadAt3500m) {
    BareAircraft aircraft(Vector3(1000.0f, 2000.0f, 0.0f));
    const Vector3 velocity(0.0f, 200.0f, 0.0f);  // m/s
    camera->startFlyBy(&aircraft.model, &velocity);
    // startFlyBy puts the camera in mode 1.
    EXPECT_EQ(camera->mode, 1);
    // 4 s ahead, then whole metres: up to 125 either side, -25 to 24 up
    // (lifted to 1.6 m when below 1).
    const Vector3 spot = subtract(camera->eye, Vector3(1000.0f, 2800.0f, 0.0f));
    for (float d : {spot.x, spot.y}) {
        EXPECT_NEAR(d, std::round(d), 0.01);
        EXPECT_GE(d, -125.0f);
        EXPECT_LE(d, 124.0f);
    }
    EXPECT_TRUE(spot.z == 1.6f || (spot.z >= 1.0f && spot.z <= 24.0f)) << spot.z;
    // A second camera starting the same fly-by must choose the same first spot.
    Camera again;
    again.startFlyBy(&aircraft.model, &velocity);
    expectNear(again.eye, camera->eye, 1e-6, "a second camera's first spot");

    frame(20);
    const Vector3 firstSpot = camera->eye;
    expectView(firstSpot, aircraft.model.position, Vector3(0, 0, 1), "watching");

    // Just short of 3500 m the camera stays; at 3500 m it jumps ahead.
    const Vector3 away = unitOf(Vector3(0.3f, 0.9f, 0.0f));
    const Vector3 nearPlace = add(Vector3(firstSpot.x, firstSpot.y, 0.0f), scale(away, 3490.0));
    aircraft.model.setPosition(nearPlace.x, nearPlace.y, nearPlace.z);
    ASSERT_LT(length(subtract(firstSpot, nearPlace)), 3500.0);
    frame(20);
    expectNear(camera->eye, firstSpot, 1e-6, "3490 m away");
    const Vector3 farPlace = add(Vector3(firstSpot.x, firstSpot.y, 0.0f), scale(away, 3520.0));
    aircraft.model.setPosition(farPlace.x, farPlace.y, farPlace.z);
    ASSERT_GE(length(subtract(firstSpot, farPlace)), 3500.0);
    frame(20);
    // After the jump the new spot is 800 m ahead of the new place, because the velocity is still
    // 200 m/s north. It is in whole metres within 225 m either side, at 4.5 to 44 m up.
    const Vector3 jump = subtract(camera->eye, add(farPlace, Vector3(0.0f, 800.0f, 0.0f)));
    for (float d : {jump.x, jump.y}) {
        EXPECT_NEAR(d, std::round(d), 0.01);
        EXPECT_GE(d, -225.0f);
        EXPECT_LE(d, 224.0f);
    }
    EXPECT_GE(camera->eye.z, 4.5f);
    EXPECT_LE(camera->eye.z, 44.0f);
    expectView(camera->eye, farPlace, Vector3(0, 0, 1), "after the jump");

    // Without a model the fly-by rides like the riding view.
    camera->attach(&aircraft.model, 320, 240);
    camera->startFlyBy(nullptr, nullptr);
    frame(20);
    const Vector3 eye = add(farPlace, Vector3(0.0f, 4.5f, 1.3f));
    expectView(eye, add(eye, Vector3(0, 1, 0)), Vector3(0, 0, 1), "fly-by without a model");
}

// ---- free view ---------------------------------------------------------------

TEST_F(CameraTest, FreeViewFliesByKeysAndTurnsByMouse) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int cursorX, cursorY;
        Vector3 eye, target;  // after one 100 ms frame
    };
    // From (1000, -5000, 2000) looking north: 5110 x 0.1 = 511 m a frame.
    const double t = 0.1;  // rad, 50 pixels of pointer
    const Case cases[] = {
        {"nothing", {}, 160, 120, {1000, -5000, 2000}, {1000, -4000, 2000}},
        {"W", {'W'}, 160, 120, {1000, -4489, 2000}, {1000, -3489, 2000}},
        {"S", {'S'}, 160, 120, {1000, -5511, 2000}, {1000, -4511, 2000}},
        {"Shift and W", {vk::Shift, 'W'}, 160, 120, {1000, -4994.89f, 2000},
         {1000, -3994.89f, 2000}},
        {"A", {'A'}, 160, 120, {489, -5000, 2000}, {489, -4000, 2000}},
        {"D", {'D'}, 160, 120, {1511, -5000, 2000}, {1511, -4000, 2000}},
        {"Y", {'Y'}, 160, 120, {1000, -5000, 2000.5f}, {1000, -4000, 2000}},
        {"H", {'H'}, 160, 120, {1000, -5000, 1999.5f}, {1000, -4000, 2000}},
        {"I", {'I'}, 160, 120, {1000, -5000, 2000}, {1000, -3999.5f, 2000}},
        {"M", {'M'}, 160, 120, {1000, -5000, 2000}, {1000, -4000.5f, 2000}},
        {"pointer 50 right", {}, 210, 120, {1000, -5000, 2000},
         {float(1000 + 1000 * std::sin(t)), float(-5000 + 1000 * std::cos(t)), 2000}},
        {"pointer 50 up", {}, 160, 70, {1000, -5000, 2000},
         {1000, float(-5000 + 1000 * std::cos(t)), float(2000 + 1000 * std::sin(t))}},
    };
    for (const Case& c : cases) {
        // The free view starts from whatever eye, target and up hold, so all three are set again
        // in each case.
        camera->mode = 6;
        camera->eye = Vector3(1000.0f, -5000.0f, 2000.0f);
        camera->target = Vector3(1000.0f, -4000.0f, 2000.0f);
        camera->up = Vector3(0.0f, 0.0f, 1.0f);
        cursor(c.cursorX, c.cursorY);
        for (int k : c.keys) key(k, true);
        frame(100);
        for (int k : c.keys) key(k, false);
        // The free view frame must leave lookAtActive set.
        EXPECT_TRUE(camera->lookAtActive);
        expectNear(camera->eye, c.eye, 0.01, std::string(c.name) + ", eye");
        expectNear(camera->target, c.target, 0.01, std::string(c.name) + ", target");
        expectView(c.eye, c.target, Vector3(0, 0, 1), c.name, 0.01);
    }
}

TEST_F(CameraTest, HeadingAndPitchAreThoseOfTheViewDirection) {
    struct Case {
        Vector3 direction;
        float heading, pitch;  // degrees
    };
    // Heading is measured clockwise from north (+y) towards east (+x), and pitch is the angle
    // above the horizontal. For (1, 1, 1.414), the horizontal length √2 equals the height, so the
    // pitch is 45 degrees.
    const Case cases[] = {
        {{0, 1, 0}, 0.0f, 0.0f},    {{1, 0, 0}, 90.0f, 0.0f},   {{0, -1, 0}, 180.0f, 0.0f},
        {{-1, 0, 0}, 270.0f, 0.0f}, {{0, 1, 1}, 0.0f, 45.0f},   {{1, 0, -1}, 90.0f, -45.0f},
        {{-1, -1, 0}, 225.0f, 0.0f}, {{1, 1, 1.41421356f}, 45.0f, 45.0f},
    };
    for (const Case& c : cases) {
        camera->eye = Vector3(10.0f, 20.0f, 30.0f);
        // The direction is scaled by 50 so that only the direction, not the distance, can set the
        // answer.
        camera->target = add(camera->eye, scale(c.direction, 50.0));
        EXPECT_NEAR(camera->heading(), c.heading, 1e-3) << text(c.direction);
        EXPECT_NEAR(camera->pitch(), c.pitch, 1e-3) << text(c.direction);
    }
}

// ---- the ground ----------------------------------------------------------------

class CameraOverTerrain : public terraintest::TerrainFolder {
protected:
    void SetUp() override {
        TerrainFolder::SetUp();
        // Sample 128 everywhere: flat ground at 470 m.
        writeHeights([](int, int) { return 128; });
        terrain = loadTerrain();
        // The ground height is confirmed at the test point before the lift cases rely on it.
        ASSERT_NEAR(terrain->heightAboveGround(Vector3(5000.0f, -5000.0f, 470.0f)), 0.0, 1e-3);
    }
    std::unique_ptr<Terrain> terrain;
};

TEST_F(CameraOverTerrain, AnEyeBelowTheGroundIsLifted12mAboveIt) {
    struct Case {
        const char* name;
        float eyeZ, targetZ;  // m, asked for
        float liftedEyeZ, liftedTargetZ;
    };
    // An eye below the ground goes to 482 m, and the target rises by the same amount. 100 m under
    // lifts both by 112. From -1000 the lift is 1482, so a target at 0 ends at 1482. An eye just
    // above the ground keeps a target below it as asked.
    const Case cases[] = {
        {"100 m under", 370.0f, 370.0f, 482.0f, 482.0f},
        {"deep under, looking up", -1000.0f, 0.0f, 482.0f, 1482.0f},
        {"just above", 470.5f, 400.0f, 470.5f, 400.0f},
        {"high", 3000.0f, 3000.0f, 3000.0f, 3000.0f},
    };
    // The camera sits on the stack with the terrain set, and lookAt is called directly with no
    // update.
    Camera camera;
    camera.terrain = terrain.get();
    for (const Case& c : cases) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera.lookAt(Vector3(5000.0f, -5000.0f, c.eyeZ), Vector3(5000.0f, -4000.0f, c.targetZ),
                      Vector3(0.0f, 0.0f, 1.0f));
        const Vector3 eye(5000.0f, -5000.0f, c.liftedEyeZ);
        const Vector3 target(5000.0f, -4000.0f, c.liftedTargetZ);
        expectNear(camera.eye, eye, 1e-3, std::string(c.name) + ", eye");
        expectNear(camera.target, target, 1e-3, std::string(c.name) + ", target");
        expectView(eye, target, Vector3(0, 0, 1), c.name, 0.01);
    }

    // The free view goes through the same check every frame.
    camera.mode = 6;
    camera.eye = Vector3(5000.0f, -5000.0f, 300.0f);
    camera.target = Vector3(5000.0f, -4000.0f, 300.0f);
    platform::headless::advanceClock(20);
    glLoadIdentity();
    camera.update();
    expectNear(camera.eye, Vector3(5000.0f, -5000.0f, 482.0f), 1e-3, "free view");
}

}  // namespace
