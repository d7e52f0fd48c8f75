// The menus walked through real messages on the real main loop, with the
// data tree's pictures and fonts, and what they draw read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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

// A display that cannot take the configured size keeps its mode; the window
// covers it and the menu is laid out at the window's real size. Only a
// desktop smaller than 640 x 480, or one that cannot be read, is told.
TEST_F(MenuTest, StartsOnADisplayWithoutTheConfiguredSize) {
    struct Case {
        const char* name;
        std::vector<platform::DisplayMode> modes;
        const char* file;  // null: no configuration file
        std::vector<std::string> boxes;
        int width, height;  // the window's client size; 0: ended before any frame
        const char* written;
    } cases[] = {
        {"first start on a wide desktop", {{1920, 1080, 24, 60}}, nullptr,
         {"해상도 시험 / Resolution Test"}, 1920, 1080, "/S:1280x1024\n/V:90\n/C:1280x1024\n"},
        {"file asks for 640 x 480", {{1024, 768, 24, 60}}, "/S:1024x768\n/V:50\n", {}, 1024, 768,
         "/S:1024x768\n/V:50\n"},
        {"desktop below the smallest size", {{600, 400, 24, 60}},
         "/S:640x480\n/V:50\n/C:640x480\n", {"Display Mode Not Compatible"}, 0, 0,
         "/S:640x480\n/V:50\n/C:640x480\n"},
        {"display cannot be read", {}, "/S:800x600\n/V:50\n/C:800x600\n",
         {"Could Not Enum Display Settings"}, 800, 600, "/S:800x600\n/V:50\n/C:800x600\n"},
    };
    for (const Case& c : cases) {
        screenState = -1;
        if (c.file != nullptr) writeConfig(c.file);
        else std::remove((dir.path() + "/data/config.cfg").c_str());
        int client[2] = {}, screen[2] = {}, context[2] = {};
        int ink = -1, below = -1;
        platform::DisplayMode during;
        auto run = testsupport::runApp(c.modes, [&](long pass) {
            if (pass == 1) platform::headless::advanceClock(kSlideDone);
            if (pass == 2) {
                platform::clientSize(mainWindow, client[0], client[1]);
                screen[0] = screenWidth;
                screen[1] = screenHeight;
                context[0] = renderContext->width;
                context[1] = renderContext->height;
                platform::currentDisplayMode(during);
                Picture p = lastFrame();
                if (c.width == 1920) testsupport::saveScreenshot(p, "main_menu_1920x1080");
                ink = countInCanvasBox(p, 617, 236, 930, 268, yellowInk);
                below = countInCanvasBox(p, 617, 460, 1000, 600, yellowInk);
                testsupport::pressKey(platform::vk::Escape);
            }
        });
        EXPECT_EQ(run.exitCode, 0) << c.name;
        std::vector<std::string> boxes;
        for (const auto& b : platform::headless::messageBoxes()) boxes.push_back(b.text);
        EXPECT_EQ(boxes, c.boxes) << c.name;
        EXPECT_EQ(dir.readFile("data/config.cfg"), c.written) << c.name;
        if (c.width == 0) {
            EXPECT_EQ(run.idlePasses, 0) << c.name;
            continue;
        }
        EXPECT_EQ(client[0], c.width) << c.name;
        EXPECT_EQ(client[1], c.height) << c.name;
        EXPECT_EQ(screen[0], c.width) << c.name;
        EXPECT_EQ(screen[1], c.height) << c.name;
        EXPECT_EQ(context[0], c.width) << c.name;
        EXPECT_EQ(context[1], c.height) << c.name;
        if (!c.modes.empty()) {
            EXPECT_EQ(during.width, c.modes[0].width) << c.name;
        }
        // At 1024 x 768 the first line holds some 1,500 yellow pixels; the box
        // scales with the window and the line with it.
        const double scale = c.width / 1024.0 * c.height / 768.0;
        EXPECT_GT(ink, 1000 * scale) << c.name;
        EXPECT_LT(ink, 5000 * scale) << c.name;
        EXPECT_EQ(below, 0) << c.name;
    }
}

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

TEST_F(MenuTest, ResolutionChangeReleasesTheOldInterfaceWhileItsContextIsCurrent) {
    writeConfig("/S:1024x768\n/S:640x480\n/V:80\n/C:1024x768\n");
    std::vector<GLuint> oldTextures, newTextures;
    GLuint oldLists = 0;
    platform::GlContextHandle oldContext = nullptr;
    bool inspected = false;
    int texturesLeft = -1, listsLeft = -1, newAlive = -1;
    GLenum errorAfter = GL_INVALID_ENUM;
    auto interfaceNames = [] {
        std::vector<GLuint> names;
        for (int i = 0; i < interfaceTextures->count; ++i)
            names.push_back(interfaceTextures->images[i].textureName);
        for (GLuint t : renderContext->fontTextures)
            if (t != 0) names.push_back(t);
        return names;
    };
    auto alive = [](const std::vector<GLuint>& names) {
        int n = 0;
        for (GLuint t : names) n += glIsTexture(t) ? 1 : 0;
        return n;
    };
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        if (pass == 1) {
            oldContext = glContext;
            oldTextures = interfaceNames();
            oldLists = renderContext->listBase;
            platform::headless::setContextDeleteHook([&](platform::GlContextHandle context) {
                // Only the first context to go is the old one; a later one may
                // reuse its address.
                if (inspected || context != oldContext) return;
                inspected = true;
                texturesLeft = alive(oldTextures);
                listsLeft = (glIsList(oldLists) ? 1 : 0) + (glIsList(oldLists + 1023) ? 1 : 0);
            });
            testsupport::pressKey('O');
        }
        if (pass == 2) clickAt(resolutionButton);
        if (pass == 3) clickAt(okButton);
        if (pass == 4) {
            errorAfter = glGetError();
            newTextures = interfaceNames();
            newAlive = alive(newTextures);
            testsupport::pressKey(platform::vk::Escape);
        }
    });
    EXPECT_EQ(screenWidth, 640);
    EXPECT_GT(oldTextures.size(), 30u);
    EXPECT_NE(oldLists, 0u);
    EXPECT_TRUE(inspected);
    EXPECT_EQ(texturesLeft, 0) << "interface textures left in the old context";
    EXPECT_EQ(listsLeft, 0) << "glyph lists left in the old context";
    EXPECT_EQ(errorAfter, static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(newTextures.size(), oldTextures.size());
    EXPECT_EQ(newAlive, static_cast<int>(newTextures.size()));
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
