/*
 * Runs the shell's real main loop on a headless platform and checks what it leaves behind: the
 * window and display sizes during the run, the mode after it, the exit code, the configuration
 * file, the message boxes and the input globals. Each test writes data/config.cfg into its own
 * temporary directory, then runApp calls the callback with a pass number. The callback injects
 * keys, mouse moves or window messages at chosen passes and reads the globals the loop set since
 * the previous pass. The last test calls resizeView directly in a small GL context and reads back
 * the projection.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "shell/configuration.h"
#include "shell/interface_setup.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "support/app_runner.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

using testsupport::allModes;
using testsupport::runApp;

// Wraps the out-parameter call so a test can compare the current mode inline; callers look only at
// width and height.
platform::DisplayMode currentMode() {
    platform::DisplayMode mode;
    platform::currentDisplayMode(mode);
    return mode;
}

class MainLoopTest : public ::testing::Test {
protected:
    // screenState, resolutionIndex and volume are globals that outlive a run, so each test starts
    // from these values rather than from what an earlier test left.
    void SetUp() override {
        screenState = -1;
        resolutionIndex = 0;
        volume = 0;
    }
    testsupport::TempWorkingDir dir;
};

TEST_F(MainLoopTest, OpensAtTheConfiguredSizeAndEscEndsWithTheModeRestored) {
    // Two sizes are offered, with 1024 x 768 chosen and volume 80; the checks below expect the
    // display at that size during the run and at 1280 x 1024 once it ends.
    dir.writeFile("data/config.cfg", "/S:1280x1024\n/S:1024x768\n/V:80\n/C:1024x768\n");
    int width = 0, height = 0;
    platform::DisplayMode during;
    int stateSeen = 0;
    auto run = runApp(allModes(), [&](long pass) {
        // By pass 2 the main menu is showing, and Esc there ends the loop with exit code 0.
        if (pass == 2) {
            platform::clientSize(mainWindow, width, height);
            during = currentMode();
            stateSeen = screenState;
            testsupport::pressKey(platform::vk::Escape);
        }
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    EXPECT_EQ(during.width, 1024);
    EXPECT_EQ(during.height, 768);
    EXPECT_EQ(stateSeen, MainMenu);
    EXPECT_EQ(currentMode().width, 1280);
    EXPECT_EQ(currentMode().height, 1024);
    // Leaving the loop releases the window and the rendering context and sets both globals to
    // null.
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_EQ(renderContext, nullptr);
    // The volume comes from the /V:80 line of the file.
    EXPECT_EQ(volume, 80);
    // Nothing but the missing joystick is told.
    ASSERT_EQ(platform::headless::messageBoxes().size(), 1u);
    EXPECT_EQ(platform::headless::messageBoxes()[0].text, "Joystick not found!");
}

TEST_F(MainLoopTest, MissingConfigurationStartsInTheLargestMode) {
    int width = 0;
    // Without a file the shell picks the larger of the two offered modes, shows the resolution
    // test box first and writes a new file.
    auto run = runApp({{1024, 768, 24, 60}, {800, 600, 24, 60}}, [&](long pass) {
        if (pass == 1) {
            int height;
            platform::clientSize(mainWindow, width, height);
            testsupport::pressKey(platform::vk::Escape);
        }
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(width, 1024);
    // The resolution test, then the missing joystick.
    ASSERT_EQ(platform::headless::messageBoxes().size(), 2u);
    EXPECT_EQ(platform::headless::messageBoxes()[1].text, "Joystick not found!");
    // The written file lists the offered sizes in the order given, a volume of 90 and the chosen
    // size as current.
    EXPECT_EQ(dir.readFile("data/config.cfg"), "/S:1024x768\n/S:800x600\n/V:90\n/C:1024x768\n");
}

TEST_F(MainLoopTest, WindowProcedureKeepsMouseAndModifierState) {
    dir.writeFile("data/config.cfg", "/S:640x480\n/V:80\n/C:640x480\n");
    struct Seen {
        int x, y, shift, ctrl;
    } seen[3] = {};
    // Each seen entry is taken one pass after its input was sent, because the window procedure
    // handles the messages while the loop runs between callbacks.
    runApp(allModes(), [&](long pass) {
        switch (pass) {
        case 1:
            testsupport::keyDownOnly(platform::vk::Shift);
            testsupport::moveMouse(300, 200);
            break;
        case 2:
            seen[0] = {mouseX, mouseY, shiftDown, ctrlDown};
            testsupport::keyUpOnly(platform::vk::Shift);
            testsupport::keyDownOnly(platform::vk::Control);
            // With a 640-wide client the test still expects mouseX to read 640, so the stored
            // coordinate is not clamped to the last pixel column.
            testsupport::moveMouse(640, 479);
            break;
        case 3:
            seen[1] = {mouseX, mouseY, shiftDown, ctrlDown};
            testsupport::keyUpOnly(platform::vk::Control);
            // Shift with a letter: the menu sees the plain key, and Esc still quits.
            testsupport::keyDownOnly(platform::vk::Shift);
            testsupport::pressKey('Q');
            break;
        case 4:
            // Shift was pressed again in pass 3 and never released, so it reads 1, and Ctrl reads
            // 0 after its key-up.
            seen[2] = {mouseX, mouseY, shiftDown, ctrlDown};
            testsupport::pressKey(platform::vk::Escape);
            break;
        }
    });
    EXPECT_EQ(seen[0].x, 300);
    EXPECT_EQ(seen[0].y, 200);
    EXPECT_EQ(seen[0].shift, 1);
    EXPECT_EQ(seen[0].ctrl, 0);
    EXPECT_EQ(seen[1].x, 640);
    EXPECT_EQ(seen[1].y, 479);
    EXPECT_EQ(seen[1].shift, 0);
    EXPECT_EQ(seen[1].ctrl, 1);
    EXPECT_EQ(seen[2].shift, 1);
    EXPECT_EQ(seen[2].ctrl, 0);
}

TEST_F(MainLoopTest, ClosingTheWindowEndsTheProgram) {
    dir.writeFile("data/config.cfg", "/S:640x480\n/V:80\n/C:640x480\n");
    auto run = runApp(allModes(), [&](long pass) {
        if (pass == 1)
            platform::headless::inject(platform::Message{mainWindow, platform::MsgClose, 0, 0});
    });
    EXPECT_EQ(run.exitCode, 0);
    // Fewer than ten passes shows that the close message ends the loop promptly, and the display
    // mode is restored on this path as well.
    EXPECT_LT(run.idlePasses, 10);
    EXPECT_EQ(currentMode().width, 1280);
}

TEST_F(MainLoopTest, ScreenStateOutsideTheTableDrawsNothingAndIgnoresKeys) {
    dir.writeFile("data/config.cfg", "/S:640x480\n/V:80\n/C:640x480\n");
    auto run = runApp(allModes(), [&](long pass) {
        if (pass == 1) {
            setScreen(Loading);
            testsupport::pressKey(platform::vk::Escape);
        }
        // Exit code 3 can only come from this postQuit; Esc ends a run with 0 in the other tests.
        if (pass == 5) platform::postQuit(3);
    });
    // Esc was not acted on while loading; the loop ran on until the quit.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_GE(run.idlePasses, 5);
}

// resizeView sets a perspective projection with a 45-degree vertical field, so projection[5] is f
// = 1 / tan(22.5°), about 2.414, and projection[0] is f divided by the aspect, about 1.811 at 1024
// x 768. A zero height is taken as 1, which gives an aspect of 800 in the first case and a
// viewport one pixel high.
TEST(ResizeView, ZeroHeightIsTakenAsOne) {
    testsupport::GlTestContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    struct Case {
        int width, height;
        double aspect;
    } cases[] = {{800, 0, 800.0}, {1024, 768, 1024.0 / 768.0}, {640, 480, 640.0 / 480.0}};
    for (const Case& c : cases) {
        resizeView(c.width, c.height);
        GLfloat projection[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLint mode;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
        EXPECT_NEAR(projection[0], f / c.aspect, 1e-5);
        EXPECT_NEAR(projection[5], f, 1e-5);
        EXPECT_TRUE(std::isfinite(projection[10]));
        EXPECT_EQ(viewport[3], c.height == 0 ? 1 : c.height);
        // resizeView leaves the matrix mode at modelview for the drawing that follows it.
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
}

}  // namespace
