// The joystick read through SDL on the headless platform's virtual devices:
// a stick and a pad, their axes, buttons and hat, and plugging in and out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/gl_test_context.h"

namespace {

using platform::JoystickState;
namespace headless = platform::headless;

// Takes every queued message until peekMessage reports none.
std::vector<platform::Message> drain() {
    std::vector<platform::Message> out;
    platform::Message m;
    while (platform::peekMessage(m)) out.push_back(m);
    return out;
}

// Counts only device-change messages addressed to the given window; each match adds 1.
int deviceChanges(const std::vector<platform::Message>& messages,
                  platform::WindowHandle window) {
    int n = 0;
    for (const auto& m : messages) n += m.type == platform::MsgDeviceChange && m.window == window;
    return n;
}

// Fails the test if no joystick can be read, but still returns whatever state came back.
JoystickState read() {
    JoystickState s;
    EXPECT_TRUE(platform::readJoystick(s));
    return s;
}

// TearDown removes the virtual device and releases the joystick, so the next test starts with
// nothing plugged in. The 32x32 context supplies the window that device-change messages go to.
class JoystickTest : public ::testing::Test {
protected:
    void TearDown() override {
        headless::unplugJoystick();
        platform::releaseJoystick();
    }
    testsupport::GlTestContext gl{32, 32};
};

// For a stick, axes 0 to 5 land in x, y, rotationZ, sliders[0], z and sliders[1], in that order.
// -32768 comes out as -1000, not beyond.
TEST_F(JoystickTest, StickAxesComeInTheirSlotsScaledToAThousand) {
    headless::plugJoystick("Test Stick", false);
    std::string name;
    ASSERT_TRUE(platform::connectJoystick(name));
    EXPECT_EQ(name, "Test Stick");

    // Device units of +-32767 are +-1000; 16384 x 1000 / 32767 = 500.01,
    // 3277 x 1000 / 32767 = 100.01, 6554 x 1000 / 32767 = 200.02.
    const int raw[6] = {32767, -32768, 16384, -16384, 3277, -6554};
    for (int a = 0; a < 6; ++a) headless::setJoystickAxis(a, raw[a]);
    JoystickState s = read();
    EXPECT_EQ(s.x, 1000);
    EXPECT_EQ(s.y, -1000);
    EXPECT_EQ(s.rotationZ, 500);   // a stick's third axis is its twist
    EXPECT_EQ(s.sliders[0], -500);  // and its fourth the throttle lever
    EXPECT_EQ(s.z, 100);
    EXPECT_EQ(s.sliders[1], -200);

    for (int a = 0; a < 6; ++a) headless::setJoystickAxis(a, 0);
    s = read();
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.sliders[0], 0);
}

// Each button b sets bit b, up to bit 31. The hat reads -1 when centred and otherwise a multiple
// of 45 degrees.
TEST_F(JoystickTest, StickButtonsAndHat) {
    headless::plugJoystick("Test Stick", false);
    std::string name;
    ASSERT_TRUE(platform::connectJoystick(name));
    EXPECT_EQ(read().buttons, 0u);
    EXPECT_EQ(read().hatDegrees, -1);
    for (int b : {0, 5, 31}) headless::setJoystickButton(b, true);
    EXPECT_EQ(read().buttons, 1u | 1u << 5 | 1u << 31);
    headless::setJoystickButton(5, false);
    EXPECT_EQ(read().buttons, 1u | 1u << 31);

    for (int degrees : {0, 45, 90, 135, 180, 225, 270, 315, -1}) {
        headless::setJoystickHat(degrees);
        EXPECT_EQ(read().hatDegrees, degrees);
    }
}

// A pad known to SDL flies without set-up: left stick, triggers for the
// rudder, right stick y for the throttle, south button first, pad as hat.
TEST_F(JoystickTest, GameControllerIsMappedToStickRudderAndThrottle) {
    // Axis and button indices of the virtual pad, in the order setJoystickAxis and
    // setJoystickButton number them.
    enum { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
    enum { South, East, West, North, PadUp = 11, PadDown, PadLeft, PadRight };
    headless::plugJoystick("Test Pad", true);
    std::string name;
    ASSERT_TRUE(platform::connectJoystick(name));
    EXPECT_EQ(name, "Test Pad");

    // A virtual device's trigger spans the whole axis: -32768 is released.
    struct Case {
        int leftX, leftY, rightX, rightY, leftTrigger, rightTrigger;
        JoystickState expected;
    } cases[] = {
        {0, 0, 0, 0, -32768, -32768, {0, 0, 0, 0, {0, 0}, 0, -1}},
        {32767, -32768, 32767, 16384, -32768, 32767, {1000, -1000, 0, 1000, {500, 0}, 0, -1}},
        {-32768, 32767, -32768, -32768, 32767, -32768, {-1000, 1000, 0, -1000, {-1000, 0}, 0, -1}},
    };
    // The rudder in rotationZ is the right trigger against the left: right full with left released
    // gives +1000, and the reverse gives -1000. Right stick y drives sliders[0], so 16384 gives
    // 500. z and sliders[1] stay 0 whatever the sticks do.
    for (const Case& c : cases) {
        const int raw[6] = {c.leftX, c.leftY, c.rightX, c.rightY, c.leftTrigger, c.rightTrigger};
        for (int a = 0; a < 6; ++a) headless::setJoystickAxis(a, raw[a]);
        const JoystickState s = read();
        EXPECT_EQ(s.x, c.expected.x) << c.leftX;
        EXPECT_EQ(s.y, c.expected.y) << c.leftY;
        EXPECT_EQ(s.z, 0);
        EXPECT_EQ(s.rotationZ, c.expected.rotationZ) << c.leftTrigger << " " << c.rightTrigger;
        EXPECT_EQ(s.sliders[0], c.expected.sliders[0]) << c.rightY;
        EXPECT_EQ(s.sliders[1], 0);
    }

    headless::setJoystickButton(South, true);
    headless::setJoystickButton(North, true);
    // South is the pad's first button and so bit 0; North, index 3, sets bit 3.
    EXPECT_EQ(read().buttons, 1u | 1u << North);
    headless::setJoystickButton(South, false);
    headless::setJoystickButton(North, false);

    // The pad is the hat and no button.
    struct Pad {
        std::vector<int> down;
        int degrees;
    } pads[] = {{{}, -1},
                {{PadUp}, 0},
                {{PadUp, PadRight}, 45},
                {{PadRight}, 90},
                {{PadDown, PadRight}, 135},
                {{PadDown}, 180},
                {{PadDown, PadLeft}, 225},
                {{PadLeft}, 270},
                {{PadUp, PadLeft}, 315}};
    // All four pad directions are released before each combination is pressed, so no earlier case
    // leaks into the next. A pair of neighbouring directions gives the diagonal between them. The
    // directions never set a button bit, even though their indices run 11 to 14.
    for (const Pad& p : pads) {
        for (int b = PadUp; b <= PadRight; ++b) headless::setJoystickButton(b, false);
        for (int b : p.down) headless::setJoystickButton(b, true);
        const JoystickState s = read();
        EXPECT_EQ(s.hatDegrees, p.degrees);
        EXPECT_EQ(s.buttons, 0u) << p.degrees;
    }
}

// With nothing plugged in, connect and read both fail, and a failed read leaves the caller's state
// as it was (x stays 123). Plugging in and pulling out each post exactly one device-change message
// to the window. A different device, here a pad, can then be connected without restarting
// anything.
TEST_F(JoystickTest, PluggingInAndPullingOutIsSeenWithoutARestart) {
    std::string name;
    drain();
    EXPECT_FALSE(platform::connectJoystick(name));
    JoystickState untouched;
    untouched.x = 123;
    EXPECT_FALSE(platform::readJoystick(untouched));
    EXPECT_EQ(untouched.x, 123);

    headless::plugJoystick("First Stick", false);
    EXPECT_EQ(deviceChanges(drain(), gl.window()), 1);
    ASSERT_TRUE(platform::connectJoystick(name));
    EXPECT_EQ(name, "First Stick");
    headless::setJoystickAxis(0, 32767);
    EXPECT_EQ(read().x, 1000);

    headless::unplugJoystick();
    EXPECT_EQ(deviceChanges(drain(), gl.window()), 1);
    EXPECT_FALSE(platform::readJoystick(untouched));
    EXPECT_EQ(untouched.x, 123);
    EXPECT_FALSE(platform::connectJoystick(name));

    headless::plugJoystick("Second Pad", true);
    EXPECT_EQ(deviceChanges(drain(), gl.window()), 1);
    ASSERT_TRUE(platform::connectJoystick(name));
    EXPECT_EQ(name, "Second Pad");
    headless::setJoystickAxis(1, -32768);
    EXPECT_EQ(read().y, -1000);
}

}  // namespace
