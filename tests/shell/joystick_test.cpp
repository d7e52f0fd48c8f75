// The flight's joystick read from the headless platform's virtual stick: the
// 0..100 scale, the throttle source, buttons and hat; the missing-device
// message told once per run; and the options screen naming the device, all
// through the real main loop where the program's own start-up is involved.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "shell/joystick.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "support/app_runner.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

namespace headless = platform::headless;

// The virtual stick's axes in the order the platform reads them.
enum Axis { X, Y, Twist, Lever, Z, Slider1 };

class JoystickPollTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::plugJoystick("Test Stick", false);
        ASSERT_TRUE(openJoystick());
    }
    void TearDown() override {
        closeJoystick();
        headless::unplugJoystick();
    }
    void setAxes(const std::vector<int>& raw) {
        for (size_t a = 0; a < raw.size(); ++a)
            headless::setJoystickAxis(static_cast<int>(a), raw[a]);
    }
    testsupport::GlTestContext gl{32, 32};
};

// Stick and rudder read (v + 1000) x 100 / 2000; z and the sliders are 100
// minus that. Each row gives every axis a different value, so swapped axes
// show.
TEST_F(JoystickPollTest, AxesAreOnTheHundredScaleWithZAndSlidersInverted) {
    struct Case {
        std::vector<int> raw;  // X, Y, Twist, Lever, Z, Slider1 in device units
        float x, y, rudder, slider0, z, slider1;
    } cases[] = {
        {{-32768, 0, 32767, -32768, 0, 32767}, 0, 50, 100, 100, 50, 0},
        {{0, 32767, -32768, 0, 32767, -32768}, 50, 100, 0, 50, 0, 100},
        {{32767, -32768, 0, 32767, -32768, 0}, 100, 0, 50, 0, 100, 50},
        // 16384 is +500: 1500 x 100 / 2000 = 75.
        {{16384, -16384, 16384, 16384, -16384, 16384}, 75, 25, 75, 25, 75, 25},
    };
    for (const Case& c : cases) {
        setAxes(c.raw);
        ASSERT_TRUE(pollJoystick());
        EXPECT_FLOAT_EQ(joystick.x, c.x) << c.raw[0];
        EXPECT_FLOAT_EQ(joystick.y, c.y) << c.raw[1];
        EXPECT_FLOAT_EQ(joystick.rudder, c.rudder) << c.raw[2];
        EXPECT_FLOAT_EQ(joystick.slider0, c.slider0) << c.raw[3];
        EXPECT_FLOAT_EQ(joystick.z, c.z) << c.raw[4];
        EXPECT_FLOAT_EQ(joystick.slider1, c.slider1) << c.raw[5];
    }
    EXPECT_EQ(joystick.pollCount, 4);
}

TEST_F(JoystickPollTest, HighestPressedButtonAndHatDirection) {
    struct Buttons {
        std::set<int> down;
        int32_t button;
    } buttons[] = {{{}, -1}, {{0}, 0}, {{3, 7}, 7}, {{2, 31}, 31}, {{1, 30}, 30}};
    for (const Buttons& b : buttons) {
        for (int i = 0; i < 32; ++i) headless::setJoystickButton(i, b.down.count(i) > 0);
        ASSERT_TRUE(pollJoystick());
        EXPECT_EQ(joystick.button, b.button);
    }

    struct Hat {
        int degrees;
        int32_t hat;
    } hats[] = {{0, 1},   {45, 5},  {90, 2},  {135, 6}, {180, 3},
                {225, 7}, {270, 4}, {315, 8}, {-1, 0}};
    for (const Hat& h : hats) {
        headless::setJoystickHat(h.degrees);
        ASSERT_TRUE(pollJoystick());
        EXPECT_EQ(joystick.hat, h.hat) << h.degrees;
    }
}

// From the third poll on, the first of slider 0 and z to differ from the poll
// before becomes the throttle for good, slider 0 tested first; until then the
// throttle is 0.
TEST_F(JoystickPollTest, ThrottleSourceIsTheFirstOfSliderAndZToMoveFromTheThirdPoll) {
    struct Poll {
        int lever, z;  // device units
        int32_t source;
        float throttle;
    };
    struct Case {
        const char* name;
        std::vector<Poll> polls;
    } cases[] = {
        {"nothing moves",
         {{0, 0, NoThrottle, 0},
          {0, 0, NoThrottle, 0},
          {0, 0, NoThrottle, 0},
          {0, 0, NoThrottle, 0}}},
        {"a move before the third poll does not count",
         {{0, 0, NoThrottle, 0}, {-32768, 0, NoThrottle, 0}, {-32768, 0, NoThrottle, 0}}},
        {"lever moves at the third poll",
         {{0, 0, NoThrottle, 0}, {0, 0, NoThrottle, 0}, {-32768, 0, ThrottleSlider0, 100},
          {32767, 0, ThrottleSlider0, 0}}},
        {"z moves at the fourth poll, then the lever",
         {{0, 0, NoThrottle, 0}, {0, 0, NoThrottle, 0}, {0, 0, NoThrottle, 0},
          {0, 16384, ThrottleZ, 25}, {-32768, 16384, ThrottleZ, 25}}},
        {"both move at once: the slider wins",
         {{0, 0, NoThrottle, 0}, {0, 0, NoThrottle, 0}, {16384, 32767, ThrottleSlider0, 25}}},
    };
    for (const Case& c : cases) {
        closeJoystick();
        setAxes({0, 0, 0, 0, 0, 0});
        ASSERT_TRUE(openJoystick()) << c.name;
        for (size_t i = 0; i < c.polls.size(); ++i) {
            const Poll& p = c.polls[i];
            headless::setJoystickAxis(Lever, p.lever);
            headless::setJoystickAxis(Z, p.z);
            ASSERT_TRUE(pollJoystick());
            EXPECT_EQ(joystick.throttleSource, p.source) << c.name << ", poll " << i + 1;
            EXPECT_FLOAT_EQ(joystickThrottle(), p.throttle) << c.name << ", poll " << i + 1;
        }
    }
}

TEST_F(JoystickPollTest, APulledOutDeviceKeepsTheLastValuesAndAPluggedOneIsTaken) {
    setAxes({32767, 0, 0, 0, 0, 0});
    ASSERT_TRUE(pollJoystick());
    headless::unplugJoystick();
    setAxes({-32768, 0, 0, 0, 0, 0});
    EXPECT_FALSE(pollJoystick());
    EXPECT_FALSE(joystick.present);
    EXPECT_FLOAT_EQ(joystick.x, 100);
    EXPECT_EQ(joystick.pollCount, 1);

    headless::plugJoystick("Other Stick", false);
    headless::setJoystickAxis(X, -32768);
    EXPECT_TRUE(pollJoystick());
    EXPECT_TRUE(joystick.present);
    EXPECT_EQ(joystick.name, "Other Stick");
    EXPECT_FLOAT_EQ(joystick.x, 0);
}

TEST_F(JoystickPollTest, NameIsKeptToThreeHundredCharacters) {
    const std::string name300(300, 'n');
    for (const std::string& name : {std::string("S"), name300, name300 + "0123456789"}) {
        headless::plugJoystick(name.c_str(), false);
        ASSERT_TRUE(pollJoystick());
        EXPECT_EQ(joystick.name, name.substr(0, 300)) << name.size();
    }
}

// ---- through the real program ---------------------------------------------------

constexpr uint32_t kSlideDone = 300;  // ms after a screen change; the slide takes 250

class JoystickAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        screenState = -1;
        headless::setClock(100000);
        dir.writeFile("data/config.cfg", "/S:1024x768\n/V:80\n/C:1024x768\n");
    }
    void TearDown() override { headless::unplugJoystick(); }
    testsupport::TempWorkingDir dir;
};

struct Seen {
    bool present;
    std::string name;
};

TEST_F(JoystickAppTest, MissingDeviceIsToldOncePerRunAndOnePluggedInLaterIsTaken) {
    // What the program holds at each pass, after what the pass before did.
    std::vector<Seen> seen;
    const auto run = testsupport::runApp(testsupport::allModes(), [&](long pass) {
        if (pass < 1 || pass > 5) return;
        seen.push_back({joystick.present, joystick.name});
        if (pass == 1) headless::plugJoystick("Late Stick", false);
        if (pass == 2) headless::unplugJoystick();
        if (pass == 3) headless::plugJoystick("Late Pad", true);
        if (pass == 4) headless::unplugJoystick();
        if (pass == 5) testsupport::pressKey(platform::vk::Escape);
    });
    EXPECT_EQ(run.exitCode, 0);
    const Seen expected[] = {
        {false, ""}, {true, "Late Stick"}, {false, ""}, {true, "Late Pad"}, {false, ""}};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].present, expected[i].present) << "pass " << i + 1;
        EXPECT_EQ(seen[i].name, expected[i].name) << "pass " << i + 1;
    }
    const auto& boxes = headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Joystick not found!");
    EXPECT_EQ(boxes[0].title, "Sim");
    EXPECT_NE(boxes[0].owner, nullptr);

    // The next run starts afresh: with a device there is nothing to tell,
    // without one the player is told again.
    headless::plugJoystick("Test Stick", false);
    bool present = false;
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        if (pass == 1) {
            present = joystick.present;
            testsupport::pressKey(platform::vk::Escape);
        }
    });
    EXPECT_TRUE(present);
    EXPECT_TRUE(headless::messageBoxes().empty());
    headless::unplugJoystick();
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        if (pass == 1) testsupport::pressKey(platform::vk::Escape);
    });
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "Joystick not found!");
}

bool yellowInk(const unsigned char* c) { return c[0] > 200 && c[1] > 200 && c[2] < c[0] - 90; }

int yellowIn(const testsupport::Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += yellowInk(p.at(x, y)) ? 1 : 0;
    return n;
}

// At 1024 x 768 the line is printed with 16-pixel glyphs every 10 pixels,
// standing on y = 525, from x = 100: "Joystick:    " takes 13 places, so the
// name starts at x = 230 and a name of n letters ends by 230 + 10 (n - 1) + 16.
TEST_F(JoystickAppTest, OptionsScreenNamesTheDevice) {
    struct Case {
        const char* name;  // null: nothing plugged in
        int end;           // where the line's ink stops
    } cases[] = {{"Test Stick", 336}, {"A Much Longer Stick Name", 476}, {nullptr, 0}};
    for (const Case& c : cases) {
        screenState = -1;
        if (c.name != nullptr) headless::plugJoystick(c.name, false);
        testsupport::Picture shot;
        testsupport::runApp(testsupport::allModes(), [&](long pass) {
            if (pass == 1) testsupport::pressKey('O');
            if (pass == 2) headless::advanceClock(kSlideDone);
            if (pass == 3) {
                shot = testsupport::readPicture(screenWidth, screenHeight, false);
                testsupport::pressKey(platform::vk::Escape);
            }
            if (pass == 4) testsupport::pressKey(platform::vk::Escape);
        });
        headless::unplugJoystick();
        ASSERT_EQ(shot.width, 1024) << (c.name ? c.name : "none");
        if (c.name == nullptr) {
            testsupport::saveScreenshot(shot, "options_without_joystick");
            EXPECT_EQ(yellowIn(shot, 0, 505, 1024, 530), 0);
            continue;
        }
        testsupport::saveScreenshot(shot, "options_with_joystick");
        // The label, the name's first letter, its last and nothing after.
        EXPECT_GT(yellowIn(shot, 100, 509, 190, 526), 150) << c.name;
        EXPECT_GT(yellowIn(shot, 230, 509, 242, 526), 10) << c.name;
        EXPECT_GT(yellowIn(shot, c.end - 16, 509, c.end, 526), 10) << c.name;
        EXPECT_EQ(yellowIn(shot, c.end, 505, 1024, 530), 0) << c.name;
        // Between the graphics-card line and this one the panel is clear.
        EXPECT_EQ(yellowIn(shot, 100, 501, 700, 507), 0) << c.name;
    }
}

}  // namespace
