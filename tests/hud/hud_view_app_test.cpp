// The HUD in the real program: F flies, P starts, F1 shows the HUD view,
// whose window holds HUD-coloured symbols; H turns them yellow, I hides
// them and O shows them again.
#include <gtest/gtest.h>

#include <functional>

#include "hud/hud.h"
#include "platform/platform.h"
#include "render/render_context.h"
#include "scene/model.h"
#include "shell/flight_state.h"
#include "shell/interface_setup.h"
#include "shell/main_loop.h"
#include "shell/world_loading.h"
#include "world/airport.h"
#include "support/app_runner.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

using testsupport::pressKey;

constexpr int kW = 640;
constexpr int kH = 480;

// Pixels of a colour inside the canvas box (395, 150)-(620, 390): the HUD
// window with the heading tape above it, at 640 x 480.
int countInBox(const testsupport::Picture& pic, int x0, int y0, int x1, int y1,
               const std::function<bool(const unsigned char*)>& test) {
    int n = 0;
    for (int y = y0 * kH / 768; y < y1 * kH / 768; ++y)
        for (int x = x0 * kW / 1024; x < x1 * kW / 1024; ++x)
            if (test(pic.at(x, y))) ++n;
    return n;
}

int countInHud(const testsupport::Picture& pic, const std::function<bool(const unsigned char*)>& test) {
    return countInBox(pic, 395, 150, 620, 390, test);
}

// The middle of the HUD window between the text columns: the ladder, the
// flight-path marker and the steering cue only.
int countInLadderColumn(const testsupport::Picture& pic,
                        const std::function<bool(const unsigned char*)>& test) {
    return countInBox(pic, 470, 240, 520, 379, test);
}

// Below the frame-rate line at the top left.
int countOutsideHud(const testsupport::Picture& pic, const std::function<bool(const unsigned char*)>& test) {
    int n = 0;
    for (int y = 30; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool inside = y >= 140 * kH / 768 && y < 400 * kH / 768 && x >= 385 * kW / 1024 &&
                                x < 630 * kW / 1024;
            if (!inside && test(pic.at(x, y))) ++n;
        }
    return n;
}

bool hudGreen(const unsigned char* p) { return p[1] > 220 && p[0] < 50 && p[2] < 50; }
bool hudYellow(const unsigned char* p) { return p[0] > 220 && p[1] > 220 && p[2] < 50; }

class HudViewApp : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::plugJoystick("Test pad", false);
        dir.writeFile("data/config.cfg", "/S:640x480\n/V:80\n/C:640x480\n");
        platform::headless::setClock(1000);
    }
    // The run sets the platform up afresh: the hook goes in once it runs.
    void hookSwaps() {
        platform::headless::setSwapHook([this](platform::WindowHandle) {
            if (!grab) return;
            shots.push_back(testsupport::readPicture(kW, kH, false));
            grab = false;
        });
    }
    void TearDown() override {
        platform::headless::setSwapHook(nullptr);
        platform::headless::unplugJoystick();
    }

    testsupport::TempWorkingDir dir;
    bool grab = false;
    std::vector<testsupport::Picture> shots;
};

TEST_F(HudViewApp, HudViewShowsHudColouredSymbolsAndHChangesTheirColour) {
    long turns = 0;
    float fieldOfViewZoomed = 0.0f;
    float tapeHalfRange = 0.0f, tapeHalfWidth = 0.0f;
    std::vector<Vector3> waypoints, expectedWaypoints;
    const auto run = testsupport::runApp(testsupport::allModes(), [&](long) {
        platform::headless::advanceClock(20);
        switch (turns++) {
        case 1:
            hookSwaps();
            break;
        case 2:
            pressKey('F');
            break;
        case 3:
            pressKey('P');
            pressKey(platform::vk::F1);
            break;
        case 6:
            grab = true;
            if (hud != nullptr) {
                tapeHalfRange = hud->tapeHalfRange;
                tapeHalfWidth = hud->tapeHalfWidth;
                waypoints = hud->waypoints;
                expectedWaypoints = {Vector3(7789.0f, -2372.0f, 0.0f)};
                if (airport != nullptr) expectedWaypoints.push_back(airport->runwayStart());
                if (carrier != nullptr) expectedWaypoints.push_back(carrier->position);
            }
            break;
        case 8:
            pressKey('H');
            break;
        case 10:
            grab = true;
            break;
        case 12:
            pressKey('I');
            break;
        case 14:
            grab = true;
            break;
        case 16:
            pressKey('O');
            pressKey(platform::vk::BackQuote);
            break;
        case 18:
            grab = true;
            if (hud != nullptr) fieldOfViewZoomed = hud->fieldOfView;
            break;
        case 20:
            testsupport::keyDownOnly(platform::vk::Control);
            pressKey('Q');
            testsupport::keyUpOnly(platform::vk::Control);
            break;
        case 22:
            pressKey(platform::vk::Escape);
            break;
        default:
            break;
        }
    });
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(shots.size(), 4u);
    testsupport::saveScreenshot(shots[0], "hud_view_green");
    testsupport::saveScreenshot(shots[1], "hud_view_yellow");

    // Green symbols in the HUD window and none of that green elsewhere.
    const int green = countInHud(shots[0], hudGreen);
    EXPECT_GT(green, 300);
    EXPECT_LT(green, 20000);
    EXPECT_LT(countOutsideHud(shots[0], hudGreen), 20);
    EXPECT_LT(countInHud(shots[0], hudYellow), 20);
    EXPECT_GT(countInLadderColumn(shots[0], hudGreen), 20);
    // H: the same symbols in yellow.
    const int yellow = countInHud(shots[1], hudYellow);
    EXPECT_GT(yellow, green / 2);
    EXPECT_LT(countInHud(shots[1], hudGreen), 20);
    // I hides them; O shows them again (yellow, as H left it).
    EXPECT_LT(countInHud(shots[2], hudYellow), 20);
    EXPECT_GT(countInHud(shots[3], hudYellow), green / 2);
    // The carrier fighter's tape: 19 degrees either side on 60 canvas units.
    EXPECT_EQ(tapeHalfRange, 19.0f);
    EXPECT_FLOAT_EQ(tapeHalfWidth, 60.0f * kW / 1024.0f);
    // The north-west point, the runway's start and the carrier, in that order.
    ASSERT_EQ(expectedWaypoints.size(), 3u);
    ASSERT_EQ(waypoints.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(waypoints[i].x, expectedWaypoints[i].x) << i;
        EXPECT_EQ(waypoints[i].y, expectedWaypoints[i].y) << i;
    }
    // The back-quote's zoom reaches the HUD's field of view.
    EXPECT_FLOAT_EQ(fieldOfViewZoomed, 67.5f);
}

}  // namespace
