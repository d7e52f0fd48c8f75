/*
 * Exercises the headless platform layer: the GL pixel format, timers driven by a settable clock,
 * the order of the message queue, the pointer, key state, character translation, the idle hook,
 * recorded message boxes, window sizes against display modes, and point packing. Most tests run in
 * PlatformTest, whose 32x32 GL context provides the window messages are sent to. Tests that need
 * their own display modes enable and disable the headless platform themselves. Each test reads
 * what peekMessage returns, so the state under test changes only as messages are taken from the
 * queue.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "support/gl_test_context.h"

namespace {

using platform::Message;

// Peeks until the queue is empty; the final, empty peek also runs the idle hook if one is set.
std::vector<Message> drain() {
    std::vector<Message> out;
    Message m;
    while (platform::peekMessage(m)) out.push_back(m);
    return out;
}

class PlatformTest : public ::testing::Test {
protected:
    testsupport::GlTestContext gl{32, 32};
};

// The context must be double-buffered with at least 24 colour and 16 depth bits, and must report
// itself accelerated even when a software renderer is in use. The renderer name is printed if not.
TEST_F(PlatformTest, ContextHasTheRequestedPixelFormat) {
    ASSERT_TRUE(gl.ok());
    platform::PixelFormatInfo info;
    ASSERT_TRUE(platform::describePixelFormat(gl.window(), info));
    EXPECT_GE(info.colourBits, 24);
    EXPECT_GE(info.depthBits, 16);
    EXPECT_TRUE(info.doubleBuffer);
    // Mesa's software rasteriser must be accepted.
    EXPECT_TRUE(info.accelerated) << glGetString(GL_RENDERER);
}

// With the clock at 1000 and a 10-unit interval, 9 units later nothing is due. After 64 units in
// all exactly one message arrives, carrying timer id 7 and the window. Once killTimer runs, no
// more come.
TEST_F(PlatformTest, TimersFireWhenDueAndOnlyOnceWhilePending) {
    platform::headless::setClock(1000);
    platform::setTimer(gl.window(), 7, 10);
    EXPECT_TRUE(drain().empty());
    platform::headless::advanceClock(9);
    EXPECT_TRUE(drain().empty());
    // Many intervals late still gives one message, not a backlog.
    platform::headless::advanceClock(55);
    auto messages = drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, platform::MsgTimer);
    EXPECT_EQ(messages[0].wParam, 7u);
    EXPECT_EQ(messages[0].window, gl.window());
    platform::killTimer(gl.window(), 7);
    platform::headless::advanceClock(100);
    EXPECT_TRUE(drain().empty());
}

// The timer is due before anything is posted, yet it comes last: posted messages first, then quit,
// whose wParam carries the code 5.
TEST_F(PlatformTest, QuitComesAfterThePostedMessagesAndBeforeTimers) {
    platform::headless::setClock(0);
    platform::setTimer(gl.window(), 1, 10);
    platform::headless::advanceClock(20);
    platform::postMessage(gl.window(), platform::MsgKeyDown, 'A', 0);
    platform::postQuit(5);
    auto messages = drain();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].type, platform::MsgKeyDown);
    EXPECT_EQ(messages[1].type, platform::MsgQuit);
    EXPECT_EQ(messages[1].wParam, 5u);
    EXPECT_EQ(messages[2].type, platform::MsgTimer);
}

// cursorPosition returns the window under the pointer and writes coordinates only when it finds
// one, so x and y keep 7 and 8 otherwise. Coordinates outside the window's edge, such as -40, are
// still reported for it. Once the pointer's window is destroyed, the pointer is over none of ours
// again.
TEST_F(PlatformTest, ThePointerIsReportedOverItsWindowOnly) {
    int x = 7, y = 8;
    EXPECT_EQ(platform::cursorPosition(x, y), nullptr);  // over none of ours at first
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    platform::headless::setCursor(gl.window(), -40, 50);  // left of the window's edge
    EXPECT_EQ(platform::cursorPosition(x, y), gl.window());
    EXPECT_EQ(x, -40);
    EXPECT_EQ(y, 50);
    platform::setCursorPosition(gl.window(), 16, 16);
    EXPECT_EQ(platform::cursorPosition(x, y), gl.window());
    EXPECT_EQ(x, 16);
    EXPECT_EQ(y, 16);

    ASSERT_TRUE(platform::registerWindowClass("PointerTest", platform::defaultWindowProc));
    platform::WindowHandle other = platform::createWindow("PointerTest", "other", 32, 32, false);
    ASSERT_NE(other, nullptr);
    platform::headless::setCursor(other, 3, 4);
    platform::destroyWindow(other);
    x = 7;
    EXPECT_EQ(platform::cursorPosition(x, y), nullptr);  // its window went
    EXPECT_EQ(x, 7);
    platform::unregisterWindowClass("PointerTest");
}

// keyDown follows the messages peekMessage has handed out, not those merely queued. Codes out of
// range, such as -1 or 100000, read as not down.
TEST_F(PlatformTest, KeyStateFollowsTheMessagesTaken) {
    platform::headless::inject(Message{gl.window(), platform::MsgKeyDown, platform::vk::Shift, 0});
    EXPECT_FALSE(platform::keyDown(platform::vk::Shift));  // not taken yet
    Message m;
    ASSERT_TRUE(platform::peekMessage(m));
    EXPECT_TRUE(platform::keyDown(platform::vk::Shift));
    platform::headless::inject(Message{gl.window(), platform::MsgKeyUp, platform::vk::Shift, 0});
    ASSERT_TRUE(platform::peekMessage(m));
    EXPECT_FALSE(platform::keyDown(platform::vk::Shift));
    EXPECT_FALSE(platform::keyDown(-1));
    EXPECT_FALSE(platform::keyDown(100000));
}

// translateMessage posts one MsgChar for a printable key: lower-case for a letter unless Shift is
// down, and the digit itself for '7'. F1 and Left post nothing, even with Shift. Shift is pressed
// and released through injected messages that are drained, so the key state changes before each
// translate.
TEST_F(PlatformTest, TranslateGivesCharactersOfPrintableKeys) {
    struct Case {
        int key;
        bool shift;
        int character;  // 0: no character message
    } cases[] = {{'F', false, 'f'}, {'F', true, 'F'}, {'7', false, '7'},
                 {platform::vk::F1, false, 0}, {platform::vk::Left, true, 0}};
    for (const Case& c : cases) {
        if (c.shift) {
            platform::headless::inject(
                Message{gl.window(), platform::MsgKeyDown, platform::vk::Shift, 0});
            drain();
        }
        platform::translateMessage(Message{gl.window(), platform::MsgKeyDown,
                                           static_cast<uintptr_t>(c.key), 0});
        auto messages = drain();
        if (c.character == 0) {
            EXPECT_TRUE(messages.empty()) << c.key;
        } else {
            ASSERT_EQ(messages.size(), 1u) << c.key;
            EXPECT_EQ(messages[0].type, platform::MsgChar);
            EXPECT_EQ(messages[0].wParam, static_cast<uintptr_t>(c.character));
        }
        platform::headless::inject(
            Message{gl.window(), platform::MsgKeyUp, platform::vk::Shift, 0});
        drain();
    }
}

// The hook gets a pass number that grows by one for each empty peek only. The peek that finds a
// message runs no pass, so three empty peeks give 0, 1, 2.
TEST_F(PlatformTest, IdleHookRunsOncePerEmptyPeek) {
    std::vector<long> passes;
    platform::headless::setIdleHook([&](long pass) { passes.push_back(pass); });
    Message m;
    EXPECT_FALSE(platform::peekMessage(m));
    EXPECT_FALSE(platform::peekMessage(m));
    platform::postMessage(gl.window(), platform::MsgKeyDown, 'A', 0);
    EXPECT_TRUE(platform::peekMessage(m));
    EXPECT_FALSE(platform::peekMessage(m));
    EXPECT_EQ(passes, (std::vector<long>{0, 1, 2}));
    platform::headless::setIdleHook(nullptr);
}

// With no owner given, a box goes in front of the newest window still alive: the extra window
// while it exists, then the context's window once it is destroyed. A null title becomes "Error",
// while a given title and owner are kept.
TEST_F(PlatformTest, MessageBoxesAreRecordedWithTheDefaultTitleAndStandInFrontOfTheNewestWindow) {
    intptr_t (*ignore)(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) =
        [](platform::WindowHandle, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; };
    ASSERT_TRUE(platform::registerWindowClass("BoxOwner", ignore));
    platform::WindowHandle newest = platform::createWindow("BoxOwner", "owner", 40, 30, false);
    ASSERT_NE(newest, nullptr);
    platform::messageBox(nullptr, "first", nullptr);
    platform::messageBox(gl.window(), "second", "MESSAGE");
    platform::destroyWindow(newest);
    platform::unregisterWindowClass("BoxOwner");
    platform::messageBox(nullptr, "third", nullptr);
    const auto& boxes = platform::headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].owner, newest);
    EXPECT_EQ(boxes[1].text, "second");
    EXPECT_EQ(boxes[1].title, "MESSAGE");
    EXPECT_EQ(boxes[1].owner, gl.window());
    EXPECT_EQ(boxes[2].owner, gl.window());
}

// With no window at all, a box with no owner given has none.
TEST(HeadlessMessageBox, WithoutAnyWindowHasNoOwner) {
    platform::headless::enable({{1280, 1024, 24, 60}});
    platform::messageBox(nullptr, "alone", nullptr);
    ASSERT_EQ(platform::headless::messageBoxes().size(), 1u);
    EXPECT_EQ(platform::headless::messageBoxes()[0].owner, nullptr);
    platform::headless::disable();
}

// A full-screen window covers the display in the mode it is in; a windowed
// one has the client size asked for.
TEST(FullScreenWindow, CoversTheDisplayInItsMode) {
    // Switching to a listed mode makes a full-screen window that size. A switch to an unlisted
    // 1280x1024 leaves the display at 1920x1080, which the window then covers. With no switch the
    // display's own mode is used, whatever size was asked. With no modes known, or for a windowed
    // window, the client size is the one asked for.
    struct Case {
        const char* name;
        std::vector<platform::DisplayMode> modes;
        int switchWidth, switchHeight;  // 0: no switch asked
        int width, height;              // asked of createWindow
        bool fullScreen;
        int clientWidth, clientHeight;
    } cases[] = {
        {"switched", {{1280, 1024, 24, 60}, {800, 600, 24, 60}}, 800, 600, 800, 600, true, 800, 600},
        {"only its own mode", {{1920, 1080, 24, 60}}, 1280, 1024, 1280, 1024, true, 1920, 1080},
        {"no switch asked", {{1024, 768, 24, 60}}, 0, 0, 640, 480, true, 1024, 768},
        {"modes unknown", {}, 0, 0, 640, 480, true, 640, 480},
        {"windowed", {{1920, 1080, 24, 60}}, 0, 0, 300, 200, false, 300, 200},
    };
    intptr_t (*ignore)(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) =
        [](platform::WindowHandle, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; };
    for (const Case& c : cases) {
        // Each case installs its own mode list and tears everything down again, so no mode or
        // window class carries over to the next case.
        platform::headless::enable(c.modes);
        platform::registerWindowClass("Cover", ignore);
        if (c.switchWidth > 0)
            platform::changeDisplayMode(platform::DisplayMode{c.switchWidth, c.switchHeight, 24, 60});
        platform::WindowHandle w =
            platform::createWindow("Cover", "cover", c.width, c.height, c.fullScreen);
        ASSERT_NE(w, nullptr) << c.name;
        int width = 0, height = 0;
        platform::clientSize(w, width, height);
        EXPECT_EQ(width, c.clientWidth) << c.name;
        EXPECT_EQ(height, c.clientHeight) << c.name;
        platform::destroyWindow(w);
        platform::unregisterWindowClass("Cover");
        platform::restoreDisplayMode();
        platform::headless::disable();
    }
}

// Only reported modes can be set: 1024x768 is accepted, 1000x700 is refused, and 1920x1080 is not
// offered. Restoring brings back the fixture's starting mode, 1280 wide.
TEST_F(PlatformTest, DisplayModesAreThoseReported) {
    platform::DisplayMode mode{1024, 768, 24, 60};
    EXPECT_TRUE(platform::changeDisplayMode(mode));
    platform::DisplayMode current;
    ASSERT_TRUE(platform::currentDisplayMode(current));
    EXPECT_EQ(current.width, 1024);
    EXPECT_FALSE(platform::changeDisplayMode(platform::DisplayMode{1000, 700, 24, 60}));
    EXPECT_FALSE(platform::displayModeAvailable(1920, 1080));
    platform::restoreDisplayMode();
    ASSERT_TRUE(platform::currentDisplayMode(current));
    EXPECT_EQ(current.width, 1280);
}

// x goes in the low 16 bits and y in the high ones, e.g. 300 | 200 << 16 = 13107500. -1
// round-trips, so pointX reads the low word as signed.
TEST(PointPacking, LowAndHighWordsRoundTrip) {
    struct Case {
        int x, y;
    } cases[] = {{0, 0}, {1279, 1023}, {65535 - 65536, 5}, {300, 200}};
    for (const Case& c : cases) {
        intptr_t packed = platform::packPoint(c.x, c.y);
        EXPECT_EQ(platform::pointX(packed), c.x);
        EXPECT_EQ(platform::pointY(packed), c.y);
    }
    EXPECT_EQ(platform::packPoint(300, 200), 300 | (200 << 16));
}

}  // namespace
