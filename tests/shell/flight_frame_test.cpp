// The flight frame on a real GL context: the interface set up as the
// program starts, the real fighter and its flight model, gear and gun, a
// flat terrain of our own and the camera, with the clock driven by hand.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flight/aircraft_setup.h"
#include "flight/curve_set.h"
#include "flight/flight_step.h"
#include "flight/gun_system.h"
#include "flight/landing_gear.h"
#include "flight/player_aircraft.h"
#include "math/random_generator.h"
#include "media/texture_library.h"
#include "platform/platform.h"
#include "render/render_context.h"
#include "scene/camera.h"
#include "scene/model.h"
#include "scene/part_actuator.h"
#include "shell/aircraft_loading.h"
#include "shell/flight_frame.h"
#include "shell/flight_state.h"
#include "shell/interface_setup.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/world_loading.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"
#include "world/terrain.h"
#include "world/terrain_scene.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Two kilometres inside one terrain block (column block 13, row block 20).
const Vector3 kPlace{238000.0f, -636000.0f, 0.0f};
constexpr uint32_t kClockStart = 5000;  // ms on the platform clock when the flight begins

// An uncompressed 32-bit TGA of one colour.
std::string rgbaPicture(int side, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(side);
    bytes[14] = static_cast<char>(side);
    bytes[16] = 32;
    bytes[17] = 8;
    for (int i = 0; i < side * side; ++i) {
        bytes.push_back(static_cast<char>(b));
        bytes.push_back(static_cast<char>(g));
        bytes.push_back(static_cast<char>(r));
        bytes.push_back(static_cast<char>(a));
    }
    return bytes;
}

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // pixels from the top-left, inclusive
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The pixels where two pictures differ by more than a little in any channel.
struct Difference {
    int count = 0;
    Box bounds{kWidth, kHeight, -1, -1};
    int centreX() const { return (bounds.left + bounds.right) / 2; }
    int centreY() const { return (bounds.top + bounds.bottom) / 2; }
    int width() const { return count == 0 ? 0 : bounds.right - bounds.left + 1; }
    int height() const { return count == 0 ? 0 : bounds.bottom - bounds.top + 1; }
};

bool differs(const unsigned char* a, const unsigned char* b) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > 6) return true;
    return false;
}

Difference differenceOf(const testsupport::Picture& a, const testsupport::Picture& b,
                        const std::function<bool(int x, int y)>& counted = nullptr) {
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (counted && !counted(x, y)) continue;
            if (!differs(a.at(x, y), b.at(x, y))) continue;
            ++d.count;
            d.bounds.left = std::min(d.bounds.left, x);
            d.bounds.right = std::max(d.bounds.right, x);
            d.bounds.top = std::min(d.bounds.top, y);
            d.bounds.bottom = std::max(d.bounds.bottom, y);
        }
    return d;
}

int brightness(const unsigned char* p) { return p[0] + p[1] + p[2]; }

// Sets the draw switch, which the frame does not manage, on a whole tree.
void enableTree(Model& model, bool enabled) {
    model.enabled = enabled;
    for (int i = 0; i < model.childCount; ++i)
        if (model.children[i] != nullptr && model.children[i]->attached)
            enableTree(*model.children[i], enabled);
}

class FlightFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        platform::headless::setClock(kClockStart);
        screenWidth = kWidth;
        screenHeight = kHeight;
        mainWindow = gl.window();
        initialiseInterface();
        ASSERT_NE(renderContext, nullptr);

        // A folder of the test's own: the scratch folder's data/shadows is a
        // link to the repository's.
        dir.writeFile("data/frame-test/shadow.tga", rgbaPicture(4, 0, 0, 0, 128));
        dir.writeFile("data/frame-test/shadow.ini", "T data/frame-test/shadow.tga\n");
        shadows = std::make_unique<TextureLibrary>();
        shadows->load("data/frame-test/shadow.ini");
        ASSERT_EQ(shadows->count, 1);

        makeGround();
        loadAircraft();
        loadCurves();
        placeAircraft(100.0f, 250.0f);
        gun.configure(fighterParts[Fuselage], 0.01f, 444300,
                      makeAmmunition(1015.98f, 0.43f, 720.0f, 12.7f, 10.35f), 1.5f, &random);
        random.reset(3.0f, 7.0f);

        view.terrain = ground.get();
        view.screenWidth = kWidth;
        view.screenHeight = kHeight;

        playerAircraft = &aircraft;
        landingGear = &gear;
        gunSystem = &gun;
        camera = &view;
        terrain = ground.get();
        shadowTextures = shadows.get();

        // As world loading leaves a flight: paused at 0 until P.
        simTime = 0.0;
        pausedAt = 0.0;
        simStarted = 0;
        simPaused = 1;
        shotsLeft = kShotsPerFlight;
        firingTime = 0.0;
        triggerHeld = 0;
        debugMode = 0;
        viewVolumeUpdate = 1;
        carrierFighter = 1;
        brakeKey = 0;
        exitButton.disable();
        screenTimerStart = platform::milliseconds();
    }

    void TearDown() override {
        playerAircraft = nullptr;
        landingGear = nullptr;
        gunSystem = nullptr;
        camera = nullptr;
        terrain = nullptr;
        shadowTextures = nullptr;
        unloadCurves();
        unloadAircraft();
        ground.reset();
        shadows.reset();
        releaseInterface();
    }

    // Flat ground at sea level in a checker of two greens by block.
    void makeGround() {
        ground = std::make_unique<Terrain>();
        terrain_test::fillGrid(*ground, [](int, int) { return 0; });
        ground->cameraPosition = &view.eye;
        ground->renderContext = renderContext;
        ground->tileInterval = 1.0e30f;
        ground->prepareBlocks();
        for (int cb = 10; cb <= 16; ++cb)
            for (int rb = 17; rb <= 23; ++rb) {
                const bool light = (cb + rb) % 2 == 0;
                const unsigned char texel[3] = {static_cast<unsigned char>(light ? 96 : 64),
                                                static_cast<unsigned char>(light ? 150 : 118),
                                                static_cast<unsigned char>(light ? 70 : 52)};
                auto tile = std::make_unique<TextureLibrary>();
                tile->images[0].textureName = testsupport::makeTestTexture(1, 1, GL_RGB, texel);
                tile->images[0].width = tile->images[0].height = 1;
                tile->count = 1;
                ground->tileTextures[cb][rb] = std::move(tile);
                ground->tileLoaded[cb][rb] = 1;
            }
    }

    // Flying level at height (m) and speed (knots), gear down, north unless
    // another heading (degrees) is given.
    void placeAircraft(float height, float knots, float heading = 0.0f) {
        Vector3 start = kPlace;
        start.z = height;
        setupAircraft(aircraft, VardexAircraft, fighterAircraftParts(), ground.get(), start, knots,
                      heading);
        configureFighterGear(gear, ground.get());
        // The flight's clock starts at 0.
        stepFlight(aircraft, &gear, 0.0, false);
    }

    Model& root() { return *fighterParts[Fuselage]; }

    // Runs one frame at the platform clock's ms and reads what it showed:
    // Mesa keeps the frame last swapped in the back buffer, and the front
    // buffer of an Xvfb window reads back black.
    testsupport::Picture frameAt(uint32_t ms) {
        platform::headless::setClock(ms);
        flightFrame();
        return testsupport::readPicture(kWidth, kHeight, false);
    }

    // The free view's eye placed by hand.
    void lookFrom(const Vector3& eye, const Vector3& target, const Vector3& up) {
        view.mode = 6;
        view.eye = eye;
        view.target = target;
        view.up = up;
    }

    testsupport::GlTestContext gl{kWidth, kHeight};
    testsupport::TempWorkingDir dir;
    std::unique_ptr<TextureLibrary> shadows;
    std::unique_ptr<Terrain> ground;
    PlayerAircraft aircraft;
    LandingGear gear;
    GunSystem gun;
    RandomGenerator random;
    Camera view;
};

// Fills both buffers with pure blue, so a frame that draws nothing shows.
void paintBlue() {
    for (int i = 0; i < 2; ++i) {
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        platform::swapBuffers(mainWindow);
    }
}

bool isBlue(const unsigned char* p) { return p[0] < 10 && p[1] < 10 && p[2] > 245; }

int bluePixels(const testsupport::Picture& picture) {
    int n = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) n += isBlue(picture.at(x, y)) ? 1 : 0;
    return n;
}

// Paused from the start, then started: the picture is drawn every frame,
// but only the running clock moves the aircraft, its rounds and its canopy.
TEST_F(FlightFrameTest, PausedFramesDrawButDoNotAdvance) {
    view.mode = 2;
    view.orbitTarget = &root();
    triggerHeld = 1;
    ASSERT_TRUE(canopyActuator->toggle(0.0f));
    const Vector3 start = root().position;
    const int32_t roundsInStore = gun.projectilesLeft;

    struct Phase {
        bool paused;
        double simTimeAfter;   // s after five frames of 100 ms
        int roundsFired;       // 60 per second of trigger time
        float canopyAngle;     // degrees: it opens at 30 per second
        double metresFlown;    // at 250 knots, 128.6 m/s, give or take the drag
    } phases[] = {
        {true, 0.0, 0, 0.0f, 0.0},
        {false, 0.5, 30, 15.0f, 64.3},
    };
    uint32_t now = kClockStart;
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.paused ? "paused" : "running");
        simPaused = phase.paused ? 1 : 0;
        if (!phase.paused) {
            simStarted = 1;
            screenTimerStart = now;
        }
        const Vector3 before = root().position;
        for (int frame = 0; frame < 5; ++frame) {
            paintBlue();
            now += 100;
            const testsupport::Picture picture = frameAt(now);
            EXPECT_EQ(bluePixels(picture), 0) << "frame " << frame;
        }
        EXPECT_NEAR(simTime, phase.simTimeAfter, 1e-9);
        EXPECT_EQ(kShotsPerFlight - shotsLeft, phase.roundsFired);
        EXPECT_EQ(roundsInStore - gun.projectilesLeft, phase.roundsFired);
        EXPECT_NEAR(canopyActuator->angle, phase.canopyAngle, 1e-3);
        EXPECT_NEAR(length(subtract(root().position, before)), phase.metresFlown, 3.0);
    }
    EXPECT_GT(root().position.y, start.y + 60.0f) << "north";
}

// Holding the trigger for 2.5 s fires 150 rounds whatever the frames are;
// the rounds of one frame leave 1/60 s apart, the last at the frame's time.
TEST_F(FlightFrameTest, GunFiresSixtyRoundsPerSecondOfTriggerAtAnyFrameRate) {
    placeAircraft(1000.0f, 250.0f);
    view.mode = 3;
    simPaused = 0;
    simStarted = 1;
    ASSERT_EQ(screenTimerStart, kClockStart);
    struct Case {
        const char* name;
        std::vector<uint32_t> frameMs;  // repeated until 2.5 s are covered
        uint32_t pressedMs;             // flight time when the trigger goes down
    } cases[] = {
        {"1000 fps", {1}, 100},
        // Frame times summed from the millisecond clock fall a hair short of
        // 2.5 s when pressed at these times.
        {"20 fps", {50}, 2954},
        {"50 fps", {20}, 5905},
        {"250 fps", {4}, 9000},
        {"uneven", {3, 17, 30, 1, 49}, 12000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gun.reset();
        shotsLeft = kShotsPerFlight;
        firingTime = 0.0;
        triggerHeld = 0;
        uint32_t now = kClockStart + c.pressedMs;
        const int32_t inStore = gun.projectilesLeft;
        frameAt(now);
        const uint32_t pressed = now;
        triggerHeld = 1;
        size_t next = 0;
        int framesWithSeveral = 0;
        while (now - pressed < 2500) {
            now += std::min<uint32_t>(c.frameMs[next++ % c.frameMs.size()], 2500 - (now - pressed));
            double fireTimes[kProjectileSlots];
            bool active[kProjectileSlots];
            for (int i = 0; i < kProjectileSlots; ++i) {
                fireTimes[i] = gun.projectiles[i].fireTime;
                active[i] = gun.projectiles[i].active;
            }
            const int32_t leftBefore = shotsLeft;
            frameAt(now);
            std::vector<double> fresh;
            for (int i = 0; i < kProjectileSlots; ++i) {
                const Projectile& p = gun.projectiles[i];
                if (p.active && (!active[i] || p.fireTime != fireTimes[i])) fresh.push_back(p.fireTime);
            }
            ASSERT_EQ(static_cast<int32_t>(fresh.size()), leftBefore - shotsLeft);
            std::sort(fresh.begin(), fresh.end());
            framesWithSeveral += fresh.size() > 1 ? 1 : 0;
            for (size_t k = 0; k < fresh.size(); ++k)
                EXPECT_NEAR(fresh[k], simTime - static_cast<double>(fresh.size() - 1 - k) / 60.0,
                            1e-9);
        }
        triggerHeld = 0;
        now += 20;
        frameAt(now);
        EXPECT_EQ(shotsLeft, 11850);
        EXPECT_EQ(inStore - gun.projectilesLeft, 150);
        EXPECT_NEAR(firingTime, 2.5, 1e-9);
        if (c.frameMs[0] >= 20) {
            EXPECT_GT(framesWithSeveral, 0);
        }
    }
}

// One long frame's rounds fly on as a stream one sixtieth of a second
// apart: (1015.98 m/s muzzle + 128.6 m/s aircraft) / 60 = 19.1 m.
TEST_F(FlightFrameTest, RoundsOfOneFrameFlyAsAStream) {
    placeAircraft(1000.0f, 250.0f);
    view.mode = 3;
    simPaused = 0;
    simStarted = 1;
    frameAt(kClockStart + 100);
    triggerHeld = 1;
    frameAt(kClockStart + 200);
    triggerHeld = 0;
    ASSERT_EQ(kShotsPerFlight - shotsLeft, 6);
    frameAt(kClockStart + 220);
    std::vector<std::pair<double, Vector3>> rounds;
    for (const Projectile& p : gun.projectiles)
        if (p.active) rounds.push_back({p.fireTime, p.position});
    ASSERT_EQ(rounds.size(), 6u);
    std::sort(rounds.begin(), rounds.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 1; k < rounds.size(); ++k)
        EXPECT_NEAR(length(subtract(rounds[k - 1].second, rounds[k].second)), 19.1, 1.0) << k;
}

// Each view shows the aircraft as its eye sees it, and the HUD view none of
// it: the aircraft's pixels are those that change when its parts are
// switched off.
TEST_F(FlightFrameTest, ViewModesShowTheAircraftFromTheirEye) {
    placeAircraft(60.0f, 250.0f);
    simStarted = 1;
    const Vector3 at = root().position;
    const Vector3 cockpitEye = root().worldPivots[2];
    struct Case {
        const char* name;
        std::function<void()> aim;
        int minCount, maxCount;
        int minWidth, maxWidth;   // pixels
        int centreX, centreY;     // pixels, give or take 16; -1: anywhere
    } cases[] = {
        // 30 m abeam on the right, level: the whole side, 17 m long, nearly
        // 32 degrees of the 58 across, so about 175 of 320 pixels.
        {"orbit", [&] {
             view.mode = 2;
             view.orbitTarget = &root();
             view.orbitForward = Vector3(1.0f, 0.0f, 0.0f);
         },
         1500, 12000, 140, 215, 160, 120},
        // 60 m out: half as long.
        {"fly-by", [&] {
             view.mode = 1;
             view.flyByTarget = &root();
             view.eye = add(at, Vector3(60.0f, 0.0f, 0.0f));
         },
         400, 4000, 70, 110, 160, 120},
        // From 60 m behind and 30 m to the left, aimed 20 m ahead of it.
        {"free", [&] {
             lookFrom(add(at, Vector3(-30.0f, -60.0f, 0.0f)), add(at, Vector3(0.0f, 20.0f, 0.0f)),
                      Vector3(0.0f, 0.0f, 1.0f));
         },
         300, 4000, 40, 130, -1, 120},
        // In the seat looking ahead: the panel fills the lower part.
        {"cockpit", [&] {
             view.mode = 4;
             view.rideModel = &root();
             view.headOffset = &cockpitEye;
         },
         kWidth * kHeight / 8, kWidth * kHeight, 300, 320, -1, -1},
        {"hud", [&] {
             view.mode = 0;
             view.rideModel = &root();
             view.rideOffset = &cockpitEye;
         },
         0, 0, 0, 0, -1, -1},
    };
    uint32_t now = kClockStart;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.aim();
        const testsupport::Picture with = frameAt(now += 20);
        testsupport::saveScreenshot(with, (std::string("flight_frame_") + c.name).c_str());
        enableTree(root(), false);
        const testsupport::Picture without = frameAt(now += 20);
        enableTree(root(), true);
        const Difference d = differenceOf(with, without);
        EXPECT_GE(d.count, c.minCount);
        EXPECT_LE(d.count, c.maxCount);
        EXPECT_GE(d.width(), c.minWidth);
        EXPECT_LE(d.width(), c.maxWidth);
        if (c.centreX >= 0) {
            EXPECT_NEAR(d.centreX(), c.centreX, 16);
        }
        if (c.centreY >= 0) {
            EXPECT_NEAR(d.centreY(), c.centreY, 16);
        }
        if (std::string(c.name) == "cockpit") {
            EXPECT_EQ(d.bounds.bottom, kHeight - 1);
        }
        if (std::string(c.name) == "free") {
            EXPECT_GT(d.centreX(), kWidth / 2) << "right of the aim";
        }
    }
}

// The free view sees only 45 km; the planes in use before it come back
// after it, while the orbit and cockpit views leave theirs.
TEST_F(FlightFrameTest, FreeViewPlanesComeBackAfterIt) {
    simStarted = 1;
    view.orbitTarget = &root();
    view.flyByTarget = &root();
    view.eye = add(root().position, Vector3(60.0f, 0.0f, 0.0f));
    view.target = root().position;
    const float startNear = renderContext->nearPlane;
    const float startFar = renderContext->farPlane;
    ASSERT_FLOAT_EQ(startFar, 3000000.0f);
    struct Step {
        int mode;
        float nearPlane, farPlane;  // after the frame
    } steps[] = {
        {1, startNear, startFar}, {6, 2.3f, 45000.0f},     {6, 2.3f, 45000.0f},
        {1, startNear, startFar}, {2, 2.5f, 333333.0f},    {6, 2.3f, 45000.0f},
        {0, 2.5f, 333333.0f},     {4, 2.4f, 120000.0f},    {6, 2.3f, 45000.0f},
        {1, 2.4f, 120000.0f},
    };
    uint32_t now = kClockStart;
    view.rideModel = &root();
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "mode " << s.mode);
        view.mode = s.mode;
        if (s.mode == 6) view.up = Vector3(0.0f, 0.0f, 1.0f);
        frameAt(now += 20);
        EXPECT_FLOAT_EQ(renderContext->nearPlane, s.nearPlane);
        EXPECT_FLOAT_EQ(renderContext->farPlane, s.farPlane);
        // The projection in use: for gluPerspective m10 = (f + n) / (n - f)
        // and m14 = 2 f n / (n - f), so f = m14 / (m10 + 1), which floats
        // hold only roughly for far planes this far.
        GLfloat m[16];
        glGetFloatv(GL_PROJECTION_MATRIX, m);
        EXPECT_NEAR(m[14] / (m[10] + 1.0f), s.farPlane, s.farPlane * 0.1);
    }
}

// The start prompt stands over the picture until the flight starts, the exit
// prompt while the exit button is up; nothing else of the picture changes.
TEST_F(FlightFrameTest, PromptsCoverTheirPanelsOnly) {
    view.mode = 2;
    view.orbitTarget = &root();
    const float sx = kWidth / 1024.0f;
    const float sy = kHeight / 768.0f;
    auto canvasBox = [&](float x0, float y0, float x1, float y1) {
        return Box{static_cast<int>(x0 * sx), static_cast<int>(y0 * sy),
                   static_cast<int>(x1 * sx), static_cast<int>(y1 * sy)};
    };
    struct Case {
        const char* name;
        bool started;
        bool exitUp;
        Box panel;  // canvas rectangle on the window
        Box text;   // where the black letters stand
    } cases[] = {
        {"start", false, false, canvasBox(250, 236, 774, 344), canvasBox(369, 280, 740, 302)},
        {"exit", true, true, canvasBox(347, 236, 677, 344), canvasBox(449, 275, 640, 302)},
    };
    const Box button{exitButton.left, exitButton.top, exitButton.right, exitButton.bottom};
    uint32_t now = kClockStart;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        simStarted = 1;
        exitButton.disable();
        const testsupport::Picture bare = frameAt(now += 20);
        simStarted = c.started ? 1 : 0;
        if (c.exitUp) exitButton.enable();
        const testsupport::Picture prompted = frameAt(now += 20);
        testsupport::saveScreenshot(prompted, (std::string("flight_frame_prompt_") + c.name).c_str());
        const Box panel{c.panel.left - 1, c.panel.top - 1, c.panel.right + 1, c.panel.bottom + 1};
        const Difference outside = differenceOf(bare, prompted, [&](int x, int y) {
            return !panel.contains(x, y) && !(c.exitUp && button.contains(x, y));
        });
        EXPECT_EQ(outside.count, 0);
        const int area = (c.panel.right - c.panel.left + 1) * (c.panel.bottom - c.panel.top + 1);
        const Difference inside =
            differenceOf(bare, prompted, [&](int x, int y) { return c.panel.contains(x, y); });
        EXPECT_GT(inside.count, area * 8 / 10);
        // Dark ink where the letters stand, and none in a box as tall below them.
        auto darkIn = [&](const Box& box) {
            int n = 0;
            for (int y = box.top; y <= box.bottom; ++y)
                for (int x = box.left; x <= box.right; ++x)
                    n += brightness(prompted.at(x, y)) < 350 ? 1 : 0;
            return n;
        };
        const int textHeight = c.text.bottom - c.text.top;
        const Box below{c.text.left, c.text.bottom + 2, c.text.right, c.text.bottom + 2 + textHeight};
        EXPECT_GT(darkIn(c.text), 10) << "letters";
        EXPECT_EQ(darkIn(below), 0) << "below the letters";
        if (c.exitUp) {
            const Difference onButton =
                differenceOf(bare, prompted, [&](int x, int y) { return button.contains(x, y); });
            EXPECT_GT(onButton.count, 0);
        }
    }
}

// Without a sky the sun stands 60 degrees high in the south, so the shadow
// of an aircraft 100 m up lies 100 / tan 60 = 57.7 m north of it on flat
// ground: a 14 x 18 m dark patch there and nowhere else.
TEST_F(FlightFrameTest, ShadowFallsAwayFromTheSunOnFlatGround) {
    const Vector3 at = root().position;
    ASSERT_FLOAT_EQ(at.z, 100.0f);
    const Vector3 shadowCentre = add(at, Vector3(0.0f, 57.735f, -100.0f));
    // Straight down from 300 m over the shadow, north at the top: 1 m on
    // the ground is 120 / tan 22.5 / 300 = 0.966 pixels there.
    lookFrom(add(shadowCentre, Vector3(0.0f, 0.0f, 300.0f)), shadowCentre,
             Vector3(0.0f, 1.0f, 0.0f));
    simStarted = 1;
    const testsupport::Picture withShadow = frameAt(kClockStart + 20);
    testsupport::saveScreenshot(withShadow, "flight_frame_shadow");
    shadowTextures = nullptr;
    const testsupport::Picture bare = frameAt(kClockStart + 40);
    shadowTextures = shadows.get();

    constexpr double kPixelsPerMetre = 120.0 / std::tan(22.5 * 3.14159265358979 / 180.0) / 300.0;
    // The shadow's box on the screen. The aircraft, 200 m below the eye and
    // 57.7 m south, is seen 16 degrees down the picture, clear of it.
    const Box shadowBox{static_cast<int>(160 - 7 * kPixelsPerMetre) - 1,
                        static_cast<int>(120 - 9 * kPixelsPerMetre) - 1,
                        static_cast<int>(160 + 7 * kPixelsPerMetre) + 1,
                        static_cast<int>(120 + 9 * kPixelsPerMetre) + 1};
    int darker = 0;
    int elsewhere = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int drop = brightness(bare.at(x, y)) - brightness(withShadow.at(x, y));
            if (shadowBox.contains(x, y))
                darker += drop > 60 ? 1 : 0;
            else if (differs(bare.at(x, y), withShadow.at(x, y)))
                ++elsewhere;
        }
    const double area = 14.0 * 18.0 * kPixelsPerMetre * kPixelsPerMetre;
    EXPECT_GT(darker, area * 0.7);
    EXPECT_LE(darker, area * 1.3);
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace

// The frame rate stands at the top left in green in every frame; the
// developer's lines join it only in debug mode, the block line at the
// bottom left and the seconds at the top right among them.
TEST_F(FlightFrameTest, DebugOverlayShowsTheFrameRateAndInDebugModeTheRest) {
    view.mode = 2;
    view.orbitTarget = &root();
    simStarted = 1;
    const float sx = kWidth / 1024.0f;
    const float sy = kHeight / 768.0f;
    auto greenIn = [&](const testsupport::Picture& p, float x0, float y0, float x1, float y1,
                       bool inside) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool in = x >= x0 * sx && x <= x1 * sx && y >= y0 * sy && y <= y1 * sy;
                const unsigned char* c = p.at(x, y);
                if (in == inside && c[1] > 170 && c[0] < 110 && c[2] < 110) ++n;
            }
        return n;
    };
    debugMode = 0;
    const testsupport::Picture plain = frameAt(kClockStart + 20);
    testsupport::saveScreenshot(plain, "flight_frame_overlay_plain");
    EXPECT_GT(greenIn(plain, 20, 0, 160, 30, true), 3) << "the frame rate";
    EXPECT_EQ(greenIn(plain, 20, 0, 160, 30, false), 0) << "nothing else";

    debugMode = 1;
    const testsupport::Picture debug = frameAt(kClockStart + 40);
    testsupport::saveScreenshot(debug, "flight_frame_overlay_debug");
    EXPECT_GT(greenIn(debug, 90, 725, 500, 752, true), 10) << "the block line";
    EXPECT_GT(greenIn(debug, 790, 5, 1024, 27, true), 5) << "the seconds";
    debugMode = 0;
}

namespace {

// A texture list of the test's own: count pictures of one colour.
std::unique_ptr<TextureLibrary> plainPictures(testsupport::TempWorkingDir& dir, const char* name,
                                              int count, uint8_t r, uint8_t g, uint8_t b) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        const std::string file = std::string("data/frame-test/") + name + std::to_string(i) + ".tga";
        dir.writeFile(file, rgbaPicture(4, r, g, b, 255));
        list += "T " + file + "\n";
    }
    const std::string listFile = std::string("data/frame-test/") + name + ".ini";
    dir.writeFile(listFile, list);
    auto library = std::make_unique<TextureLibrary>();
    library->load(listFile.c_str());
    return library;
}

// The flare needs the sun's pixel unchanged from before the scene to after
// it: the aircraft between the eye and the sun hides it. Without a sky the
// sun stands 60 degrees high in the south.
TEST_F(FlightFrameTest, LensFlareShowsOnlyWhileTheSunIsInSight) {
    placeAircraft(400.0f, 250.0f);
    simStarted = 1;
    const std::unique_ptr<TextureLibrary> lens = plainPictures(dir, "lens", 3, 255, 255, 255);
    ASSERT_EQ(lens->count, 3);
    const Vector3 sun(0.0f, -0.5f, 0.8660254f);
    const Vector3 at = root().position;
    const Vector3 behindAircraft = subtract(at, scale(sun, 25.0));
    struct Case {
        const char* name;
        Vector3 eye;
        Vector3 aim;     // the eye looks at eye + aim
        bool flare;
        int sunX, sunY;  // pixels where the sun shows
    } cases[] = {
        {"the aircraft over the sun", behindAircraft, scale(sun, 100.0), false, 160, 120},
        // 80 m to the east the aircraft is far out of the 58-degree view.
        {"open sky", add(behindAircraft, Vector3(80.0f, 0.0f, 0.0f)), scale(sun, 100.0), true,
         160, 120},
        // Turned 10 degrees to the west, the right when facing south: the sun
        // shows left of the centre (worked out on the turned eye's axes).
        {"the sun off the centre", add(behindAircraft, Vector3(80.0f, 0.0f, 0.0f)),
         Vector3(-8.682f, -49.240f, 86.603f), true, 135, 118},
    };
    uint32_t now = kClockStart;
    // The frame rate is printed along the top edge.
    auto belowTheFrameRate = [](int, int y) { return y >= 12; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lookFrom(c.eye, add(c.eye, c.aim), Vector3(0.0f, 0.0f, 1.0f));
        lensTextures = nullptr;
        const testsupport::Picture plain = frameAt(now += 20);
        lensTextures = lens.get();
        const testsupport::Picture flared = frameAt(now += 20);
        lensTextures = nullptr;
        testsupport::saveScreenshot(flared, (std::string("flight_frame_flare_") + c.name).c_str());
        const Difference d = differenceOf(plain, flared, belowTheFrameRate);
        if (!c.flare) {
            EXPECT_EQ(d.count, 0);
            continue;
        }
        // The glow alone, 450 canvas units to each side, lights 281 pixels
        // square around the sun.
        EXPECT_GT(d.count, 200 * 200);
        EXPECT_TRUE(d.bounds.contains(kWidth / 2, kHeight / 2));
        // The glow is centred on the sun.
        EXPECT_NEAR((d.bounds.left + d.bounds.right) / 2.0, c.sunX, 3);
        EXPECT_GT(brightness(flared.at(c.sunX, c.sunY)), brightness(plain.at(c.sunX, c.sunY)) + 150);
    }
}

// In the cockpit views the canopy mirrors a faint sky over the glass, while
// the cockpit itself is drawn over the reflection.
TEST_F(FlightFrameTest, CanopyReflectionLightensTheGlassInTheCockpitViews) {
    placeAircraft(60.0f, 250.0f);
    simStarted = 1;
    const std::unique_ptr<TextureLibrary> sky = plainPictures(dir, "reflection", 5, 255, 255, 255);
    ASSERT_EQ(sky->count, 5);
    const Vector3 cockpitEye = root().worldPivots[2];
    struct Case {
        const char* name;
        int mode;
    } cases[] = {{"cockpit", 4}, {"padlock cockpit", 5}};
    uint32_t now = kClockStart;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.mode = c.mode;
        view.rideModel = &root();
        view.headOffset = &cockpitEye;
        reflectionTextures = nullptr;
        const testsupport::Picture plain = frameAt(now += 20);
        reflectionTextures = sky.get();
        const testsupport::Picture reflected = frameAt(now += 20);
        reflectionTextures = nullptr;
        testsupport::saveScreenshot(reflected,
                                    (std::string("flight_frame_reflection_") + c.name).c_str());
        const Difference d = differenceOf(plain, reflected, [](int, int y) { return y >= 12; });
        // Above the panel the glass: the sky seen through it, lightened.
        EXPECT_GT(d.count, kWidth * kHeight / 5);
        EXPECT_LT(d.count, kWidth * (kHeight - 12) * 9 / 10) << "the cockpit stays as it was";
        EXPECT_EQ(d.bounds.top, 12);
        const unsigned char* glass = reflected.at(kWidth / 2, 20);
        const unsigned char* before = plain.at(kWidth / 2, 20);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(glass[k], before[k] + (255 - before[k]) * 0.17, 3) << "channel " << k;
    }
}

// The canopy's faint reflection lies over the sun too, but glass hides
// nothing: facing the sun in the cockpit view, the flare still shows.
TEST_F(FlightFrameTest, LensFlareShowsThroughTheCanopyReflection) {
    placeAircraft(400.0f, 250.0f, 180.0f);
    simStarted = 1;
    const std::unique_ptr<TextureLibrary> lens = plainPictures(dir, "lens", 3, 255, 255, 255);
    const std::unique_ptr<TextureLibrary> sky = plainPictures(dir, "reflection", 5, 255, 255, 255);
    const Vector3 cockpitEye = root().worldPivots[2];
    // Heading south and looking 55 degrees up: the sun, 60 degrees high in
    // the south, shows through the glass a little above the centre.
    view.mode = 5;
    view.rideModel = &root();
    view.headOffset = &cockpitEye;
    view.lookYaw = 0.0f;
    view.lookPitch = 55.0f;
    reflectionTextures = sky.get();
    uint32_t now = kClockStart;
    frameAt(now += 20);
    lensTextures = nullptr;
    const testsupport::Picture plain = frameAt(now += 20);
    lensTextures = lens.get();
    const testsupport::Picture flared = frameAt(now += 20);
    lensTextures = nullptr;
    reflectionTextures = nullptr;
    testsupport::saveScreenshot(flared, "flight_frame_flare_through_canopy");
    const Difference d = differenceOf(plain, flared, [](int, int y) { return y >= 12; });
    EXPECT_GT(d.count, 200 * 200);
    EXPECT_NEAR(d.centreX(), kWidth / 2, 4);
}

}  // namespace
