// The flight's input handler fed real window messages through the headless
// platform's queue (so the key state is the platform's own), with the real
// carrier fighter, its curves and gear, and a real GL context for the views.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flight/aircraft_setup.h"
#include "flight/curve_set.h"
#include "flight/landing_gear.h"
#include "flight/player_aircraft.h"
#include "hud/hud.h"
#include "math/matrix4.h"
#include "platform/platform.h"
#include "render/render_context.h"
#include "scene/camera.h"
#include "scene/model.h"
#include "scene/part_actuator.h"
#include "shell/aircraft_loading.h"
#include "shell/flight_input.h"
#include "shell/flight_state.h"
#include "shell/interface_setup.h"
#include "shell/joystick.h"
#include "shell/main_loop.h"
#include "shell/window_state.h"
#include "shell/world_loading.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"
#include "world/terrain.h"

namespace {

namespace vk = platform::vk;
using platform::MsgKeyDown;
using platform::MsgKeyUp;
using platform::MsgMouseMove;
using platform::MsgTimer;

constexpr double kDegrees = 57.29578;

// Angle (degrees) of a rotation about x, and of one about y, read back from
// a rotation matrix.
double pitchAngleOf(const Matrix4& r) { return std::atan2(r.m[6], r.m[5]) * kDegrees; }
double rollAngleOf(const Matrix4& r) { return std::atan2(-r.m[2], r.m[0]) * kDegrees; }

// The cursor's display counter, read without changing it.
int cursorCount() {
    platform::showCursor(true);
    return platform::showCursor(false);
}

// Each test starts on the flight screen with the fighter loaded, the flight not yet started and
// paused, and the four keyboard axes at 50. The handler reads and writes globals, so SetUp resets
// each one it depends on.
class FlightInputTest : public ::testing::Test {
protected:
    // A fixed clock of 1000 ms makes the time-based checks repeatable from test to test.
    void SetUp() override {
        // ASSERT in SetUp skips the test body when the GL context failed. Everything below draws
        // or reads GL state.
        ASSERT_TRUE(gl.ok());
        platform::headless::setClock(1000);
        simTime = 0.0;
        pausedAt = 0.0;
        simStarted = 0;
        // Not started and paused together mean the flight screen is shown but the flight has not
        // begun. Tests call flying() to start it.
        simPaused = 1;
        triggerHeld = 0;
        exitPrompt = 0;
        debugMode = 0;
        curveViewIndex = 0;
        carrierFighter = 1;
        zoomed = 0;
        mouseMoved = 0;
        shiftDown = ctrlDown = 0;
        hudColourIndex = 0;
        viewVolumeUpdate = 1;
        clockHour = 12;
        clockMinute = 30;
        // 50 is the centre of each axis's 0..100 range. The control timer subtracts 50 from roll,
        // pitch and yaw but passes the throttle as it is. For example, keyRoll 30 reaches the
        // aircraft as -20, and keyThrottle 81 reaches it as 81.
        keyPitch = keyRoll = keyYaw = keyThrottle = 50.0f;
        joystick = Joystick();
        exitButton = Button();
        // The click tests rely on this rectangle: (100, 675) lies inside it and (160, 675) lies
        // beyond its right edge at 150.
        exitButton.place(50, 650, 150, 700, 0, 0);

        renderContext = new RenderContext();
        // The context gets the test surface's size, so the projection and viewport checks compare
        // against 320 x 240.
        renderContext->setSize(gl.width(), gl.height());
        // The models and curves are loaded before setupAircraft, which is handed the fighter's
        // parts.
        loadAircraft();
        loadCurves();
        playerAircraft = new PlayerAircraft();
        setupAircraft(*playerAircraft, VardexAircraft, fighterAircraftParts(), nullptr,
                      Vector3(240000.0f, -635071.0f, 500.0f), 230.0f, 0.0f);
        landingGear = new LandingGear();
        configureFighterGear(*landingGear, nullptr);
        camera = new Camera();
        // The handler treats messages as in-flight input only while this screen is current.
        screenState = Flight;
    }
    void TearDown() override {
        // Unplugging the virtual stick keeps the next test from finding a device already there.
        if (stickPlugged) platform::headless::unplugJoystick();
        // leaveFlight frees the flight's objects. The tests that leave the flight check that
        // playerAircraft and the fighter's parts are null afterwards. The render context is
        // deleted separately.
        leaveFlight();
        delete renderContext;
        renderContext = nullptr;
    }

public:
    // One message through the queue, handled as the window procedure hands
    // it on: the modifier flags first, then the flight's handler.
    void deliver(uint32_t type, uintptr_t wParam = 0, intptr_t lParam = 0) {
        // The message goes through the platform queue, not straight to the handler, so
        // platform::keyDown sees the key state that the message itself changed.
        platform::headless::inject(platform::Message{gl.window(), type, wParam, lParam});
        platform::Message m;
        // A stick plugged in announces itself; the window procedure hands
        // that to the joystick, not to the flight.
        for (;;) {
            // An ASSERT inside this void helper only returns from deliver. The calling test
            // carries on and reports the failure.
            ASSERT_TRUE(platform::peekMessage(m));
            if (m.type != platform::MsgDeviceChange) break;
            openJoystick();
        }
        // Matching the type confirms that no other message was queued ahead of the injected one.
        ASSERT_EQ(m.type, type);
        // The modifier flags are read after the message was taken. When Shift's own key-up is
        // delivered, Shift therefore already counts as up.
        shiftDown = platform::keyDown(vk::Shift) ? 1 : 0;
        ctrlDown = platform::keyDown(vk::Control) ? 1 : 0;
        flightInput(m.window, m.type, m.wParam, m.lParam);
    }
    // Each key message is also one step for any held axis key, as the axis tests count.
    void down(int key) { deliver(MsgKeyDown, static_cast<uintptr_t>(key)); }
    void up(int key) { deliver(MsgKeyUp, static_cast<uintptr_t>(key)); }
    void press(int key) {
        down(key);
        up(key);
    }
    // A key pressed with modifiers held (vk::Shift, vk::Control).
    void chord(std::vector<int> modifiers, int key) {
        for (int m : modifiers) down(m);
        press(key);
        for (int m : modifiers) up(m);
    }
    // Id 0 is the timer that hands inputs to the aircraft. The control-timer test shows that id 1
    // gives none.
    void tick(uintptr_t id = 0) { deliver(MsgTimer, id); }
    // The virtual stick plugged in and set so that a poll reads these values
    // (0..100) and button (-1 for none). An axis value v of -1000..+1000 is
    // read from the device units d with d x 1000 / 32767, truncated.
    void stick(float x, float y, float rudder, float z, float slider0, int button) {
        if (!stickPlugged) {
            platform::headless::plugJoystick("Test stick", false);
            stickPlugged = true;
        }
        auto units = [](float value) {
            // Maps 0..100 onto -1000..+1000: 50 gives 0, 0 gives -1000 and 100 gives 1000.
            const int v = static_cast<int>(std::lround(value * 20.0f - 1000.0f));
            const int d = static_cast<int>(std::ceil(std::abs(v) * 32.767));
            // The sign is applied after rounding the magnitude up. A negative v therefore also
            // truncates back to itself instead of one step nearer zero.
            return v < 0 ? -d : d;
        };
        // Device axes: x, y, twist, throttle lever (slider 0), z.
        const float values[] = {x, y, rudder, 100.0f - slider0, 100.0f - z};
        for (int a = 0; a < 5; ++a) platform::headless::setJoystickAxis(a, units(values[a]));
        // At most one of the 32 buttons is down: the one numbered button. A button of -1 leaves
        // all of them up.
        for (int b = 0; b < 32; ++b) platform::headless::setJoystickButton(b, b == button);
        // The joystick is reopened after the axes and buttons are set, so the next poll reads the
        // new values.
        openJoystick();
    }
    // Set the first time stick() plugs the device, so that TearDown unplugs it.
    bool stickPlugged = false;
    // A mouse move at a fixed point is a message that is not a key. It lets a test count the
    // per-message steps of a held key without sending any other key.
    void idleMessage() { deliver(MsgMouseMove, 0, platform::packPoint(400, 300)); }
    void flying() {
        simStarted = 1;
        simPaused = 0;
    }
    // fighterParts holds pointers that are null once the flight has been left, so call this only
    // while the aircraft is loaded.
    Model& part(FighterPart p) { return *fighterParts[p]; }

    // Members are constructed in declaration order before SetUp runs, so the temporary working
    // directory exists before the GL context is made.
    testsupport::TempWorkingDir dir;
    testsupport::GlTestContext gl{320, 240};
};

TEST_F(FlightInputTest, KeyboardAxesMoveOneStepPerMessageWhateverTheClock) {
    struct Case {
        int key;
        float* axis;
        float step;      // per message
        float limit;     // where the held key stops the axis
        float released;  // the axis at the first message after the release (-1: where it was)
    } cases[] = {
        {vk::Left, &keyRoll, -4.0f, 0.0f, 50.0f},      {vk::Right, &keyRoll, 4.0f, 100.0f, 50.0f},
        {vk::Up, &keyPitch, -1.0f, 0.0f, 50.0f},       {vk::Down, &keyPitch, 1.0f, 100.0f, 50.0f},
        {vk::Delete, &keyYaw, -5.0f, 0.0f, 50.0f},     {vk::End, &keyYaw, 5.0f, 100.0f, 50.0f},
        {vk::Subtract, &keyThrottle, -1.0f, 0.0f, -1}, {vk::Add, &keyThrottle, 1.0f, 100.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        *c.axis = 50.0f;
        // Worked example for Left (step -4): ceil(50 / 4) = 13 messages reach or pass 0. The first
        // 12 messages are unclamped and checked in the loop. The 13th is the one that clamps.
        const int toLimit = static_cast<int>(std::ceil(50.0f / std::fabs(c.step)));
        down(c.key);  // the key-down message itself is the first step
        EXPECT_FLOAT_EQ(*c.axis, 50.0f + c.step);
        for (int n = 2; n < toLimit; ++n) {
            // Seconds between messages change nothing: the step is per message.
            platform::headless::advanceClock(n % 2 == 0 ? 5000 : 1);
            idleMessage();
            EXPECT_FLOAT_EQ(*c.axis, 50.0f + c.step * static_cast<float>(n)) << n;
        }
        // This message is the toLimit-th one, which clamps the axis. The next one shows that the
        // axis stays at the limit.
        idleMessage();
        EXPECT_FLOAT_EQ(*c.axis, c.limit);
        idleMessage();
        EXPECT_FLOAT_EQ(*c.axis, c.limit);
        up(c.key);
        // Roll, pitch and yaw spring back to 50 on the key-up. The throttle rows (released -1)
        // keep the value they reached.
        EXPECT_FLOAT_EQ(*c.axis, c.released < 0.0f ? c.limit : c.released);
    }
}

TEST_F(FlightInputTest, LeftArrowReachesZeroInThirteenMessagesAndRecentresAtTheNext) {
    down(vk::Left);
    for (int n = 2; n <= 12; ++n) idleMessage();
    // 50 - 4 x 12 = 2. The thirteenth step would give -2, which is clamped to 0.
    EXPECT_FLOAT_EQ(keyRoll, 2.0f);
    idleMessage();  // the thirteenth
    EXPECT_FLOAT_EQ(keyRoll, 0.0f);
    up(vk::Left);
    EXPECT_FLOAT_EQ(keyRoll, 50.0f);
}

TEST_F(FlightInputTest, ShiftFreezesTheAxesAndTheBrake) {
    down(vk::Left);  // roll 46
    down(vk::Up);    // roll 42, pitch 49
    down('W');       // roll 38, pitch 48
    EXPECT_FLOAT_EQ(keyRoll, 38.0f);
    EXPECT_FLOAT_EQ(keyPitch, 48.0f);
    EXPECT_EQ(brakeKey, 1);
    // While Shift is held, neither the idle messages nor the key-ups below move the axes or
    // release the brake.
    down(vk::Shift);
    idleMessage();
    idleMessage();
    up(vk::Left);
    up('W');
    EXPECT_FLOAT_EQ(keyRoll, 38.0f);
    EXPECT_FLOAT_EQ(keyPitch, 48.0f);
    EXPECT_EQ(brakeKey, 1);
    // By this message Left and W are up but Up is still held. Roll recentres to 50, Up's step
    // takes pitch from 48 to 47, and the brake is released.
    up(vk::Shift);  // Shift is up when this message is handled
    EXPECT_FLOAT_EQ(keyRoll, 50.0f);
    EXPECT_FLOAT_EQ(keyPitch, 47.0f);
    EXPECT_EQ(brakeKey, 0);
}

TEST_F(FlightInputTest, TimerHandsTheKeyboardOrTheJoystickToTheAircraft) {
    struct Case {
        const char* name;
        bool joystickPresent;
        float keyRollValue, keyPitchValue, keyYawValue, keyThrottleValue;
        float x, y, rudder, z, slider0;
        int32_t source;
        int32_t button;
        float roll, pitch, yaw, throttle;  // what the aircraft is given
        int32_t buttonGiven;
        uint8_t trigger;
    } cases[] = {
        {"keyboard", false, 30.0f, 74.0f, 65.0f, 81.0f, 90, 10, 20, 70, 30, NoThrottle, 0,
         -20.0f, 24.0f, 15.0f, 81.0f, -1, 0},
        {"stick, no throttle source", true, 50, 50, 50, 50, 80.7f, 24.6f, 60.0f, 20.0f, 35.0f,
         NoThrottle, 3, 30.0f, -25.0f, 10.0f, 0.0f, 3, 0},
        {"stick, throttle on z", true, 50, 50, 50, 50, 10.0f, 75.0f, 45.5f, 20.0f, 35.0f,
         ThrottleZ, 0, -40.0f, 25.0f, -4.0f, 20.0f, 0, 1},
        {"stick, throttle on slider", true, 50, 50, 50, 50, 50.0f, 50.0f, 50.0f, 20.0f, 35.0f,
         ThrottleSlider0, -1, 0.0f, 0.0f, 0.0f, 35.0f, -1, 0},
    };
    flying();
    // The handler is called directly below, not through deliver, so this flag is never recomputed
    // and stays at 1 for the whole test.
    shiftDown = 1;  // holds the keyboard axes where they are set
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keyRoll = c.keyRollValue;
        keyPitch = c.keyPitchValue;
        keyYaw = c.keyYawValue;
        keyThrottle = c.keyThrottleValue;
        if (c.joystickPresent) stick(c.x, c.y, c.rudder, c.z, c.slider0, c.button);
        // The handler consults joystick.present, not the plugged device. The keyboard case
        // therefore sets it false to take its inputs from the keys.
        joystick.present = c.joystickPresent;
        joystick.throttleSource = c.source;
        flightInput(gl.window(), MsgTimer, 0, 0);
        EXPECT_FLOAT_EQ(playerAircraft->rollInput, c.roll);
        EXPECT_FLOAT_EQ(playerAircraft->pitchInput, c.pitch);
        EXPECT_FLOAT_EQ(playerAircraft->yawInput, c.yaw);
        EXPECT_FLOAT_EQ(playerAircraft->throttle, c.throttle);
        EXPECT_EQ(playerAircraft->buttonState, c.buttonGiven);
        EXPECT_EQ(triggerHeld, c.trigger);
    }
}

// In these cases the stick rolls by roll / 6 (24 gives 4, -30 gives -5). The base stands at 4
// degrees when centred, and leans by pitch / 12 forward or pitch / 4 back.
TEST_F(FlightInputTest, StickAndPilotHeadFollowTheInputs) {
    struct Case {
        float keyRollValue, keyPitchValue;
        double stickRoll, baseTilt;  // degrees
    } cases[] = {
        {74.0f, 26.0f, 4.0, 2.0},     // roll 24, pitch -24: the base leans by pitch / 12
        {20.0f, 70.0f, -5.0, 9.0},    // roll -30, pitch 20: by pitch / 4
        {50.0f, 50.0f, 0.0, 4.0},
    };
    flying();
    shiftDown = 1;  // holds the keyboard axes where they are set
    for (const Case& c : cases) {
        keyRoll = c.keyRollValue;
        keyPitch = c.keyPitchValue;
        flightInput(gl.window(), MsgTimer, 0, 0);
        EXPECT_NEAR(rollAngleOf(part(Stick).localRotation), c.stickRoll, 1e-3);
        EXPECT_NEAR(pitchAngleOf(part(StickBase).localRotation), c.baseTilt, 1e-3);
        const float roll = c.keyRollValue - 50.0f;
        const float pitch = c.keyPitchValue - 50.0f;
        Matrix4 head;
        identity(head);
        // The expected head turns by -0.3 x roll about y, then pitches by 0.33 x pitch - 20 about
        // x. Centred, it is pitched -20. With roll 24 and pitch -24, it turns -7.2 and pitches
        // -27.92.
        rotate(head, -0.3f * roll, 0.0f, 1.0f, 0.0f);
        rotate(head, 0.33f * pitch - 20.0f, 1.0f, 0.0f, 0.0f);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(pilotParts[0][PilotHead]->localRotation.m[i], head.m[i], 1e-5) << i;
    }
}

TEST_F(FlightInputTest, OnlyTheControlTimerOfAStartedFlightGivesInputs) {
    keyRoll = 10.0f;
    shiftDown = 1;  // holds the keyboard axes where they are set
    struct Case {
        uint8_t started, paused;
        uintptr_t timer;
        bool given;
    } cases[] = {{0, 1, 0, false}, {1, 1, 0, false}, {1, 0, 1, false}, {1, 0, 0, true}};
    for (const Case& c : cases) {
        playerAircraft->rollInput = 7.0f;
        simStarted = c.started;
        simPaused = c.paused;
        flightInput(gl.window(), MsgTimer, c.timer, 0);
        // keyRoll 10 minus the centre 50 gives -40.
        EXPECT_FLOAT_EQ(playerAircraft->rollInput, c.given ? -40.0f : 7.0f)
            << int(c.started) << int(c.paused) << c.timer;
    }
}

TEST_F(FlightInputTest, PauseAndLeavingReleaseTheTrigger) {
    // Button 0 is the trigger, so the first tick of a started flight sets triggerHeld.
    stick(50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 0);
    flying();
    tick();
    ASSERT_EQ(triggerHeld, 1);
    press('P');  // pause
    EXPECT_EQ(triggerHeld, 0);
    tick();  // still held on the stick, but paused
    EXPECT_EQ(triggerHeld, 0);
    press('P');  // resume
    tick();
    EXPECT_EQ(triggerHeld, 1);

    // A trigger held as the pause began (no P: the flag says paused) is released too.
    simPaused = 1;
    tick();
    EXPECT_EQ(triggerHeld, 0);
    simPaused = 0;
    tick();
    ASSERT_EQ(triggerHeld, 1);
    // Leaving the flight must also end the zoom.
    zoomed = 1;
    chord({vk::Control}, 'Q');
    EXPECT_EQ(triggerHeld, 0);
    EXPECT_EQ(zoomed, 0);
}

TEST_F(FlightInputTest, KAdvancesTheClockAndRollsTheHour) {
    struct Case {
        int hour, minute, presses, expectHour, expectMinute;
    } cases[] = {
        {23, 30, 3, 24, 0}, {24, 0, 3, 24, 30}, {24, 50, 1, 1, 0}, {12, 30, 1, 12, 40},
        {1, 50, 2, 2, 10},
    };
    for (const Case& c : cases) {
        clockHour = c.hour;
        clockMinute = c.minute;
        for (int i = 0; i < c.presses; ++i) press('K');
        EXPECT_EQ(clockHour, c.expectHour) << c.hour << ":" << c.minute;
        EXPECT_EQ(clockMinute, c.expectMinute) << c.hour << ":" << c.minute;
    }
}

TEST_F(FlightInputTest, AnyTimerRollsAMinuteOfSixtyOver) {
    struct Case {
        int hour, minute;
        uintptr_t timer;
        int expectHour, expectMinute;
    } cases[] = {{24, 60, 0, 1, 0}, {11, 60, 5, 12, 0}, {11, 50, 0, 11, 50}};
    for (const Case& c : cases) {
        clockHour = c.hour;
        clockMinute = c.minute;
        tick(c.timer);
        EXPECT_EQ(clockHour, c.expectHour);
        EXPECT_EQ(clockMinute, c.expectMinute);
    }
}

TEST_F(FlightInputTest, APauseOfTenSecondsLeavesTheSimulationClockWhereItWas) {
    // The flight frame's clock: seconds since the screen timer started.
    auto frameClock = [] {
        // The millisecond difference is cut to uint32_t before it is scaled to seconds.
        return static_cast<uint32_t>(platform::milliseconds() - screenTimerStart) * 0.001;
    };
    // Flight times (ms) at which the pause begins; at 6025 ms float seconds
    // make the pause 9999.999... ms long.
    for (uint32_t pauseAt : {3217u, 6025u}) {
        SCOPED_TRACE(pauseAt);
        simStarted = 0;
        simPaused = 1;
        pausedAt = 0.0;
        // A start away from zero checks that the frame clock counts from screenTimerStart, not
        // from the platform clock's zero.
        platform::headless::setClock(123457);
        // With simStarted 0 the first P starts the flight and resets the frame clock to 0. Later
        // presses pause and resume.
        press('P');  // start
        EXPECT_EQ(simStarted, 1);
        EXPECT_EQ(simPaused, 0);
        EXPECT_DOUBLE_EQ(frameClock(), 0.0);
        platform::headless::advanceClock(pauseAt);
        press('P');  // pause
        EXPECT_EQ(simPaused, 1);
        EXPECT_NEAR(pausedAt, pauseAt * 0.001, 1e-9);
        platform::headless::advanceClock(10000);
        // Resuming moves screenTimerStart on by the paused time. With a pause at 3217 ms, the
        // clock reads 3.217 s after the 10 s pause and 3.717 s half a second later.
        press('P');  // resume
        EXPECT_EQ(simPaused, 0);
        EXPECT_NEAR(frameClock(), pauseAt * 0.001, 1e-9);
        platform::headless::advanceClock(500);
        EXPECT_NEAR(frameClock(), pauseAt * 0.001 + 0.5, 1e-9);
    }
}

TEST_F(FlightInputTest, ViewKeysSetTheirPlanesFieldOfViewAndCamera) {
    struct Case {
        int key;
        bool debug;
        bool shift;
        float nearPlane, farPlane, fieldOfView;
        int mode;
        bool pilotShown;
        uint8_t volumeUpdate;
    } cases[] = {
        {vk::F1, false, false, 2.3f, 3333330.0f, 45.0f, 0, false, 1},
        {vk::F1 + 1, false, false, 2.3f, 3333333.0f, 45.0f, 5, false, 1},
        {vk::F1 + 2, false, false, 2.3f, 333333.0f, 45.0f, 2, true, 1},
        {vk::F1 + 3, false, false, 6.0f, 333333.0f, 48.0f, 1, true, 1},
        {vk::F1, false, false, 2.3f, 3333330.0f, 45.0f, 0, false, 1},
        // Not in debug mode: F12 changes nothing.
        {vk::F12, false, false, 2.3f, 3333330.0f, 45.0f, 0, false, 1},
        {vk::F12, true, true, 2.0f, 3333333.0f, 45.0f, 6, true, 0},
        {vk::F12, true, false, 2.0f, 3333333.0f, 45.0f, 6, true, 1},
    };
    // The rows run in order, and each row starts from what the previous row left. The non-debug
    // F12 row expects F1's values only because that F12 changed nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        debugMode = c.debug ? 1 : 0;
        if (c.shift)
            chord({vk::Shift}, c.key);
        else
            press(c.key);
        EXPECT_FLOAT_EQ(renderContext->nearPlane, c.nearPlane);
        EXPECT_FLOAT_EQ(renderContext->farPlane, c.farPlane);
        EXPECT_FLOAT_EQ(renderContext->fovY, c.fieldOfView);
        // The projection GL holds: m[5] = 1 / tan(fov / 2), near = m[14] / (m[10] - 1).
        float p[16];
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        EXPECT_NEAR(p[5], 1.0 / std::tan(c.fieldOfView / 2.0 / kDegrees), 1e-4);
        // For a perspective matrix, m[10] = -(f + n) / (f - n) and m[14] = -2fn / (f - n). Then
        // m[10] - 1 = -2f / (f - n), and the quotient is n.
        EXPECT_NEAR(p[14] / (p[10] - 1.0f), c.nearPlane, 1e-3);
        EXPECT_EQ(camera->mode, c.mode);
        EXPECT_EQ(pilotParts[0][PilotBody]->visible, c.pilotShown);
        EXPECT_EQ(pilotParts[0][PilotHead]->visible, c.pilotShown);
        EXPECT_EQ(viewVolumeUpdate, c.volumeUpdate);
    }
}

TEST_F(FlightInputTest, BackQuoteZoomsOutAndBackAndAViewKeyEndsTheZoom) {
    press(vk::F1);
    // Each BackQuote toggles between 45 and 1.5 x 45 = 67.5 degrees. The near plane stays at 2.3.
    const float fields[] = {67.5f, 45.0f, 67.5f};
    for (float field : fields) {
        press(vk::BackQuote);
        EXPECT_FLOAT_EQ(renderContext->fovY, field);
        EXPECT_EQ(zoomed, field > 45.0f ? 1 : 0);
        float p[16];
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        EXPECT_NEAR(p[5], 1.0 / std::tan(field / 2.0 / kDegrees), 1e-4);
        EXPECT_NEAR(p[14] / (p[10] - 1.0f), 2.3, 1e-3);
    }
    // The F3 view key sets a field of 45 and clears the zoom, so the next BackQuote starts again
    // from 45.
    press(vk::F1 + 2);
    EXPECT_EQ(zoomed, 0);
    press(vk::BackQuote);
    EXPECT_FLOAT_EQ(renderContext->fovY, 67.5f);
}

TEST_F(FlightInputTest, OrbitAndFlyByHideTheCursorOnceAndLeavingShowsItAgain) {
    const int before = cursorCount();
    // F3 and F4 hide the cursor only once between them. Returning to F1 does not show it again;
    // only leaving the flight does.
    for (int key : {vk::F1 + 2, vk::F1 + 3, vk::F1 + 2, vk::F1})
        press(key);
    EXPECT_EQ(cursorCount(), before - 1);
    chord({vk::Control}, 'Q');
    EXPECT_EQ(cursorCount(), before);
}

TEST_F(FlightInputTest, EveryWayOutLeavesForTheMainMenu) {
    struct Way {
        const char* name;
        std::function<void(FlightInputTest&)> act;
    } ways[] = {
        {"Ctrl+Q", [](FlightInputTest& t) { t.chord({vk::Control}, 'Q'); }},
        {"Esc then Y",
         [](FlightInputTest& t) {
             t.press(vk::Escape);
             t.press('Y');
         }},
        {"exit button",
         [](FlightInputTest& t) {
             t.press(vk::Escape);
             // A move and then a button-up, both at (100, 675), inside the rectangle placed in
             // SetUp.
             t.deliver(MsgMouseMove, 0, platform::packPoint(100, 675));
             t.deliver(platform::MsgLeftButtonUp, 0, platform::packPoint(100, 675));
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // TearDown then SetUp gives each way a freshly loaded flight. The fixture's own SetUp and
        // TearDown still run around the whole test.
        TearDown();
        SetUp();
        flying();
        zoomed = 1;
        way.act(*this);
        EXPECT_EQ(screenState, MainMenu);
        EXPECT_EQ(simStarted, 0);
        EXPECT_EQ(zoomed, 0);
        EXPECT_EQ(playerAircraft, nullptr);
        EXPECT_EQ(fighterParts[Fuselage], nullptr);
        // Leaving also clears the button's click, disables it and closes the exit prompt, so a
        // later flight does not start with the prompt open.
        EXPECT_FALSE(exitButton.wasClicked());
        EXPECT_FALSE(exitButton.isEnabled());
        EXPECT_EQ(exitPrompt, 0);
    }
}

TEST_F(FlightInputTest, NearMissesOfTheWaysOutStayInTheFlight) {
    struct Way {
        const char* name;
        std::function<void(FlightInputTest&)> act;
    } ways[] = {
        {"Q alone", [](FlightInputTest& t) { t.press('Q'); }},
        {"Y without the prompt", [](FlightInputTest& t) { t.press('Y'); }},
        {"Esc twice then Y",
         [](FlightInputTest& t) {
             t.press(vk::Escape);
             // The second Escape closes the prompt again, so the Y finds no prompt.
             t.press(vk::Escape);
             t.press('Y');
         }},
        {"a click beside the button",
         [](FlightInputTest& t) {
             t.press(vk::Escape);
             t.deliver(MsgMouseMove, 0, platform::packPoint(160, 675));
             // 160 lies beyond the button's right edge at 150.
             t.deliver(platform::MsgLeftButtonUp, 0, platform::packPoint(160, 675));
         }},
        {"a click on the button while it is hidden",
         [](FlightInputTest& t) {
             t.deliver(MsgMouseMove, 0, platform::packPoint(100, 675));
             t.deliver(platform::MsgLeftButtonUp, 0, platform::packPoint(100, 675));
         }},
    };
    flying();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A way may have left the prompt open or the button enabled, so both are reset before the
        // next way runs.
        exitButton.disable();
        exitPrompt = 0;
        way.act(*this);
        EXPECT_EQ(screenState, Flight);
        EXPECT_EQ(simStarted, 1);
        EXPECT_NE(playerAircraft, nullptr);
    }
}

TEST_F(FlightInputTest, EscShowsAndHidesTheExitPrompt) {
    press(vk::Escape);
    EXPECT_EQ(exitPrompt, 1);
    EXPECT_TRUE(exitButton.isEnabled());
    press(vk::Escape);
    EXPECT_EQ(exitPrompt, 0);
    EXPECT_FALSE(exitButton.isEnabled());
}

TEST_F(FlightInputTest, MousePositionIsSignExtended) {
    struct Case {
        int x, y;
    } cases[] = {{-5, -20}, {1023, 767}, {-32768, 32767}, {0, -1}};
    for (const Case& c : cases) {
        mouseMoved = 0;
        // packPoint carries signed 16-bit coordinates, as the range -32768..32767 shows. -5 must
        // come back as -5, not as a large positive number.
        deliver(MsgMouseMove, 0, platform::packPoint(c.x, c.y));
        EXPECT_EQ(mouseMoved, 1);
        EXPECT_EQ(mouseX, c.x);
        EXPECT_EQ(mouseY, c.y);
        // The window procedure stores the same after the handler ran.
        mouseX = mouseY = 0;
        // Calling the window procedure directly checks its own store of the position, separately
        // from the handler's.
        mainWindowProc(gl.window(), MsgMouseMove, 0, platform::packPoint(c.x, c.y));
        EXPECT_EQ(mouseX, c.x);
        EXPECT_EQ(mouseY, c.y);
    }
}

// A windowed flight is redrawn at the size its window was given; a
// full-screen one keeps the display's size.
TEST_F(FlightInputTest, SizeChangeRedoesTheViewOnlyInAWindow) {
    const uint8_t wasFullScreen = fullScreen;
    struct Case {
        uint8_t fullScreen;
        int width, height;
    } cases[] = {{0, 640, 480}, {1, gl.width(), gl.height()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fullScreen));
        fullScreen = c.fullScreen;
        // The viewport and the context are reset to the test surface before each case, so the
        // full-screen case cannot pass on the windowed case's 640 x 480.
        glViewport(0, 0, gl.width(), gl.height());
        renderContext->setSize(gl.width(), gl.height());
        deliver(platform::MsgSize, 0, platform::packPoint(640, 480));
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], c.width);
        EXPECT_EQ(viewport[3], c.height);
        EXPECT_EQ(renderContext->width, c.width);
        EXPECT_EQ(renderContext->height, c.height);
    }
    // fullScreen and the GL viewport are shared with later tests, so both are put back.
    fullScreen = wasFullScreen;
    glViewport(0, 0, gl.width(), gl.height());
}

// The HUD's keys (colour, brightness, display switch, waypoints) and a
// windowed flight's new size reach the HUD.
TEST_F(FlightInputTest, HudKeysAndWindowSizeReachTheHud) {
    hud = new Hud();
    hud->setup(static_cast<float>(gl.width()), static_cast<float>(gl.height()), 45.0f,
               renderContext, nullptr, 0);
    hud->setTape(512.0f, 203.0f, 60.0f, 19.0f, 1);
    for (int i = 0; i < 3; ++i) hud->addWaypoint(Vector3(static_cast<float>(i), 0.0f, 0.0f));

    // Colour index 1 is yellow: red and green at 1, blue at 0.
    press('H');  // yellow
    EXPECT_EQ(hud->red, 1.0f);
    EXPECT_EQ(hud->green, 1.0f);
    EXPECT_EQ(hud->blue, 0.0f);
    // Shift+N lowers green by 0.02, from 1 to 0.98. Sixty presses of N then bring green and blue
    // both to 1.
    chord({vk::Shift}, 'N');
    EXPECT_NEAR(hud->green, 0.98f, 1e-6f);
    EXPECT_NEAR(hud->blue, 0.0f, 1e-6f);
    for (int i = 0; i < 60; ++i) press('N');
    EXPECT_EQ(hud->blue, 1.0f);
    EXPECT_EQ(hud->green, 1.0f);

    press('1');
    press('2');
    chord({vk::Shift}, '3');
    chord({vk::Shift}, '3');
    EXPECT_EQ(hud->debugCounters[0], 1);
    EXPECT_EQ(hud->debugCounters[1], -1);
    EXPECT_EQ(hud->debugCounters[2], 2);

    press('I');
    EXPECT_EQ(hud->displayOn, 0);
    debugMode = 1;  // O is the developer's key then
    press('O');
    EXPECT_EQ(hud->displayOn, 0);
    debugMode = 0;
    press('O');
    EXPECT_EQ(hud->displayOn, 1);

    // S steps the active waypoint forward from 0 to 1. Two Shift+S presses step back through 0 and
    // wrap around to the last of the three waypoints.
    press('S');
    EXPECT_EQ(hud->activeWaypoint, 1);
    chord({vk::Shift}, 'S');
    chord({vk::Shift}, 'S');
    EXPECT_EQ(hud->activeWaypoint, 2);  // wrapped to the last
    chord({vk::Control}, 'S');           // a capture keeps the waypoint
    EXPECT_EQ(hud->activeWaypoint, 2);
    EXPECT_TRUE(renderContext->captureRequested);
    // Cleared so that the capture request does not carry into the checks below.
    renderContext->captureRequested = false;

    const uint8_t wasFullScreen = fullScreen;
    fullScreen = 0;
    deliver(platform::MsgSize, 0, platform::packPoint(640, 480));
    EXPECT_EQ(hud->screenWidth, 640.0f);
    EXPECT_EQ(hud->screenHeight, 480.0f);
    EXPECT_FLOAT_EQ(hud->tapeCenterX, 320.0f);
    // The tape's height is kept relative to a 768-high layout: 203 x 480 / 768 = 126.875. Its
    // centre is half the new width, 640 / 2 = 320.
    EXPECT_FLOAT_EQ(hud->tapeY, 203.0f * 480.0f / 768.0f);
    fullScreen = wasFullScreen;
    glViewport(0, 0, gl.width(), gl.height());
}

// Keys that change one value each, with the modifiers and the debug mode
// they need; expected values worked out from the start values set here.
TEST_F(FlightInputTest, KeysChangeWhatTheyName) {
    struct Row {
        const char* name;
        std::vector<int> modifiers;
        int key;
        bool debug;
        std::function<bool()> check;
    };
    PlayerAircraft& a = *playerAircraft;
    const float yawDamping = a.yawDamping;
    const std::vector<int> none;
    const std::vector<int> shift{vk::Shift};
    const std::vector<int> ctrl{vk::Control};
    const std::vector<int> both{vk::Control, vk::Shift};
    // The rows run in order, and later checks depend on earlier rows. "Z, back" undoes A's -0.01
    // trim, and R restores the fuel that Ctrl+R cut. Each row sets debugMode before its chord, so
    // a Ctrl+Shift+Tab toggle only lasts until the next row.
    Row rows[] = {
        {"Ctrl+Shift+Tab: debug on", both, vk::Tab, false, [] { return debugMode == 1; }},
        {"Ctrl+Tab: nothing", ctrl, vk::Tab, false, [] { return debugMode == 0; }},
        {"Ctrl+Shift+Tab: debug off", both, vk::Tab, true, [] { return debugMode == 0; }},
        {"Shift+PageDown", shift, vk::PageDown, false, [] { return curveViewIndex == 1; }},
        {"A", none, 'A', false, [&] { return std::fabs(a.pitchTrim + 0.01f) < 1e-6f; }},
        {"Z, back", none, 'Z', false, [&] { return std::fabs(a.pitchTrim) < 1e-6f; }},
        {"Z", none, 'Z', false, [&] { return std::fabs(a.pitchTrim - 0.01f) < 1e-6f; }},
        {"B", none, 'B', false, [&] { return a.speedBrake.deploy == 1; }},
        {"F", none, 'F', false, [&] { return a.flaps.deploy == 1; }},
        {"Ctrl+R", ctrl, 'R', false, [&] { return !a.fuelAvailable; }},
        {"R", none, 'R', false, [&] { return a.fuelAvailable && a.spoolGain == 199000.0f; }},
        {"X in debug", none, 'X', true,
         [&] { return std::fabs(a.yawDamping - (yawDamping - 0.01f)) < 1e-6f; }},
        {"Shift+X in debug", shift, 'X', true,
         [&] { return std::fabs(a.yawDamping - yawDamping) < 1e-6f; }},
        {"X without debug", none, 'X', false,
         [&] { return std::fabs(a.yawDamping - yawDamping) < 1e-6f; }},
        {"H", none, 'H', false, [] { return hudColourIndex == 1; }},
        {"C", none, 'C', false,
         [] { return canopyActuator->opening == 1 && canopyActuator->moving == 1; }},
        {"T", none, 'T', false,
         [] { return hookActuator->opening == 1 && hookActuator->moving == 1; }},
        {"S", none, 'S', false, [] { return !renderContext->captureRequested; }},
        {"Ctrl+S", ctrl, 'S', false,
         [] { return renderContext->captureRequested && renderContext->captureAsBmp; }},
    };
    // C stamps the canopy actuator with the current simulation time, checked after the loop as
    // 4.5.
    simTime = 4.5;
    for (const Row& row : rows) {
        debugMode = row.debug ? 1 : 0;
        chord(row.modifiers, row.key);
        EXPECT_TRUE(row.check()) << row.name;
    }
    EXPECT_FLOAT_EQ(canopyActuator->startTime, 4.5f);
}

TEST_F(FlightInputTest, CountersWrapAround) {
    // There are five colours, so 3 goes to 4, then wraps to 0, then 1.
    hudColourIndex = 3;
    const int colours[] = {4, 0, 1};
    for (int expected : colours) {
        press('H');
        EXPECT_EQ(hudColourIndex, expected);
    }
    // There are nine curves, so 7 goes to 8, then wraps to 0, then 1.
    curveViewIndex = 7;
    const int curves[] = {8, 0, 1};
    for (int expected : curves) {
        chord({vk::Shift}, vk::PageDown);
        EXPECT_EQ(curveViewIndex, expected);
    }
    press(vk::PageDown);  // without Shift the curve stays
    EXPECT_EQ(curveViewIndex, 1);

    // B in debug mode counts the cloud blend selectors like two digits of
    // eleven values: (0, 9) -> (0, 10) -> (1, 0), and (10, 10) -> (0, 0).
    debugMode = 1;
    struct Blend {
        int a, b;
    } blends[] = {{0, 10}, {1, 0}, {1, 1}};
    cloudBlendA = 0;
    cloudBlendB = 9;
    for (const Blend& expected : blends) {
        press('B');
        EXPECT_EQ(cloudBlendA, expected.a);
        EXPECT_EQ(cloudBlendB, expected.b);
    }
    // At (10, 10) both selectors wrap back to (0, 0).
    cloudBlendA = cloudBlendB = 10;
    press('B');
    EXPECT_EQ(cloudBlendA, 0);
    EXPECT_EQ(cloudBlendB, 0);
    debugMode = 0;
    press('B');
    // Outside debug mode, B acts on the speed brake and leaves the selectors where they are.
    EXPECT_EQ(cloudBlendB, 0);

    // U in debug mode moves the fog's far end by 100 m, never nearer than
    // 100 m beyond the near end.
    fogStart = 5000.0f;
    fogEnd = 5300.0f;
    debugMode = 1;
    // 5300 drops to 5200, then to 5100. It then stops at 5100, which is 100 m beyond the fog start
    // of 5000.
    const float ends[] = {5200.0f, 5100.0f, 5100.0f};
    for (float expected : ends) {
        press('U');
        EXPECT_FLOAT_EQ(fogEnd, expected);
    }
    chord({vk::Shift}, 'U');
    EXPECT_FLOAT_EQ(fogEnd, 5200.0f);
    debugMode = 0;
    press('U');
    EXPECT_FLOAT_EQ(fogEnd, 5200.0f);
    // fogEnd is shared with later tests, so it is put back to its default.
    fogEnd = kFogEnd;
}

TEST_F(FlightInputTest, GearTogglesOnlyWhenItIsNotMoving) {
    LandingGear& gear = *landingGear;
    press('G');
    // The first G raises every leg.
    for (const GearLegActuator& leg : gear.legs) EXPECT_TRUE(leg.raise);
    press('G');  // refused mid-move
    for (const GearLegActuator& leg : gear.legs) EXPECT_TRUE(leg.raise);
    // Stepping each leg by 10 ends its move here, so the next G is accepted and lowers the legs.
    for (GearLegActuator& leg : gear.legs) leg.step(10.0f);
    press('G');
    for (const GearLegActuator& leg : gear.legs) EXPECT_FALSE(leg.raise);

    // In debug mode G turns the nose leg instead.
    for (GearLegActuator& leg : gear.legs) leg.step(10.0f);
    // The nose part is reset first, so the 3 degrees below is measured from no rotation.
    part(NoseGearUp).resetMatrices();
    debugMode = 1;
    press('G');
    for (const GearLegActuator& leg : gear.legs) EXPECT_FALSE(leg.raise);
    EXPECT_NEAR(pitchAngleOf(part(NoseGearUp).localRotation), 3.0, 1e-4);
}

TEST_F(FlightInputTest, TerrainDebugKeysActOnTheTerrain) {
    terrain = new Terrain();
    const float u = terrain->insetU;
    const float v = terrain->insetV;
    chord({vk::Shift}, 'T');
    // Shift+T switches on the wireframe even outside debug mode.
    EXPECT_EQ(terrain->wireframe, 1);
    debugMode = 1;
    press('R');
    // In debug mode, R moves insetU by -0.0001 and Ctrl+T moves insetV by +0.0001.
    EXPECT_NEAR(terrain->insetU, u - 0.0001f, 1e-7);
    chord({vk::Control}, 'T');
    EXPECT_NEAR(terrain->insetV, v + 0.0001f, 1e-7);
    press('T');
    press('T');
    // Two plain T presses in debug mode move insetV down twice, from +0.0001 to -0.0001. They
    // leave the wireframe as it was.
    EXPECT_NEAR(terrain->insetV, v - 0.0001f, 1e-7);
    EXPECT_EQ(terrain->wireframe, 1);
}

// Without a world's objects every key still does no harm; the flight goes on.
TEST_F(FlightInputTest, KeysWithTheirObjectsAbsentDoNothing) {
    // The world and the render context are removed, so every key below meets null objects.
    unloadWorld();
    delete renderContext;
    renderContext = nullptr;
    for (int debug : {0, 1}) {
        debugMode = static_cast<uint8_t>(debug);
        for (const std::vector<int>& modifiers :
             {std::vector<int>{}, std::vector<int>{vk::Shift}, std::vector<int>{vk::Control}}) {
            // 0x30..0x5A covers the digits, the letters and the seven codes between them.
            for (int key = 0x30; key <= 0x5A; ++key) {
                // Ctrl+Q would leave the flight, which the final check expects to still be
                // running.
                if ((key == 'Q' && !modifiers.empty() && modifiers[0] == vk::Control) ||
                    key == 'Y')
                    continue;
                chord(modifiers, key);
            }
            for (int key : {vk::PageDown, vk::F1, vk::F1 + 1, vk::F1 + 2, vk::F1 + 3, vk::F12,
                            vk::BackQuote})
                chord(modifiers, key);
        }
    }
    simStarted = 1;
    simPaused = 0;
    joystick.present = true;
    // A timer with the joystick marked present but no device plugged must also leave the flight
    // running.
    tick();
    EXPECT_EQ(screenState, Flight);
}

TEST_F(FlightInputTest, EjectedSeatIsPutBackInItsSeatedPose) {
    Model& root = part(Fuselage);
    Model& seat = part(EjectionSeat);
    Model& body = *pilotParts[0][PilotBody];
    // A part's place in the world is its position plus its world offset.
    auto place = [](const Model& m) { return add(m.position, m.worldOffset()); };
    // Near the origin, where floats hold centimetres and better.
    root.setPosition(1000.0f, 2000.0f, 300.0f);
    // The seat's and the body's offsets from the fuselage are recorded while seated. They are
    // compared after the seat is put back.
    const Vector3 seatAt = subtract(place(seat), root.position);
    const Vector3 bodyAt = subtract(place(body), root.position);
    const Matrix4 seatChain = seat.chainMatrix(false);

    // Ctrl+E detaches the seat, so moving the fuselage afterwards leaves the seat where it was
    // ejected.
    chord({vk::Control}, 'E');
    ASSERT_FALSE(seat.attached);
    const Vector3 ejectedAt = place(seat);
    const Vector3 moved = add(root.position, Vector3(120.0f, -40.0f, 15.0f));
    root.setPosition(moved.x, moved.y, moved.z);
    EXPECT_NEAR(length(subtract(place(seat), ejectedAt)), 0.0, 1e-3);  // left behind

    // Shift+E reattaches the seat to the fuselage at its seated offset, and the pilot's body comes
    // back with it. The seat's chain matrix matches the seated one within 1e-4.
    chord({vk::Shift}, 'E');
    EXPECT_TRUE(seat.attached);
    EXPECT_EQ(seat.parent, &root);
    EXPECT_NEAR(length(subtract(place(seat), add(moved, seatAt))), 0.0, 1e-3);
    EXPECT_NEAR(length(subtract(place(body), add(moved, bodyAt))), 0.0, 1e-3);
    const Matrix4 chain = seat.chainMatrix(false);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(chain.m[i], seatChain.m[i], 1e-4) << i;

    // Back on the aircraft: it goes where the aircraft goes.
    root.setPosition(0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(length(subtract(place(seat), seatAt)), 0.0, 1e-3);

    // A second Shift+E with the seat in place changes nothing.
    chord({vk::Shift}, 'E');
    EXPECT_NEAR(length(subtract(place(seat), seatAt)), 0.0, 1e-3);
}

}  // namespace
