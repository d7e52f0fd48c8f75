// The menus walked through real messages on the real main loop, with the
// data tree's pictures and fonts, and what they draw read back.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "media/texture_library.h"
#include "render/render_context.h"
#include "shell/configuration.h"
#include "shell/interface_setup.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "support/app_runner.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

using testsupport::Picture;

// Tests advance the headless clock by this amount before the pass whose frame they read, so the
// picture shows the settled layout.
constexpr uint32_t kSlideDone = 300;  // ms after a screen change; the slide takes 250

// The frame last swapped: Mesa keeps it in the back buffer after the swap,
// and the front buffer of an Xvfb window reads back black.
Picture lastFrame() { return testsupport::readPicture(screenWidth, screenHeight, false); }

// Pixels in the canvas box (x0, y0)-(x1, y1) that match the colour test.
template <typename Test>
int countInCanvasBox(const Picture& p, int x0, int y0, int x1, int y1, Test test) {
    // Box corners are canvas units on a 1024 x 768 layout, scaled to the picture with integer
    // division: at 640 x 480 the box (617, 236)-(930, 268) covers x 385 to 580 and y 147 to 166.
    int n = 0;
    for (int y = y0 * p.height / 768; y < y1 * p.height / 768; ++y)
        for (int x = x0 * p.width / 1024; x < x1 * p.width / 1024; ++x)
            if (test(p.at(x, y))) ++n;
    return n;
}

// Matches bright red and green with blue at least 91 below red, so (255, 255, 100) counts and
// white does not. The bytes are promoted to int, so c[0] - 90 does not wrap.
bool yellowInk(const unsigned char* c) { return c[0] > 200 && c[1] > 200 && c[2] < c[0] - 90; }

// The options screen's pale blue text on its dark panel.
bool paleBlueInk(const unsigned char* c) { return c[2] > 140 && c[0] > 90; }

template <typename Test>
double shareInCanvasBox(const Picture& p, int x0, int y0, int x1, int y1, Test test) {
    // Width and height use the same integer scaling as countInCanvasBox, so the share is taken
    // over exactly the pixels that were counted.
    const int w = x1 * p.width / 1024 - x0 * p.width / 1024;
    const int h = y1 * p.height / 768 - y0 * p.height / 768;
    return static_cast<double>(countInCanvasBox(p, x0, y0, x1, y1, test)) / (w * h);
}

// Inked shares of the boxes the two option labels are printed in, and of the
// empty panel to their right. A label of 32-unit glyphs inks about an eighth
// of its box.
struct OptionLabels {
    // beside covers x 505 to 590 across both label rows, y 191 to 370, where no ink should fall.
    double resolution, volume, beside;
};

OptionLabels optionLabels(const Picture& p) {
    // The resolution label box is 248 units wide and the volume box 152, both 32 high.
    return {shareInCanvasBox(p, 249, 191, 497, 223, paleBlueInk),
            shareInCanvasBox(p, 249, 338, 401, 370, paleBlueInk),
            shareInCanvasBox(p, 505, 191, 590, 370, paleBlueInk)};
}

void expectOptionLabels(const Picture& p, const char* where) {
    const OptionLabels labels = optionLabels(p);
    // A share between 6% and 30% fits a label of the right size in the right place; a missing,
    // shifted or much larger label falls outside that range, and stray ink beside shows above
    // 0.2%. where names the size in failure messages.
    EXPECT_GT(labels.resolution, 0.06) << where;
    EXPECT_LT(labels.resolution, 0.3) << where;
    EXPECT_GT(labels.volume, 0.06) << where;
    EXPECT_LT(labels.volume, 0.3) << where;
    EXPECT_LT(labels.beside, 0.002) << where;
}

// The ink of one 12-pixel character cell of the resolution text, printed at
// (249, 243) in 16-pixel glyphs, in a 1024 x 768 picture.
std::vector<bool> resolutionCell(const Picture& p, int cell) {
    // The coordinates are raw pixels, not canvas units, so this holds only for a 1024 x 768
    // picture. Each cell gives 12 x 16 = 192 entries row by row, so two cells compare entry by
    // entry.
    std::vector<bool> ink;
    for (int y = 227; y < 243; ++y)
        for (int x = 249 + 12 * cell; x < 261 + 12 * cell; ++x)
            ink.push_back(paleBlueInk(p.at(x, y)));
    return ink;
}

int differing(const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    // Both vectors come from resolutionCell, so their lengths match.
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

void clickAt(const Button& b) {
    // Uses the integer centre of the button: left 249 and right 497 give x 373.
    testsupport::moveMouse((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    testsupport::clickLeft();
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed start time makes each slide depend only on the advanceClock calls a test makes.
        screenState = -1;
        platform::headless::setClock(100000);
    }
    void writeConfig(const char* text) { dir.writeFile("data/config.cfg", text); }

    testsupport::TempWorkingDir dir;
};

// A display that cannot take the configured size keeps its mode; the window
// covers it and the menu is laid out at the window's real size. Only a
// desktop smaller than 640 x 480, or one that cannot be read, is told. No
// joystick is plugged in, and that is told too, once the window stands.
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
         {"해상도 시험 / Resolution Test", "Joystick not found!"}, 1920, 1080, "/S:1280x1024\n/V:90\n/C:1280x1024\n"},
        {"file asks for 640 x 480", {{1024, 768, 24, 60}}, "/S:1024x768\n/V:50\n",
         {"Joystick not found!"}, 1024, 768,
         "/S:1024x768\n/V:50\n"},
        {"desktop below the smallest size", {{600, 400, 24, 60}},
         "/S:640x480\n/V:50\n/C:640x480\n", {"Display Mode Not Compatible", "Joystick not found!"}, 0, 0,
         "/S:640x480\n/V:50\n/C:640x480\n"},
        {"display cannot be read", {}, "/S:800x600\n/V:50\n/C:800x600\n",
         {"Could Not Enum Display Settings", "Joystick not found!"}, 800, 600, "/S:800x600\n/V:50\n/C:800x600\n"},
    };
    for (const Case& c : cases) {
        // SetUp runs once for all cases, so the screen state is reset here before each run.
        screenState = -1;
        // Without a file the shell writes a new one, which the first case checks.
        if (c.file != nullptr) writeConfig(c.file);
        else std::remove((dir.path() + "/data/config.cfg").c_str());
        int client[2] = {}, screen[2] = {}, context[2] = {};
        int ink = -1, below = -1;
        platform::DisplayMode during;
        auto run = testsupport::runApp(c.modes, [&](long pass) {
            // Advancing past the slide at pass 1 lets the frame read at pass 2 show the settled
            // menu.
            if (pass == 1) platform::headless::advanceClock(kSlideDone);
            if (pass == 2) {
                // The window's client size, the shell's screen size and the rendering context's
                // size must all equal the expected client size.
                platform::clientSize(mainWindow, client[0], client[1]);
                screen[0] = screenWidth;
                screen[1] = screenHeight;
                context[0] = renderContext->width;
                context[1] = renderContext->height;
                platform::currentDisplayMode(during);
                Picture p = lastFrame();
                // Only the wide desktop case saves its picture.
                if (c.width == 1920) testsupport::saveScreenshot(p, "main_menu_1920x1080");
                ink = countInCanvasBox(p, 617, 236, 930, 268, yellowInk);
                below = countInCanvasBox(p, 617, 460, 1000, 600, yellowInk);
                testsupport::pressKey(platform::vk::Escape);
            }
        });
        EXPECT_EQ(run.exitCode, 0) << c.name;
        std::vector<std::string> boxes;
        for (const auto& b : platform::headless::messageBoxes()) boxes.push_back(b.text);
        // Each case lists only its own boxes, in order, so the resolution or display box comes
        // before the joystick message.
        EXPECT_EQ(boxes, c.boxes) << c.name;
        EXPECT_EQ(dir.readFile("data/config.cfg"), c.written) << c.name;
        // A width of 0 marks the desktop below 640 x 480: the shell quits before the first
        // callback and leaves the file as it was.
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
        // The display keeps its only offered mode; when no modes are offered there is nothing to
        // compare.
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
            // Reads the frame 100 ms into the 250 ms slide, then moves the clock past its end for
            // pass 2.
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
    // Less than a quarter of the settled ink inside the box shows that the line was still mostly
    // elsewhere in mid-slide.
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
            // Holding Shift while pressing C opens the credits, and the state is read one pass
            // later.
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
            // Esc on the credits returns to the main menu, read at pass 4, where a second Esc ends
            // the run.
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
}

TEST_F(MenuTest, VolumeCyclesAndCancelKeepsTheFile) {
    const char* file = "/S:1024x768\n/V:80\n/C:1024x768\n";
    writeConfig(file);
    std::vector<int> volumes;
    int state = 0, afterCancel = -1, reopened = -1;
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        if (pass == 1) testsupport::pressKey('O');
        // Each reading is taken one pass after a click, so five clicks at passes 2 to 6 give
        // readings at passes 3 to 7. Starting from 80, the volume steps by 10 and wraps from 100
        // to 0.
        if (pass >= 2 && pass <= 6) {
            if (pass > 2) volumes.push_back(volume);
            clickAt(volumeButton);
        }
        if (pass == 7) {
            volumes.push_back(volume);
            // Cancel leaves the options screen without writing the file or savedVolume.
            clickAt(cancelButton);
        }
        if (pass == 8) {
            state = screenState;
            afterCancel = volume;
            // Reopening the options screen brings volume back to 80, which pass 9 reads.
            testsupport::pressKey('O');
        }
        if (pass == 9) {
            reopened = volume;
            // Esc at pass 9 leaves the options screen, and Esc at pass 10 ends the run.
            testsupport::pressKey(platform::vk::Escape);
        }
        if (pass == 10) testsupport::pressKey(platform::vk::Escape);
    });
    EXPECT_EQ(volumes, (std::vector<int>{90, 100, 0, 10, 20}));
    EXPECT_EQ(state, MainMenu);
    EXPECT_EQ(afterCancel, 20);  // the volume in use keeps the change
    EXPECT_EQ(reopened, 80);     // until the options screen opens again
    EXPECT_EQ(savedVolume, 80);
    EXPECT_EQ(dir.readFile("data/config.cfg"), file);
}

TEST_F(MenuTest, EnteringAndLeavingOptionsKeepsTheAttributeStack) {
    writeConfig("/S:1024x768\n/V:80\n/C:1024x768\n");
    // Runs twenty round trips: odd passes 1 to 39 open the options screen from the main menu, even
    // passes 2 to 40 leave it, and pass 41 reads the depth and quits.
    constexpr long kRounds = 20;
    GLint before = -1, inOptions = -1, after = -1;
    std::vector<int> statesBeforeOpening;
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        // Without this return, pass 0 would reach the even branch with 0 / 2 % 3 == 0 and press
        // Esc on the main menu, ending the run.
        if (pass == 0) return;
        if (pass == 1) glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &before);
        if (pass == 2) glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &inOptions);
        if (pass == 2 * kRounds + 1) {
            glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &after);
            testsupport::pressKey(platform::vk::Escape);
        } else if (pass % 2 == 1) {
            statesBeforeOpening.push_back(screenState);
            testsupport::pressKey('O');
        } else if (pass / 2 % 3 == 0) {  // leave by each of the three ways in turn
            testsupport::pressKey(platform::vk::Escape);
        } else if (pass / 2 % 3 == 1) {
            clickAt(cancelButton);
        } else {
            clickAt(okButton);
        }
    });
    EXPECT_EQ(statesBeforeOpening, std::vector<int>(kRounds, MainMenu));
    // The options screen holds exactly one pushed attribute level, and every way out pops it, so
    // after 20 rounds the depth is back where it began.
    EXPECT_EQ(inOptions, before + 1);
    EXPECT_EQ(after, before);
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
        // pendingResolutionIndex is read one pass after each click, at passes 3 to 5.
        if (pass >= 3 && pass <= 5) pending.push_back(pendingResolutionIndex);
        if (pass == 5) platform::headless::advanceClock(kSlideDone);
        // OK with the pending change re-creates the window at 640 x 480; the clock is advanced at
        // pass 7 so pass 8 reads the settled menu in the new window.
        if (pass == 6) clickAt(okButton);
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
    // Only the current size line changes in the written file.
    EXPECT_EQ(dir.readFile("data/config.cfg"), "/S:1024x768\n/S:640x480\n/V:80\n/C:640x480\n");
}

TEST_F(MenuTest, ResolutionChangeReleasesTheOldInterfaceWhileItsContextIsCurrent) {
    writeConfig("/S:1024x768\n/S:640x480\n/V:80\n/C:1024x768\n");
    std::vector<GLuint> oldTextures, newTextures;
    GLuint oldLists = 0;
    platform::GlContextHandle oldContext = nullptr;
    bool inspected = false;
    int texturesLeft = -1, listsLeft = -1, newAlive = -1;
    // These starting values fail the checks, so a pass or hook that never ran fails the test.
    GLenum errorAfter = GL_INVALID_ENUM;
    auto interfaceNames = [] {
        std::vector<GLuint> names;
        // Gathers the texture names of the interface images and the nonzero font textures of the
        // interface and context in use at the call.
        for (int i = 0; i < interfaceTextures->count; ++i)
            names.push_back(interfaceTextures->images[i].textureName);
        for (GLuint t : renderContext->fontTextures)
            if (t != 0) names.push_back(t);
        return names;
    };
    auto alive = [](const std::vector<GLuint>& names) {
        int n = 0;
        // glIsTexture answers for the context current at the call, so the count taken in the hook
        // tells whether the old names outlive the old context.
        for (GLuint t : names) n += glIsTexture(t) ? 1 : 0;
        return n;
    };
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        if (pass == 1) {
            oldContext = glContext;
            oldTextures = interfaceNames();
            oldLists = renderContext->listBase;
            // The hook runs when a context is deleted, which lets the test inspect the old
            // context's names at that moment.
            platform::headless::setContextDeleteHook([&](platform::GlContextHandle context) {
                // Only the first context to go is the old one; a later one may
                // reuse its address.
                if (inspected || context != oldContext) return;
                inspected = true;
                texturesLeft = alive(oldTextures);
                // Checks the display lists at listBase and at listBase + 1023; both must be gone
                // before the context goes.
                listsLeft = (glIsList(oldLists) ? 1 : 0) + (glIsList(oldLists + 1023) ? 1 : 0);
            });
            testsupport::pressKey('O');
        }
        if (pass == 2) clickAt(resolutionButton);
        if (pass == 3) clickAt(okButton);
        if (pass == 4) {
            // Read after the switch; any pending GL error fails the check.
            errorAfter = glGetError();
            newTextures = interfaceNames();
            newAlive = alive(newTextures);
            testsupport::pressKey(platform::vk::Escape);
        }
    });
    EXPECT_EQ(screenWidth, 640);
    // More than 30 names shows that the interface images and font textures were gathered, rather
    // than an empty list that would pass the zero checks.
    EXPECT_GT(oldTextures.size(), 30u);
    EXPECT_NE(oldLists, 0u);
    EXPECT_TRUE(inspected);
    EXPECT_EQ(texturesLeft, 0) << "interface textures left in the old context";
    EXPECT_EQ(listsLeft, 0) << "glyph lists left in the old context";
    EXPECT_EQ(errorAfter, static_cast<GLenum>(GL_NO_ERROR));
    // The new interface holds as many textures as the old one did, and all of them are alive in
    // the current context.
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
        // A single volume click changes the settings without touching the resolution.
        if (pass == 2) clickAt(volumeButton);
        if (pass == 3) {
            // Pressed outside, released inside: still a click.
            testsupport::moveMouse(5, 5);
            platform::headless::inject(
                platform::Message{mainWindow, platform::MsgLeftButtonDown, 1, 0});
            // The release lands one unit in from the left edge, on the bottom edge, and still
            // counts as inside the button.
            testsupport::moveMouse(okButton.left + 1, okButton.bottom);
            platform::headless::inject(
                platform::Message{mainWindow, platform::MsgLeftButtonUp, 0, 0});
        }
        if (pass == 4) {
            after = mainWindow;
            testsupport::pressKey(platform::vk::Escape);
        }
    });
    // Without a resolution change, OK keeps the same window handle and rewrites only the volume
    // line, from 80 to 90.
    EXPECT_EQ(before, after);
    EXPECT_EQ(dir.readFile("data/config.cfg"), "/S:1024x768\n/V:90\n/C:1024x768\n");
    EXPECT_EQ(savedVolume, 90);
}

TEST_F(MenuTest, OptionsScreenShowsItsLabelsAndTheChosenResolution) {
    writeConfig("/S:1024x768\n/S:640x480\n/V:80\n/C:1024x768\n");
    std::vector<Picture> shown;
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        if (pass == 1) {
            testsupport::moveMouse((resolutionButton.left + resolutionButton.right) / 2,
                                   (resolutionButton.top + resolutionButton.bottom) / 2);
            testsupport::pressKey('O');
        }
        if (pass == 2) platform::headless::advanceClock(kSlideDone);
        // A click is drawn in the frame after the one that follows it.
        if (pass == 3 || pass == 5 || pass == 7) shown.push_back(lastFrame());
        // Frames at passes 3, 5 and 7 show the resolution before any click, after one click and
        // after two: 1024 x 768, 640 x 480, then 1024 x 768 again.
        if (pass == 3 || pass == 5) clickAt(resolutionButton);
        // Esc at pass 7 leaves the options screen, and Esc at pass 8 ends the run.
        if (pass == 7 || pass == 8) testsupport::pressKey(platform::vk::Escape);
    });
    ASSERT_EQ(shown.size(), 3u);
    testsupport::saveScreenshot(shown[0], "options_1024");
    testsupport::saveScreenshot(shown[1], "options_1024_after_click");
    expectOptionLabels(shown[0], "1024 x 768");
    expectOptionLabels(shown[1], "640 x 480");
    // Each character cell holds the ink of its character: none for a space,
    // the same for the same character wherever it stands, another for another.
    const std::string texts[] = {"1024 x 768", "640 x 480", "1024 x 768"};
    std::map<char, std::vector<bool>> glyphs;
    for (int f = 0; f < 3; ++f) {
        // Eleven cells cover the longer text; for 640 x 480 the last two count as spaces and must
        // be blank, so the longer text drawn before it was cleared.
        for (int cell = 0; cell < 11; ++cell) {
            const char c = cell < static_cast<int>(texts[f].size()) ? texts[f][cell] : ' ';
            const std::vector<bool> ink = resolutionCell(shown[f], cell);
            const int inked = static_cast<int>(std::count(ink.begin(), ink.end(), true));
            if (c == ' ') {
                EXPECT_EQ(inked, 0) << texts[f] << " cell " << cell;
                continue;
            }
            // A character inks between 13 and 119 of its 192 pixels.
            EXPECT_GT(inked, 12) << texts[f] << " cell " << cell;
            EXPECT_LT(inked, 120) << texts[f] << " cell " << cell;
            // The first cell seen for a character becomes its reference, and each later one may
            // differ from it in at most 4 pixels.
            auto known = glyphs.find(c);
            if (known == glyphs.end())
                glyphs[c] = ink;
            else
                EXPECT_LE(differing(known->second, ink), 4) << texts[f] << " cell " << cell;
        }
    }
    // Any two distinct characters differ in more than 12 pixels, so the cells hold different
    // glyphs and not one repeated shape.
    for (auto a = glyphs.begin(); a != glyphs.end(); ++a)
        for (auto b = std::next(a); b != glyphs.end(); ++b)
            EXPECT_GT(differing(a->second, b->second), 12) << a->first << " " << b->first;
}

TEST_F(MenuTest, ScreensLookRightAtTheSmallestAndLargestSizes) {
    // Each size is a whole run, with a file that offers only that size.
    for (const char* size : {"640x480", "1280x1024"}) {
        writeConfig((std::string("/S:") + size + "\n/V:80\n/C:" + size + "\n").c_str());
        int ink = 0;
        testsupport::runApp(testsupport::allModes(), [&](long pass) {
            if (pass == 1) platform::headless::advanceClock(kSlideDone);
            if (pass == 2) {
                Picture p = lastFrame();
                testsupport::saveScreenshot(p, (std::string("main_menu_") + size).c_str());
                // The box scales with the picture, so at 640 x 480 it holds far fewer pixels, and
                // the bound is only 100.
                ink = countInCanvasBox(p, 617, 236, 930, 268, yellowInk);
                testsupport::pressKey('O');
            }
            if (pass == 3) platform::headless::advanceClock(kSlideDone);
            if (pass == 4) {
                Picture p = lastFrame();
                testsupport::saveScreenshot(p, (std::string("options_") + size).c_str());
                // Label shares do not depend on the picture size, so the same bounds apply at both
                // sizes.
                expectOptionLabels(p, size);
                testsupport::pressKey(platform::vk::Escape);
            }
            // Esc at pass 4 closes the options screen, and Esc at pass 5 ends the run.
            if (pass == 5) testsupport::pressKey(platform::vk::Escape);
        });
        EXPECT_GT(ink, 100) << size;
    }
}

TEST_F(MenuTest, LoadingScreenShowsTheScrambledPictureAndTheMessage) {
    writeConfig("/S:1024x768\n/V:80\n/C:1024x768\n");
    int loaded = 0;
    Picture p;
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        if (pass != 1) return;
        // loadingTextures and loadingMessage are the globals showLoadingScreen draws from; they
        // are set, drawn, read back and cleared within one callback, and the library is deleted
        // before the loop goes on.
        loadingTextures = new TextureLibrary();
        loadingTextures->load("data/tgalib/tgalibL2.ini");
        loaded = loadingTextures->count;
        loadingMessage = "loading airport data";
        showLoadingScreen();
        p = lastFrame();
        delete loadingTextures;
        loadingTextures = nullptr;
        loadingMessage = nullptr;
        testsupport::pressKey(platform::vk::Escape);
    });
    // The library read from that list must hold exactly one image.
    ASSERT_EQ(loaded, 1);
    testsupport::saveScreenshot(p, "loading_1024");
    // Dark means a channel sum below 150 and bright a sum above 450; message ink is blue above 150
    // and at least 41 above red.
    auto dark = [](const unsigned char* c) { return c[0] + c[1] + c[2] < 150; };
    auto bright = [](const unsigned char* c) { return c[0] + c[1] + c[2] > 450; };
    auto messageInk = [](const unsigned char* c) { return c[2] > 150 && c[2] > c[0] + 40; };
    // The dusk picture: dark hills along the bottom, the sun's glow low on
    // the left, and a spread of brightness over the whole.
    const double darkShare = shareInCanvasBox(p, 0, 0, 1024, 768, dark);
    const double brightShare = shareInCanvasBox(p, 0, 0, 1024, 768, bright);
    EXPECT_GT(darkShare, 0.15);
    EXPECT_LT(darkShare, 0.7);
    EXPECT_GT(brightShare, 0.03);
    EXPECT_LT(brightShare, 0.4);
    EXPECT_GT(shareInCanvasBox(p, 0, 700, 1024, 768, dark), 0.9) << "hills";
    EXPECT_GT(shareInCanvasBox(p, 250, 415, 350, 445, bright), 0.9) << "sun";
    // 20 characters of 24 units at (100, 550): ink there and nowhere beside.
    const double message = shareInCanvasBox(p, 100, 518, 580, 550, messageInk);
    EXPECT_GT(message, 0.08);
    EXPECT_LT(message, 0.4);
    // The side boxes leave margins of 2 and 10 units, and the box above stops 3 units short of the
    // message, so only ink clearly outside the message box fails.
    EXPECT_EQ(countInCanvasBox(p, 0, 518, 98, 550, messageInk), 0) << "left";
    EXPECT_EQ(countInCanvasBox(p, 590, 518, 1024, 550, messageInk), 0) << "right";
    EXPECT_EQ(countInCanvasBox(p, 100, 470, 580, 515, messageInk), 0) << "above";
}

}  // namespace
