// The menus walked through real messages on the real main loop, with the
// data tree's pictures and fonts, and what they draw read back.
#include <gtest/gtest.h>

#include <string>

#include "media/texture_library.h"
#include "render/render_context.h"
#include "shell/configuration.h"
#include "shell/credits_screen.h"
#include "shell/interface_setup.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "support/app_runner.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

using testsupport::Picture;

constexpr uint32_t kSlideDone = 300;  // ms after a screen change; the slide takes 250

// The frame last swapped: Mesa keeps it in the back buffer after the swap,
// and the front buffer of an Xvfb window reads back black.
Picture lastFrame() { return testsupport::readPicture(screenWidth, screenHeight, false); }

// Pixels in the canvas box (x0, y0)-(x1, y1) that match the colour test.
template <typename Test>
int countInCanvasBox(const Picture& p, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0 * p.height / 768; y < y1 * p.height / 768; ++y)
        for (int x = x0 * p.width / 1024; x < x1 * p.width / 1024; ++x)
            if (test(p.at(x, y))) ++n;
    return n;
}

bool yellowInk(const unsigned char* c) { return c[0] > 200 && c[1] > 200 && c[2] < c[0] - 90; }

void clickAt(const Button& b) {
    testsupport::moveMouse((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    testsupport::clickLeft();
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        screenState = -1;
        platform::headless::setClock(100000);
    }
    void writeConfig(const char* text) { dir.writeFile("data/config.cfg", text); }

    testsupport::TempWorkingDir dir;
};

TEST_F(MenuTest, MainMenuDrawsItsLinesAfterTheSlide) {
    writeConfig("/S:1280x1024\n/S:1024x768\n/S:640x480\n/V:80\n/C:1024x768\n");
    int midSlide = -1, settled = -1, right = -1;
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        if (pass == 0) platform::headless::advanceClock(100);  // mid-slide
        if (pass == 1) {
            midSlide = countInCanvasBox(lastFrame(), 617, 236, 930, 268, yellowInk);
            platform::headless::advanceClock(kSlideDone);
        }
        if (pass == 2) {
            Picture p = lastFrame();
            testsupport::saveScreenshot(p, "main_menu_1024");
            settled = countInCanvasBox(p, 617, 236, 930, 268, yellowInk);
            // Nothing yellow below the last line.
            right = countInCanvasBox(p, 617, 460, 1000, 600, yellowInk);
            testsupport::pressKey(platform::vk::Escape);
        }
    });
    EXPECT_GT(settled, 500) << "the first menu line is not where it should be";
    EXPECT_LT(midSlide, settled / 4) << "the menu did not slide in";
    EXPECT_EQ(right, 0);
}

TEST_F(MenuTest, CreditsAndBack) {
    writeConfig("/S:1024x768\n/V:80\n/C:1024x768\n");
    int states[3] = {};
    int ink = 0;
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        switch (pass) {
        case 1:
            testsupport::keyDownOnly(platform::vk::Shift);
            testsupport::pressKey('C');
            break;
        case 2:
            states[0] = screenState;
            testsupport::keyUpOnly(platform::vk::Shift);
            platform::headless::advanceClock(kSlideDone);
            break;
        case 3: {
            Picture p = lastFrame();
            testsupport::saveScreenshot(p, "credits_1024");
            // The first credit line: 30 characters at 0.9 x 12 units each.
            ink = countInCanvasBox(p, 150, 226, 150 + 324, 240, [](const unsigned char* c) {
                return c[0] > 150 && c[1] > 150 && c[2] < 80;
            });
            testsupport::pressKey(platform::vk::Escape);
            break;
        }
        case 4:
            states[1] = screenState;
            testsupport::pressKey(platform::vk::Escape);
            break;
        }
    });
    EXPECT_EQ(states[0], Credits);
    EXPECT_EQ(states[1], MainMenu);
    EXPECT_GT(ink, 200);
    EXPECT_STREQ(kCreditLines[0], "Vardex Simulation Version 1.00");
}

TEST_F(MenuTest, VolumeCyclesAndCancelKeepsTheFile) {
    const char* file = "/S:1024x768\n/V:80\n/C:1024x768\n";
    writeConfig(file);
    std::vector<int> volumes;
    int state = 0;
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        if (pass == 1) testsupport::pressKey('O');
        if (pass >= 2 && pass <= 6) {
            if (pass > 2) volumes.push_back(volume);
            clickAt(volumeButton);
        }
        if (pass == 7) {
            volumes.push_back(volume);
            clickAt(cancelButton);
        }
        if (pass == 8) {
            state = screenState;
            testsupport::pressKey(platform::vk::Escape);
        }
    });
    EXPECT_EQ(volumes, (std::vector<int>{90, 100, 0, 10, 20}));
    EXPECT_EQ(state, MainMenu);
    EXPECT_EQ(volume, 20);  // the volume in use keeps the change
    EXPECT_EQ(savedVolume, 80);
    EXPECT_EQ(dir.readFile("data/config.cfg"), file);
}

TEST_F(MenuTest, ResolutionAlternatesAndOkRecreatesTheWindow) {
    writeConfig("/S:1024x768\n/S:640x480\n/V:80\n/C:1024x768\n");
    std::vector<int> pending;
    int width = 0, height = 0, state = 0;
    platform::DisplayMode mode;
    int ink = 0;
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        if (pass == 1) testsupport::pressKey('O');
        if (pass >= 2 && pass <= 4) {
            clickAt(resolutionButton);
        }
        if (pass >= 3 && pass <= 5) pending.push_back(pendingResolutionIndex);
        if (pass == 5) platform::headless::advanceClock(kSlideDone);
        if (pass == 6) {
            testsupport::saveScreenshot(lastFrame(), "options_1024");
            clickAt(okButton);
        }
        if (pass == 7) platform::headless::advanceClock(kSlideDone);
        if (pass == 8) {
            platform::clientSize(mainWindow, width, height);
            platform::currentDisplayMode(mode);
            state = screenState;
            Picture p = lastFrame();
            testsupport::saveScreenshot(p, "main_menu_640");
            ink = countInCanvasBox(p, 617, 236, 930, 268, yellowInk);
            testsupport::pressKey(platform::vk::Escape);
        }
    });
    EXPECT_EQ(pending, (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(mode.width, 640);
    EXPECT_EQ(state, MainMenu);
    EXPECT_GT(ink, 150) << "the re-created window does not draw the menu";
    EXPECT_EQ(dir.readFile("data/config.cfg"), "/S:1024x768\n/S:640x480\n/V:80\n/C:640x480\n");
}

TEST_F(MenuTest, OkWithoutResolutionChangeWritesTheFileAndKeepsTheWindow) {
    writeConfig("/S:1024x768\n/V:80\n/C:1024x768\n");
    platform::WindowHandle before = nullptr, after = nullptr;
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        if (pass == 1) {
            before = mainWindow;
            testsupport::pressKey('O');
        }
        if (pass == 2) clickAt(volumeButton);
        if (pass == 3) {
            // Pressed outside, released inside: still a click.
            testsupport::moveMouse(5, 5);
            platform::headless::inject(
                platform::Message{mainWindow, platform::MsgLeftButtonDown, 1, 0});
            testsupport::moveMouse(okButton.left + 1, okButton.bottom);
            platform::headless::inject(
                platform::Message{mainWindow, platform::MsgLeftButtonUp, 0, 0});
        }
        if (pass == 4) {
            after = mainWindow;
            testsupport::pressKey(platform::vk::Escape);
        }
    });
    EXPECT_EQ(before, after);
    EXPECT_EQ(dir.readFile("data/config.cfg"), "/S:1024x768\n/V:90\n/C:1024x768\n");
    EXPECT_EQ(savedVolume, 90);
}

TEST_F(MenuTest, ScreensLookRightAtTheSmallestAndLargestSizes) {
    for (const char* size : {"640x480", "1280x1024"}) {
        writeConfig((std::string("/S:") + size + "\n/V:80\n/C:" + size + "\n").c_str());
        int ink = 0;
        testsupport::runApp(testsupport::allModes(), [&](long pass) {
            if (pass == 1) platform::headless::advanceClock(kSlideDone);
            if (pass == 2) {
                Picture p = lastFrame();
                testsupport::saveScreenshot(p, (std::string("main_menu_") + size).c_str());
                ink = countInCanvasBox(p, 617, 236, 930, 268, yellowInk);
                testsupport::pressKey('O');
            }
            if (pass == 3) platform::headless::advanceClock(kSlideDone);
            if (pass == 4) {
                testsupport::saveScreenshot(lastFrame(),
                                            (std::string("options_") + size).c_str());
                testsupport::pressKey(platform::vk::Escape);
            }
            if (pass == 5) testsupport::pressKey(platform::vk::Escape);
        });
        EXPECT_GT(ink, 100) << size;
    }
}

TEST_F(MenuTest, LoadingScreenShowsTheScrambledPictureAndTheMessage) {
    writeConfig("/S:1024x768\n/V:80\n/C:1024x768\n");
    int loaded = 0, message = 0, picture = 0;
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        if (pass != 1) return;
        loadingTextures = new TextureLibrary();
        loadingTextures->load("data/tgalib/tgalibL2.ini");
        loaded = loadingTextures->count;
        loadingMessage = "loading airport data";
        showLoadingScreen();
        Picture p = lastFrame();
        testsupport::saveScreenshot(p, "loading_1024");
        message = countInCanvasBox(p, 100, 518, 100 + 20 * 24, 550, [](const unsigned char* c) {
            return c[2] > 150 && c[2] > c[0] + 40;
        });
        // The picture itself: the top half is neither flat nor black.
        picture = countInCanvasBox(p, 0, 0, 1024, 300, [](const unsigned char* c) {
            return c[0] + c[1] + c[2] > 120;
        });
        delete loadingTextures;
        loadingTextures = nullptr;
        loadingMessage = nullptr;
        testsupport::pressKey(platform::vk::Escape);
    });
    EXPECT_EQ(loaded, 1);
    EXPECT_GT(message, 300);
    EXPECT_GT(picture, 20000);
}

}  // namespace
