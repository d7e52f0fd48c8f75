#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "support/gl_test_context.h"

namespace {

using platform::Message;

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

TEST_F(PlatformTest, MessageBoxesAreRecordedWithTheDefaultTitle) {
    platform::messageBox(nullptr, "first", nullptr);
    platform::messageBox(gl.window(), "second", "MESSAGE");
    const auto& boxes = platform::headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[1].text, "second");
    EXPECT_EQ(boxes[1].title, "MESSAGE");
}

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
