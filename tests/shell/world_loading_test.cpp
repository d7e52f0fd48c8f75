// A flight started with F and left again on the real main loop, with the
// generated data tree: what the loading screen announced, in which order,
// what was made, and that leaving puts the program back as it was.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flight/aero_curve.h"
#include "flight/curve_set.h"
#include "flight/gun_system.h"
#include "flight/landing_gear.h"
#include "flight/player_aircraft.h"
#include "media/texture_library.h"
#include "render/render_context.h"
#include "scene/camera.h"
#include "scene/model.h"
#include "shell/aircraft_loading.h"
#include "shell/flight_state.h"
#include "shell/interface_setup.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/world_loading.h"
#include "scene/mesh_list.h"
#include "world/airport.h"
#include "world/cloud_layer.h"
#include "world/sky.h"
#include "support/app_runner.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"
#include "world/terrain.h"

namespace {

namespace fs = std::filesystem;
using testsupport::pressKey;

// The loading screen's lines in the order one complete flight load shows them.
// FLoadsInOrderIntoAPausedFlight compares the whole vector, and
// AFailedCameraReturnsToTheMenuWithNothingLoaded cuts it just after "Camera setup". The comparison
// is exact, so each entry, trailing spaces included, must stand exactly as the loading code writes
// it.
const std::vector<std::string> kLoadMessages = {
    "loading airport data",
    "loading airport texture",
    "loading airport meshes",
    "allocating sky memory",
    "allocating cloud memory",
    "allocating physic player memory",
    "allocating curv memory",
    "Loading 2D cockpit TGA",
    "Loading lens texture ",
    "Loading cockpit texture ",
    "Loading 3d player plane parts",
    "Loading Pilot",
    "Loading Player Fighter 3D data",
    "loading vr complex",
    "setup vr_compelx",
    "setup vr ended",
    "setup hirachy",
    "fighter load ended",
    "Loading ships ",
    "Loading cockpit data",
    "Camera setup",
    "Loading Terrain data",
    "Loading Sound",
    "Setup Physic parameter",
    "Cloud setup",
    "deleting tga loading",
};

// The lines shown while a flight is left, in order. After a failed camera step the same full list
// follows the partial load list, so the unloading runs in full even when loading stopped partway.
const std::vector<std::string> kUnloadMessages = {
    "Unloading fighter physic!",
    "Unloading cloud",
    "Unloading player parts actuator",
    "Unloading lens tga",
    "Unloading sky",
    "Unloading carrier",
    "Unloading curvs",
    "Unloading geye",
    "Unloading player fighter 3d data",
    "Unloading TGAs",
    "Unloading terrain",
    "Unloading sound",
};

// The value returned by the first call is taken as the display counter after one raise, so
// subtracting 1 gives the counter as it stood. For example, if the call returns 0, the count is
// -1. The second call lowers it again, so reading the count leaves it unchanged.
int cursorCount() {
    const int count = platform::showCursor(true) - 1;
    platform::showCursor(false);
    return count;
}

// True only when every object a flight creates has been released. menuState and the tests use it
// as the sign that nothing from a flight lingers in the menu.
bool everyFlightGlobalNull() {
    bool none = playerAircraft == nullptr && landingGear == nullptr && gunSystem == nullptr &&
                carrier == nullptr && camera == nullptr && terrain == nullptr &&
                sky == nullptr && clouds == nullptr && airport == nullptr &&
                airportTextures == nullptr && airportMeshes == nullptr &&
                shadowTextures == nullptr && loadingTextures == nullptr &&
                lensTextures == nullptr && reflectionTextures == nullptr &&
                pilotTextures == nullptr && fighterTextures == nullptr &&
                seatTextures == nullptr && otherAircraft == nullptr &&
                canopyActuator == nullptr && hookActuator == nullptr &&
                cockpitTextures == nullptr && hud == nullptr;
    // Each slot of both arrays is folded into the result, so a single leftover part or curve makes
    // the whole check false.
    for (const Model* part : fighterParts) none = none && part == nullptr;
    for (const AeroCurve* curve : aeroCurves) none = none && curve == nullptr;
    return none;
}

// What the program's state outside the flight looks like between flights.
struct MenuState {
    int32_t screen = 0;
    // This starts at -1, which no real stack depth can equal. A depth that grows by one push
    // without its pop across a flight therefore shows up when menu readings are compared.
    GLint attributeDepth = -1;
    int cursor = 0;
    // Set only if window timer 0 fires within 50 ms of driven clock.
    bool timerRunning = false;
    uint8_t trigger = 0, zoom = 0, started = 0, prompt = 0;
    bool exitEnabled = false;
    bool globalsNull = false;
    float fieldOfView = 0.0f, nearPlane = 0.0f;
    // Every field is compared exactly, floats included. A field of view that comes back from a
    // flight as 67.5 instead of its menu value therefore fails the comparison.
    bool operator==(const MenuState& o) const {
        return screen == o.screen && attributeDepth == o.attributeDepth && cursor == o.cursor &&
               timerRunning == o.timerRunning && trigger == o.trigger && zoom == o.zoom &&
               started == o.started && prompt == o.prompt && exitEnabled == o.exitEnabled &&
               globalsNull == o.globalsNull && fieldOfView == o.fieldOfView &&
               nearPlane == o.nearPlane;
    }
};

// What a freshly loaded flight looks like.
struct FlightStart {
    int32_t screen = 0;
    uint8_t paused = 0, started = 0;
    // The -1 defaults differ from the 0 a fresh flight sets, so a field that was never read cannot
    // pass for a loaded start.
    double pausedAtValue = -1.0, firing = -1.0;
    int32_t shots = 0;
    bool exitEnabled = true;
    Vector3 aircraftAt, aircraftVelocity, carrierAt;
    float heading = -1.0f;
    int shadowImages = 0;
    // Exact comparison holds because two loads from the same data on the same driven clock are
    // expected to give identical numbers.
    bool operator==(const FlightStart& o) const {
        auto same = [](const Vector3& a, const Vector3& b) {
            return a.x == b.x && a.y == b.y && a.z == b.z;
        };
        return screen == o.screen && paused == o.paused && started == o.started &&
               pausedAtValue == o.pausedAtValue && firing == o.firing && shots == o.shots &&
               exitEnabled == o.exitEnabled && same(aircraftAt, o.aircraftAt) &&
               same(aircraftVelocity, o.aircraftVelocity) && same(carrierAt, o.carrierAt) &&
               heading == o.heading && shadowImages == o.shadowImages;
    }
};

// Each test runs the real program through runApp with a callback on every idle pass. turns counts
// those passes, and each test acts at fixed turn numbers.
class WorldLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A pad is plugged in, so the start-up tells of no missing joystick
        // and every message box seen here is the flight's.
        platform::headless::plugJoystick("Test pad", false);
        // Resets the global screen state so a value left by an earlier test cannot pass as the
        // menu.
        screenState = -1;
        // The camera checks below expect the 640x480 screen this file sets.
        dir.writeFile("data/config.cfg", "/S:640x480\n/V:80\n/C:640x480\n");
        // A fixed start on the driven clock makes the timer checks count from a known time.
        platform::headless::setClock(1000);
    }
    void TearDown() override {
        // The hook set by recordLoadingScreen captures this fixture, so it is cleared before the
        // fixture goes away.
        platform::headless::setSwapHook(nullptr);
        platform::headless::unplugJoystick();
    }

    // Replaces the linked data folder by a folder of links to its files, so
    // one file of it can be changed without touching the repository's tree.
    void detachFolder(const std::string& relative) {
        const fs::path here = fs::path(dir.path()) / relative;
        // read_symlink throws if the path is not a link, so the folder must be a link into the
        // data tree.
        const fs::path source = fs::read_symlink(here);
        // Removing a symlink removes only the link, never the folder it points to.
        fs::remove(here);
        fs::create_directory(here);
        // Each entry becomes its own link. One file can then be dropped or replaced while the rest
        // still reach the real data.
        for (const auto& entry : fs::directory_iterator(source))
            fs::create_symlink(entry.path(), here / entry.path().filename());
    }
    // Drops the link to one data file, so it is missing, or can be written.
    void unlinkFile(const std::string& relative) {
        const fs::path p = fs::path(dir.path()) / relative;
        // Only a link is removed, so no real data file is ever deleted. A failed ASSERT here
        // returns from this helper only.
        ASSERT_TRUE(fs::is_symlink(p)) << relative;
        fs::remove(p);
    }

    // Records the loading screen's lines as its frames are swapped (the
    // loading screen draws inside the key's handling, before the flight or
    // the menu runs again).
    void recordLoadingScreen() {
        // The hook runs on each buffer swap. For example, if the loading screen swaps twice while
        // showing "Cloud setup", that line is recorded once.
        platform::headless::setSwapHook([this](platform::WindowHandle) {
            // Each step shows its own line once; later frames (the flight's
            // first) still hold the last line and are not a step.
            if (recording && loadingMessage != nullptr && loadingMessage != lastLine)
                shown.push_back(loadingMessage);
            // lastLine is tracked even while not recording. Turning recording on then does not
            // record the line that is already on screen.
            lastLine = loadingMessage;
        });
    }

    // True when window timer 0 fires within ms of driven clock. The queue
    // is read here, so a due timer message is taken before any screen sees it.
    bool timerFiresWithin(uint32_t ms) {
        platform::headless::advanceClock(ms);
        // While reading is set, the idle callbacks return at once, so passes made while draining
        // the queue do not count as turns.
        reading = true;
        bool fired = false;
        platform::Message m;
        while (platform::peekMessage(m)) {
            // Only timer 0 is swallowed. Every other message is dispatched as usual so its
            // handlers still run.
            if (m.type == platform::MsgTimer && m.wParam == 0)
                fired = true;
            else
                platform::dispatchMessage(m);
        }
        reading = false;
        return fired;
    }

    // Reading the state has side effects: it advances the clock 50 ms and consumes a due timer
    // message. Every reading that is compared is taken the same way.
    MenuState menuState() {
        MenuState s;
        s.screen = screenState;
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &s.attributeDepth);
        s.cursor = cursorCount();
        // 50 ms exceeds the joystick timer's 10 ms period, so a running timer surely fires in this
        // window.
        s.timerRunning = timerFiresWithin(50);
        s.trigger = triggerHeld;
        s.zoom = zoomed;
        s.started = simStarted;
        s.prompt = exitPrompt;
        s.exitEnabled = exitButton.isEnabled();
        s.globalsNull = everyFlightGlobalNull();
        s.fieldOfView = renderContext->fovY;
        s.nearPlane = renderContext->nearPlane;
        return s;
    }

    // Reads only globals. Objects that were not made leave their fields at the defaults.
    static FlightStart flightStart() {
        FlightStart s;
        s.screen = screenState;
        s.paused = simPaused;
        s.started = simStarted;
        s.pausedAtValue = pausedAt;
        s.firing = firingTime;
        s.shots = shotsLeft;
        s.exitEnabled = exitButton.isEnabled();
        if (playerAircraft != nullptr && playerAircraft->model != nullptr) {
            s.aircraftAt = playerAircraft->model->position;
            s.aircraftVelocity = playerAircraft->model->velocity;
            s.heading = playerAircraft->model->heading();
        }
        if (carrier != nullptr) s.carrierAt = carrier->position;
        // Stays 0 when the shadow list was not loaded.
        if (shadowTextures != nullptr) s.shadowImages = shadowTextures->count;
        return s;
    }

    // Whatever the flight changed that leaving must give back.
    static void changeWhatAFlightChanges() {
        // Each call lowers the display counter. After leaving, the counter must again match the
        // first menu reading.
        platform::showCursor(false);
        platform::showCursor(false);
        triggerHeld = 1;
        zoomed = 1;
        exitButton.enable();
        exitPrompt = 1;
        // 67.5 differs from the menu's value, so a leave that does not restore the field of view
        // shows in menuState.
        renderContext->setFieldOfView(67.5f);
    }

    static void leaveWithCtrlQ() {
        // Control is held around the Q press and released last, so later passes see no Control
        // held.
        testsupport::keyDownOnly(platform::vk::Control);
        pressKey('Q');
        testsupport::keyUpOnly(platform::vk::Control);
    }

    // Data folders inside this directory are read as symlinks by detachFolder.
    testsupport::TempWorkingDir dir;
    bool recording = false;
    bool reading = false;
    long turns = 0;  // idle passes seen outside timerFiresWithin
    std::vector<std::string> shown;
    // Compared by pointer, not text: each step sets loadingMessage to a different string, which
    // counts as a new line.
    const char* lastLine = nullptr;
};

TEST_F(WorldLoadingTest, FLoadsInOrderIntoAPausedFlight) {
    std::vector<std::string> loadShown;
    bool checked = false;
    // Turns 0 and 1 pass idle. Loading runs inside the F key's handling, so by turn 3 the flight
    // is either loaded or has failed.
    auto run = testsupport::runApp(testsupport::allModes(), [&](long) {
        if (reading) return;
        const long turn = turns++;
        if (turn == 2) {
            recordLoadingScreen();
            recording = true;
            // Noon of 29 February 2004: the flight's sky takes today's date.
            platform::headless::setCalendarSeconds(1078056000);
            pressKey('F');
        } else if (turn == 3) {
            recording = false;
            loadShown = shown;
            shown.clear();
            checked = true;
            EXPECT_EQ(screenState, Flight);
            EXPECT_EQ(simPaused, 1);
            EXPECT_EQ(simStarted, 0);
            EXPECT_EQ(pausedAt, 0.0);
            // shotsLeft and the gun's projectilesLeft are separate counters, checked separately.
            EXPECT_EQ(shotsLeft, 12000);
            EXPECT_EQ(firingTime, 0.0);
            EXPECT_FALSE(exitButton.isEnabled());
            EXPECT_EQ(exitPrompt, 0);
            EXPECT_EQ(loadingTextures, nullptr);
            EXPECT_TRUE(platform::headless::messageBoxes().empty());

            ASSERT_NE(playerAircraft, nullptr);
            ASSERT_NE(carrier, nullptr);
            ASSERT_NE(camera, nullptr);
            ASSERT_NE(terrain, nullptr);
            ASSERT_NE(gunSystem, nullptr);
            ASSERT_NE(landingGear, nullptr);
            ASSERT_NE(shadowTextures, nullptr);
            Model* root = fighterParts[Fuselage];
            ASSERT_NE(root, nullptr);
            // Heading north at 230 knots (118.32 m/s) from the start point.
            EXPECT_EQ(playerAircraft->model, root);
            EXPECT_NEAR(root->position.x, 240000.0, 0.01);
            EXPECT_NEAR(root->position.y, -635071.0, 0.01);
            EXPECT_NEAR(root->position.z, 500.0, 0.01);
            // 230 knots × 0.5144 m/s per knot gives 118.32 m/s, all along y.
            EXPECT_NEAR(root->velocity.y, 118.32, 0.05);
            EXPECT_NEAR(root->velocity.x, 0.0, 0.05);
            EXPECT_EQ(playerAircraft->terrain, terrain);
            EXPECT_TRUE(aeroCurves[VardexLiftCurve]->isLoaded());
            // The carrier lies on the sea, the camera rides the aircraft.
            EXPECT_EQ(carrier->position.x, 312000.0f);
            EXPECT_EQ(carrier->position.y, -417000.0f);
            EXPECT_NEAR(carrier->position.z, 0.0, 1.0);
            EXPECT_GT(carrier->vertexCount(), 100);
            EXPECT_EQ(camera->rideModel, root);
            EXPECT_EQ(camera->screenWidth, 640);
            EXPECT_EQ(camera->screenHeight, 480);
            EXPECT_EQ(camera->terrain, terrain);
            // Terrain and sky hold the camera's eye by address, so they follow the camera without
            // being updated.
            EXPECT_EQ(terrain->cameraPosition, &camera->eye);
            EXPECT_FALSE(terrain->vertices.empty());
            // The gun of the fighter: 0.5-inch rounds of 720 grains.
            EXPECT_EQ(gunSystem->model, root);
            EXPECT_FLOAT_EQ(gunSystem->step, 0.01f);
            EXPECT_EQ(gunSystem->projectilesLeft, 444300);
            EXPECT_FLOAT_EQ(gunSystem->lifetime, 1.5f);
            EXPECT_FLOAT_EQ(gunSystem->ammunition.muzzleSpeed, 1015.98f);
            EXPECT_NE(gunSystem->random, nullptr);
            EXPECT_EQ(landingGear->model, root);
            EXPECT_EQ(landingGear->terrain, terrain);
            EXPECT_EQ(landingGear->legs[NoseLeg].part, fighterParts[NoseGearUp]);
            EXPECT_GE(shadowTextures->count, 1);
            // The sky draws around the camera's eye on today's date, the
            // clouds lie 7.5 km up around the start, and the land under the
            // airport is levelled to the airport's surface.
            ASSERT_NE(sky, nullptr);
            EXPECT_EQ(sky->hasView, 1);
            EXPECT_EQ(sky->cameraPosition, &camera->eye);
            EXPECT_EQ(sky->year, 2004);
            EXPECT_EQ(sky->month, 2);
            EXPECT_EQ(sky->day, 29);
            EXPECT_EQ(skyEnabled, 1);
            EXPECT_FLOAT_EQ(fogStart, 5000.0f);
            EXPECT_FLOAT_EQ(fogEnd, 28000.0f);
            ASSERT_NE(clouds, nullptr);
            EXPECT_EQ(clouds->generated, 1);
            EXPECT_FLOAT_EQ(clouds->baseAltitude(), 7500.0f);
            EXPECT_EQ(clouds->lastCenter.y, -635071.0f);
            ASSERT_NE(airport, nullptr);
            ASSERT_NE(airportTextures, nullptr);
            ASSERT_NE(airportMeshes, nullptr);
            EXPECT_EQ(airport->meshes, airportMeshes);
            const Vector3 runway = airport->runwayStart();
            // A point at height 0 over the runway start lies -elevation above ground when the
            // ground there sits at the airport's elevation. For example, an elevation of 10 m
            // gives -10.
            EXPECT_NEAR(terrain->heightAboveGround(Vector3(runway.x, runway.y, 0.0f)),
                        -airport->elevation, 1.0);
            // Glow, ring and spot; the reflection box's five sides.
            ASSERT_NE(lensTextures, nullptr);
            EXPECT_EQ(lensTextures->count, 3);
            ASSERT_NE(reflectionTextures, nullptr);
            EXPECT_EQ(reflectionTextures->count, 5);
            // The joystick's timer runs every 10 ms.
            EXPECT_FALSE(timerFiresWithin(5));
            EXPECT_TRUE(timerFiresWithin(6));
            // shown was cleared at the loading check, so it now collects only the unloading lines.
            recording = true;
            leaveWithCtrlQ();
        } else if (turn == 4) {
            recording = false;
            EXPECT_EQ(screenState, MainMenu);
            EXPECT_TRUE(everyFlightGlobalNull());
            // Escape in the main menu ends the program, which the exit code 0 check relies on.
            pressKey(platform::vk::Escape);
        }
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(checked);
    EXPECT_EQ(loadShown, kLoadMessages);
    EXPECT_EQ(shown, kUnloadMessages);
}

TEST_F(WorldLoadingTest, FlyLeaveFlyLeaveGivesTheSameStateTwice) {
    std::vector<MenuState> menus;
    std::vector<FlightStart> flights;
    auto run = testsupport::runApp(testsupport::allModes(), [&](long) {
        if (reading) return;
        // Turns 2 and 6 read the menu and press F, 3 and 7 read the fresh flight and leave, 4 and
        // 8 read the menu again, and 9 quits. Turn 5 is idle.
        switch (turns++) {
        case 2:
        case 6:
            menus.push_back(menuState());
            pressKey('F');
            break;
        case 3:
        case 7:
            flights.push_back(flightStart());
            changeWhatAFlightChanges();
            // The time of day and the keyboard axes are the player's, not
            // the flight's: they stay.
            clockHour = 7;
            // Set during the flight; the menu readings at turns 4 and 8 check that leaving keeps
            // them.
            keyThrottle = 80.0f;
            leaveWithCtrlQ();
            break;
        case 4:
        case 8:
            menus.push_back(menuState());
            EXPECT_EQ(clockHour, 7);
            EXPECT_EQ(keyThrottle, 80.0f);
            break;
        case 9:
            pressKey(platform::vk::Escape);
            break;
        default:
            break;
        }
    });
    EXPECT_EQ(run.exitCode, 0);
    // Sizes are asserted before indexing, so a run that ended early fails here instead of reading
    // past the end.
    ASSERT_EQ(menus.size(), 4u);
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[0].screen, Flight);
    EXPECT_EQ(flights[0].shadowImages, 1);
    // The second load starts exactly like the first, so nothing left by the first flight reaches
    // it.
    EXPECT_TRUE(flights[0] == flights[1]);
    EXPECT_EQ(menus[0].screen, MainMenu);
    EXPECT_TRUE(menus[0].globalsNull);
    EXPECT_FALSE(menus[0].timerRunning);
    // Every later menu reading must match the first one; the message lists the fields most likely
    // to drift.
    for (size_t i = 1; i < menus.size(); ++i) {
        EXPECT_TRUE(menus[i] == menus[0]) << "menu " << i << ": attribute depth "
                                          << menus[i].attributeDepth << " cursor "
                                          << menus[i].cursor << " timer " << menus[i].timerRunning
                                          << " zoom " << int(menus[i].zoom) << " trigger "
                                          << int(menus[i].trigger) << " fov "
                                          << menus[i].fieldOfView;
    }
    EXPECT_TRUE(platform::headless::messageBoxes().empty());
}

TEST_F(WorldLoadingTest, AFailedCameraReturnsToTheMenuWithNothingLoaded) {
    // Without its fuselage file the aircraft has no cockpit eye to ride.
    detachFolder("data/vdx");
    // The folder is detached first, so only the scratch link is dropped.
    unlinkFile("data/vdx/fuselage.obj");
    MenuState before, after;
    auto run = testsupport::runApp(testsupport::allModes(), [&](long) {
        if (reading) return;
        const long turn = turns++;
        if (turn == 2) {
            before = menuState();
            recordLoadingScreen();
            recording = true;
            pressKey('F');
        } else if (turn == 3) {
            // The load has already failed and returned to the menu inside the F handling, so turn
            // 3 sees the menu.
            recording = false;
            after = menuState();
            pressKey(platform::vk::Escape);
        }
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(after == before) << "attribute depth " << after.attributeDepth << " screen "
                                 << after.screen << " globals null " << after.globalsNull;
    ASSERT_EQ(platform::headless::messageBoxes().size(), 1u);
    EXPECT_EQ(platform::headless::messageBoxes()[0].text, "Camera setup failed");
    // Everything up to the camera's step, then the whole unloading.
    const auto camera = std::find(kLoadMessages.begin(), kLoadMessages.end(), "Camera setup");
    ASSERT_NE(camera, kLoadMessages.end());
    // camera + 1 keeps "Camera setup" itself. It sits at index 20, so 21 loading lines plus 12
    // unloading lines make 33 expected lines.
    std::vector<std::string> expected(kLoadMessages.begin(), camera + 1);
    expected.insert(expected.end(), kUnloadMessages.begin(), kUnloadMessages.end());
    EXPECT_EQ(shown, expected);
}

// One data file missing or damaged in a scratch copy of the tree: the flight
// still loads with that object null or empty, or, without the aircraft's
// body, goes back to the main menu after saying why; nothing crashes.
TEST_F(WorldLoadingTest, MissingOrDamagedDataNeverCrashes) {
    enum Outcome { Flies, BackToMenu };
    struct Case {
        const char* name;
        const char* folder;
        const char* file;
        // Remove leaves the file missing, Write replaces it with bytes, Folder puts a directory in
        // its place, and Fifo puts a named pipe there.
        enum { Remove, Write, Folder, Fifo } change;
        const char* bytes;
        Outcome outcome;
        const char* box;  // the message shown, or ""
        // Checked on the last loading frame, while the flight's objects still exist.
        std::function<bool()> loadedAsExpected;
    };
    const Case cases[] = {
        {"carrier missing", "data/ships", "data/ships/carr.obj", Case::Remove, "", Flies,
         "data/ships/carr.obj Not exist", [] { return carrier == nullptr; }},
        {"carrier a folder", "data/ships", "data/ships/carr.obj", Case::Folder, "", Flies,
         "data/ships/carr.obj Not exist", [] { return carrier == nullptr; }},
        {"carrier damaged", "data/ships", "data/ships/carr.obj", Case::Write,
         "v 1 x\nf 7 99999999 -3\n\x01\x02\xff garbage\n", Flies, "",
         [] { return carrier != nullptr; }},
        {"shadow list missing", "data/shadows", "data/shadows/shadow.ini", Case::Remove, "",
         Flies, "data/shadows/shadow.ini Not exist", [] { return shadowTextures == nullptr; }},
        {"shadow list names nothing there", "data/shadows", "data/shadows/shadow.ini",
         Case::Write, "T data/shadows/none.tga\n", Flies, "",
         [] { return shadowTextures == nullptr; }},
        {"shadow picture damaged", "data/shadows", "data/shadows/shadow.tga", Case::Write,
         "TRUEVISION? not a picture", Flies, "", [] { return shadowTextures == nullptr; }},
        {"lift curve missing", "data/curv", "data/curv/vdxcl.cuv", Case::Remove, "", Flies, "",
         [] { return !aeroCurves[VardexLiftCurve]->isLoaded(); }},
        {"lift curve damaged", "data/curv", "data/curv/vdxcl.cuv", Case::Write,
         "Pto 99999999999\nxMa nan\n1e999 1e999\n", Flies, "",
         [] { return !aeroCurves[VardexLiftCurve]->isLoaded(); }},
        {"lift curve a FIFO", "data/curv", "data/curv/vdxcl.cuv", Case::Fifo, "", Flies, "",
         [] { return !aeroCurves[VardexLiftCurve]->isLoaded(); }},
        // The body holds the cockpit eye: no camera can ride it.
        {"aircraft body missing", "data/vdx", "data/vdx/fuselage.obj", Case::Remove, "",
         BackToMenu, "Camera setup failed", [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs a fresh program in its own scratch directory, which is dropped at the end
        // of the iteration.
        testsupport::TempWorkingDir scratch;
        scratch.writeFile("data/config.cfg", "/S:640x480\n/V:80\n/C:640x480\n");
        // Same steps as detachFolder, done on the scratch directory instead of the fixture's.
        const fs::path here = fs::path(scratch.path()) / c.folder;
        const fs::path source = fs::read_symlink(here);
        fs::remove(here);
        fs::create_directory(here);
        for (const auto& entry : fs::directory_iterator(source))
            fs::create_symlink(entry.path(), here / entry.path().filename());
        // The link is removed for every kind of change. Write, Folder and Fifo then create a new
        // entry instead of writing through the link into the repository's file.
        fs::remove(fs::path(scratch.path()) / c.file);
        if (c.change == Case::Write) scratch.writeFile(c.file, c.bytes);
        if (c.change == Case::Folder) fs::create_directory(fs::path(scratch.path()) / c.file);
        if (c.change == Case::Fifo) {
            // mkfifo takes c.file relative to the current working directory. A failure here ends
            // the whole test, not only this case.
            ASSERT_EQ(mkfifo(c.file, 0600), 0);
        }

        bool endSeen = false, asExpected = false, othersMade = false;
        // Acts only on the frame showing the last loading line, and compares by text because the
        // string's address is not known here.
        auto watchTheEnd = [&](platform::WindowHandle) {
            if (loadingMessage == nullptr || std::string(loadingMessage) != "deleting tga loading")
                return;
            endSeen = true;
            // Evaluated at that moment because after leaving every flight global is null again.
            asExpected = c.loadedAsExpected();
            othersMade = playerAircraft != nullptr && camera != nullptr && terrain != nullptr &&
                         landingGear != nullptr && gunSystem != nullptr;
        };
        int32_t stateAfterF = 0;
        screenState = -1;
        // These are runApp's own pass numbers; no reading guard is needed because timerFiresWithin
        // is not called.
        auto run = testsupport::runApp(testsupport::allModes(), [&](long pass) {
            if (pass == 2) {
                platform::headless::setSwapHook(watchTheEnd);
                pressKey('F');
            }
            if (pass == 3) {
                stateAfterF = screenState;
                leaveWithCtrlQ();
            }
            if (pass == 4) pressKey(platform::vk::Escape);
        });
        // watchTheEnd captures this iteration's locals, so it is cleared before they go out of
        // scope.
        platform::headless::setSwapHook(nullptr);
        EXPECT_EQ(run.exitCode, 0);
        // A case that goes back to the menu never reaches the last loading line.
        EXPECT_EQ(endSeen, c.outcome == Flies);
        if (c.outcome == Flies) {
            EXPECT_TRUE(asExpected);
            EXPECT_TRUE(othersMade);
        }
        EXPECT_EQ(stateAfterF, c.outcome == Flies ? Flight : MainMenu);
        // Whether the flight was left or never started, no flight object may remain.
        EXPECT_TRUE(everyFlightGlobalNull());
        const auto& boxes = platform::headless::messageBoxes();
        if (c.box[0] == '\0') {
            EXPECT_TRUE(boxes.empty()) << boxes[0].text;
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.box);
        }
    }
}

}  // namespace
