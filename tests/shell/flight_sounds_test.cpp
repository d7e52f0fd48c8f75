// The flight's sounds and the intro on the real main loop, with the
// generated data tree and OpenAL Soft's silent null output: what is loaded
// and when, which sound plays by which rule, and what leaving and exiting
// leave behind. Each frame's sound update reads the flight as the script
// left it just before that frame.
#include "shell/flight_sounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flight/landing_gear.h"
#include "flight/player_aircraft.h"
#include "media/sound.h"
#include "platform/platform.h"
#include "scene/model.h"
#include "shell/configuration.h"
#include "shell/flight_state.h"
#include "shell/interface_setup.h"
#include "shell/screen_state.h"
#include "shell/world_loading.h"
#include "support/app_runner.h"
#include "support/gl_test_context.h"
#include "support/sound_recording.h"
#include "support/temp_working_dir.h"
#include "world/terrain.h"

namespace {

namespace fs = std::filesystem;
using testsupport::pressKey;

// Reads false when the slot is null, so a sound that failed to load or was freed on leaving counts
// as silent instead of being dereferenced.
bool playing(FlightSound which) {
    return flightSounds[which] != nullptr && flightSounds[which]->playing();
}

// Counts the non-null slots; the tests compare it with kFlightSoundCount for "all loaded" and with
// 0 for "all freed".
int loadedCount() {
    int n = 0;
    for (int i = 0; i < kFlightSoundCount; ++i) n += flightSounds[i] != nullptr;
    return n;
}

Model& root() { return *playerAircraft->model; }

// Both ground flags are set together so the aircraft and its landing gear never disagree about
// contact.
void setGround(bool on) {
    landingGear->onGround = on;
    playerAircraft->groundContact = on;
}

// Puts the aircraft h metres above the ground under it, level, flying
// north at speed m/s, wheels off the ground.
void place(float h, float speed = 120.0f) {
    Model& r = root();
    // The height above ground is measured at the current position, and the difference is added to
    // z so the clearance becomes exactly h: 30 m above ground with h = 50 raises z by 20.
    r.position.z += static_cast<float>(h - terrain->heightAboveGround(r.position));
    r.velocity = Vector3(0.0f, speed, 0.0f);
    // The first world axis is laid along the velocity, so the nose points where the aircraft is
    // going.
    r.worldAxes[0] = Vector3(0.0f, 1.0f, 0.0f);
    // Every placement leaves the ground; steps that want contact call setGround(true) after place.
    setGround(false);
}

class FlightSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The virtual pad's button 0 is the trigger that the gun tests press.
        platform::headless::plugJoystick("Test pad", false);
        // Resets the screen left by an earlier test so the program starts from its own first
        // screen.
        screenState = -1;
        // The "/V:80" entry is the 80 % master volume the intro test's numbers rest on.
        dir.writeFile("data/config.cfg", "/S:640x480\n/V:80\n/C:640x480\n");
        // A known clock start makes each advanceClock step an exact interval between frames.
        platform::headless::setClock(1000);
        testsupport::useNullSoundDevice();
    }
    void TearDown() override {
        // The button is released before unplugging so the next test's stick starts with it up.
        platform::headless::setJoystickButton(0, false);
        platform::headless::unplugJoystick();
    }

    // Runs the program through the steps, one per frame (the frame follows
    // its step), then Esc in the menu ends it.
    void run(std::vector<std::function<void()>> steps) {
        // next indexes the steps, and ended makes the leave-and-exit sequence happen once.
        size_t next = 0;
        bool ended = false;
        auto result = testsupport::runApp(
            testsupport::allModes(),
            [&](long) {
                // runApp calls this before each frame, so a step sets up the frame that follows
                // it, and its checks see the frame before.
                if (next < steps.size()) {
                    steps[next++]();
                } else if (!ended) {
                    ended = true;
                    // Ctrl+Q is needed only in flight; from the menu, Escape alone exits.
                    if (screenState == Flight) leave();
                    pressKey(platform::vk::Escape);
                }
            },
            static_cast<long>(steps.size()) + 50);
        // Fails if the program exited before every step had run.
        EXPECT_EQ(next, steps.size());
        EXPECT_EQ(result.exitCode, 0);
    }

    static void leave() {
        // Control is held across the Q press, so the program sees Ctrl+Q.
        testsupport::keyDownOnly(platform::vk::Control);
        pressKey('Q');
        testsupport::keyUpOnly(platform::vk::Control);
    }

    // ms of the driven clock pass before the next frame.
    static std::function<void()> wait(uint32_t ms) {
        return [ms] { platform::headless::advanceClock(ms); };
    }

    testsupport::TempWorkingDir dir;
};

TEST_F(FlightSoundsTest, TheIntroRampsWithTheMasterVolumeAndEndsWhenAFlightLoads) {
    const Button& b = volumeButton;
    run({
        [] {
            // Levels map linearly as (percent − 100) × 100: −10000 is 0 %, 40 % is −6000, and 90 %
            // is −1000.
            ASSERT_NE(introSound, nullptr);
            EXPECT_TRUE(introSound->playing());
            EXPECT_EQ(introSound->volume, -10000);
            platform::headless::advanceClock(1500);
        },
        // Half way up at 1.5 s, at 80 % master volume: 40 %.
        [] {
            EXPECT_EQ(introSound->volume, -6000);
            platform::headless::advanceClock(8500);
        },
        [] {
            // At 10 s the ramp is complete: 100 % of the 80 % master volume, which is −2000.
            EXPECT_EQ(introSound->volume, -2000);
            // O opens the options screen, where volumeButton lies.
            pressKey('O');
        },
        [&] {
            // Clicks the middle of the volume button, which the next step expects to set the
            // volume to 90.
            testsupport::moveMouse((b.left + b.right) / 2, (b.top + b.bottom) / 2);
            testsupport::clickLeft();
        },
        // The volume button's 90 % is heard at once.
        [] { EXPECT_EQ(volume, 90); },
        [] {
            // The intro picks up the new master volume without restarting: 90 % is −1000.
            EXPECT_EQ(introSound->volume, -1000);
            pressKey(platform::vk::Escape);
        },
        // 46.5 s: t + 0.8 is 0.3 s past 47, so 100 - 0.09 / 0.64 x 100 =
        // 85.9375 %, of 90 %: 77.34 %.
        [] { platform::headless::advanceClock(36500); },
        [] {
            // On the menu with the intro playing, the flight sounds are off.
            EXPECT_EQ(introSound->volume, -2266);
            EXPECT_FALSE(soundEnabled);
            pressKey('F');
        },
        [] {
            ASSERT_EQ(screenState, Flight);
            // Starting a flight frees the intro, enables sound and loads every flight sound at the
            // 90 % master level.
            EXPECT_EQ(introSound, nullptr);
            EXPECT_TRUE(soundEnabled);
            EXPECT_EQ(loadedCount(), kFlightSoundCount);
            for (int i = 0; i < kFlightSoundCount; ++i)
                EXPECT_EQ(flightSounds[i]->volume, -1000) << i;
            // The engine runs from the flight's start, nothing else before P.
            EXPECT_TRUE(playing(EngineSound));
            for (FlightSound s :
                 {GunSound, AltitudeWarningSound, PullUpSound, FlapSound, TouchdownSound})
                EXPECT_FALSE(playing(s)) << s;
        },
    });
    // After the run returns, the program has closed the sound device on exit.
    EXPECT_FALSE(platform::soundDeviceOpen());
}

TEST_F(FlightSoundsTest, IntroLevelFollowsItsRamp) {
    struct Case {
        float seconds, percent;
    };
    // The level rises linearly over 3 s, holds, then falls to 0 at 47 s. For 46.6 s: 46.6 + 0.8 is
    // 0.4 past 47, so 100 − 0.16 / 0.64 × 100 = 75.
    const Case cases[] = {{0.0f, 0.0f},    {1.5f, 50.0f},  {3.0f, 100.0f}, {20.0f, 100.0f},
                          {46.1f, 100.0f}, {46.6f, 75.0f}, {47.0f, 0.0f},  {60.0f, 0.0f}};
    // The tolerance is a hundredth of a percent, and the seconds are added to any failure message.
    for (const Case& c : cases) EXPECT_NEAR(introPercent(c.seconds), c.percent, 0.01f) << c.seconds;
}

TEST_F(FlightSoundsTest, AltitudeAndPullUpWarningsOnlyInFlightAndOffTheGround) {
    run({
        [] { pressKey('F'); },
        // Low, but before the first P.
        [] { place(50.0f); },
        [] {
            EXPECT_FALSE(playing(AltitudeWarningSound));
            pressKey('P');
        },
        [] { place(50.0f); },
        [] {
            EXPECT_TRUE(playing(AltitudeWarningSound));
            place(50.0f);
            // Low but in ground contact, which must silence the warning.
            setGround(true);
        },
        // Rolling on the ground.
        [] {
            EXPECT_FALSE(playing(AltitudeWarningSound));
            // 100.5 m and 99.5 m straddle 100 m: the warning is expected only below it.
            place(100.5f);
        },
        [] {
            EXPECT_FALSE(playing(AltitudeWarningSound));
            place(99.5f);
        },
        [] {
            EXPECT_TRUE(playing(AltitudeWarningSound));
            // The second P pauses; the third resumes.
            pressKey('P');
        },
        // Paused.
        [] { place(50.0f); },
        [] {
            EXPECT_FALSE(playing(AltitudeWarningSound));
            pressKey('P');
        },
        // Nose straight down 5 m up: 7 s ahead reaches the ground from
        // 5 / 7 m/s on, but below 1 m/s nothing is looked at.
        [] {
            place(5.0f, 0.99f);
            root().velocity = Vector3(0, 0, -0.99f);
            root().worldAxes[0] = Vector3(0, 0, -1);
        },
        [] {
            EXPECT_EQ(groundWarning, 0);
            EXPECT_FALSE(playing(PullUpSound));
            // At 1.01 m/s, 7 s covers 7.07 m, more than the 5 m of clearance, and the speed is
            // above 1 m/s, so the warning is raised.
            place(5.0f);
            root().velocity = Vector3(0, 0, -1.01f);
            root().worldAxes[0] = Vector3(0, 0, -1);
        },
        [] {
            EXPECT_EQ(groundWarning, 1);
            EXPECT_TRUE(playing(PullUpSound));
            // Climbing to 500 m must clear both the flag and the voice.
            place(500.0f);
        },
        [] {
            EXPECT_EQ(groundWarning, 0);
            EXPECT_FALSE(playing(PullUpSound));
            place(5.0f);
            root().velocity = Vector3(0, 0, -1.01f);
            root().worldAxes[0] = Vector3(0, 0, -1);
        },
        [] {
            EXPECT_TRUE(playing(PullUpSound));
            pressKey('P');
        },
        // Paused: the flag may stand, the voice is silent.
        [] {},
        [] {
            EXPECT_FALSE(playing(PullUpSound));
            EXPECT_FALSE(playing(AltitudeWarningSound));
            pressKey('P');
        },
        [] { place(50.0f); },
        [] {
            EXPECT_TRUE(playing(AltitudeWarningSound));
            // Leaving frees every flight sound, disables sound and clears the ground warning.
            leave();
        },
        [] {
            EXPECT_EQ(screenState, MainMenu);
            EXPECT_EQ(loadedCount(), 0);
            EXPECT_FALSE(soundEnabled);
            EXPECT_EQ(groundWarning, 0);
        },
    });
}

TEST_F(FlightSoundsTest, TouchdownThumpsOncePerArrival) {
    // The helpers are copied into each step by the [=] captures below.
    auto airborne = [] { place(300.0f); };
    auto landed = [] {
        place(300.0f);
        setGround(true);
    };
    // Reads whether the thump is playing after the frame before this step.
    auto thump = [] { return playing(TouchdownSound); };
    // F starts a flight and P sets it going.
    std::vector<std::function<void()>> steps = {[] { pressKey('F'); }, [] { pressKey('P'); }};
    // Standing on the ground from the start is no arrival.
    steps.push_back([=] { landed(); });
    steps.push_back([=] {
        EXPECT_FALSE(thump());
        landed();
        // Each step advances the clock 100 ms before its frame, so the frames are 0.1 s apart.
        platform::headless::advanceClock(100);
    });
    // 0.6 s in the air, then down: one thump.
    for (int i = 0; i < 7; ++i)
        steps.push_back([=] {
            EXPECT_FALSE(thump());
            airborne();
            platform::headless::advanceClock(100);
        });
    steps.push_back([=] { landed(); });
    steps.push_back([=] {
        EXPECT_TRUE(thump());
        // Stopping it lets the following steps see whether the thump starts again; if it were left
        // playing, a repeat would not show.
        flightSounds[TouchdownSound]->stop();  // as if it had played out
        landed();
        platform::headless::advanceClock(100);
    });
    // Rolling on: no more.
    for (int i = 0; i < 3; ++i)
        steps.push_back([=] {
            EXPECT_FALSE(thump());
            landed();
            platform::headless::advanceClock(100);
        });
    // A skip of 0.2 s off the runway is the same arrival.
    for (int i = 0; i < 2; ++i)
        steps.push_back([=] {
            EXPECT_FALSE(thump());
            airborne();
            platform::headless::advanceClock(100);
        });
    steps.push_back([=] { landed(); });
    steps.push_back([=] {
        EXPECT_FALSE(thump());
        airborne();
        platform::headless::advanceClock(300);
    });
    // A second real arrival: a second thump.
    for (int i = 0; i < 3; ++i)
        steps.push_back([=] {
            airborne();
            platform::headless::advanceClock(100);
        });
    steps.push_back([=] { landed(); });
    // This check needs no landing of its own: it reads the frame that the previous step landed.
    steps.push_back([=] { EXPECT_TRUE(thump()); });
    run(steps);
}

TEST_F(FlightSoundsTest, EngineGunAndFlapsFollowTheAircraft) {
    std::vector<std::function<void()>> steps = {
        [] { pressKey('F'); },
        [] {},
        [] {
            // Before P the spool stands at 0: the lowest note.
            EXPECT_EQ(flightSounds[EngineSound]->frequency, 6615);
            pressKey('P');
        },
        [] { playerAircraft->spoolState = playerAircraft->spoolMax; },
        [] {
            EXPECT_EQ(flightSounds[EngineSound]->frequency, 30870);
            EXPECT_TRUE(playing(EngineSound));
            // 0.4 of the maximum spool is expected to be still heard after switching off; 0.2, two
            // steps later, is not.
            playerAircraft->engineOff();
            playerAircraft->spoolState = 0.4f * playerAircraft->spoolMax;
        },
        // Off, but still turning above half of idle: winding down, heard.
        [] {
            EXPECT_TRUE(playing(EngineSound));
            EXPECT_LT(flightSounds[EngineSound]->frequency, 22050 * 0.6);
            playerAircraft->engineOff();
            playerAircraft->spoolState = 0.2f * playerAircraft->spoolMax;
        },
        [] {
            EXPECT_FALSE(playing(EngineSound));
            playerAircraft->engineOn();
        },
        [] {
            EXPECT_TRUE(playing(EngineSound));
            // The clock moves 20 ms so the trigger is read in the next frame; the next step
            // expects triggerHeld to be 1.
            platform::headless::setJoystickButton(0, true);
            platform::headless::advanceClock(20);
        },
        [] {
            EXPECT_EQ(triggerHeld, 1);
            EXPECT_TRUE(playing(GunSound));
            pressKey('P');
        },
        // Paused with the trigger held: the gun falls silent at the next
        // frame, before the joystick is read again.
        [] {},
        [] {
            EXPECT_FALSE(playing(GunSound));
            // After resuming, the trigger is still held, so the gun must sound again.
            pressKey('P');
            platform::headless::advanceClock(20);
        },
        [] {
            EXPECT_TRUE(playing(GunSound));
            platform::headless::setJoystickButton(0, false);
            platform::headless::advanceClock(20);
        },
        [] {
            EXPECT_FALSE(playing(GunSound));
            EXPECT_FALSE(playing(FlapSound));
            // F pressed in flight moves the flaps, whose sound starts on the next frame.
            pressKey('F');
        },
        [] { platform::headless::advanceClock(500); },
        [] { EXPECT_TRUE(playing(FlapSound)); },
    };
    // 45 degrees at 18 degrees a second: settled after 2.5 s.
    for (int i = 0; i < 21; ++i) steps.push_back(wait(100));
    steps.push_back([] { EXPECT_TRUE(playing(FlapSound)); });
    for (int i = 0; i < 5; ++i) steps.push_back(wait(100));
    steps.push_back([] { EXPECT_FALSE(playing(FlapSound)); });
    run(steps);
}

TEST_F(FlightSoundsTest, ASecondFlightLoadsEverySoundAgainAndExitClosesTheDevice) {
    run({
        [] { pressKey('F'); },
        [] {
            EXPECT_EQ(loadedCount(), kFlightSoundCount);
            leave();
        },
        [] {
            EXPECT_EQ(loadedCount(), 0);
            EXPECT_FALSE(soundEnabled);
            // Leaving frees the sounds but keeps the device open; only exiting closes it.
            EXPECT_TRUE(platform::soundDeviceOpen());
            pressKey('F');
        },
        [] {
            EXPECT_EQ(loadedCount(), kFlightSoundCount);
            EXPECT_TRUE(soundEnabled);
            EXPECT_TRUE(playing(EngineSound));
        },
    });
    // On exit, the sounds are freed and the device is closed as well.
    EXPECT_EQ(loadedCount(), 0);
    EXPECT_FALSE(platform::soundDeviceOpen());
}

TEST_F(FlightSoundsTest, BadSoundFilesAreSilentAndTheRestPlay) {
    // The sound folder as links, then three files spoiled.
    const fs::path snd = fs::path(dir.path()) / "data" / "snd";
    // read_symlink requires data/snd to be a link; it is replaced by a real folder of links to
    // each file, so single files can be swapped without touching the folder they point to.
    const fs::path source = fs::read_symlink(snd);
    fs::remove(snd);
    fs::create_directory(snd);
    for (const auto& entry : fs::directory_iterator(source))
        fs::create_symlink(entry.path(), snd / entry.path().filename());
    fs::remove(snd / "gun.wav");
    fs::remove(snd / "alt.wav");
    fs::remove(snd / "enginea.wav");
    // The gun file is cut off after a few header bytes, alt.wav is left missing, and enginea.wav
    // is written by wavFile with header fields the test expects the loader to refuse.
    dir.writeFile("data/snd/gun.wav", "RIFF\x10\0\0\0WAVEfmt ");
    dir.writeFile("data/snd/enginea.wav",
                  testsupport::wavFile(0x55, 1, 22050, 16, std::string(4000, '\x11')));
    run({
        [] { pressKey('F'); },
        [] {
            ASSERT_EQ(screenState, Flight);
            // Bad files bring no message box and leave sound enabled; only their own slots stay
            // null.
            EXPECT_TRUE(platform::headless::messageBoxes().empty());
            EXPECT_TRUE(soundEnabled);
            EXPECT_EQ(flightSounds[EngineSound], nullptr);
            EXPECT_EQ(flightSounds[GunSound], nullptr);
            EXPECT_EQ(flightSounds[AltitudeWarningSound], nullptr);
            EXPECT_NE(flightSounds[PullUpSound], nullptr);
            EXPECT_NE(flightSounds[TouchdownSound], nullptr);
            pressKey('P');
            // The trigger is held and the aircraft is placed low, so the gun and altitude rules
            // run against null slots while the rest carries on.
            platform::headless::setJoystickButton(0, true);
            platform::headless::advanceClock(20);
            place(50.0f);
        },
        [] {
            EXPECT_EQ(triggerHeld, 1);
            EXPECT_FALSE(playing(GunSound));
            place(5.0f);
            // 2 m/s straight down from 5 m raises the pull-up warning, whose file still loaded.
            root().velocity = Vector3(0, 0, -2.0f);
            root().worldAxes[0] = Vector3(0, 0, -1);
        },
        [] { EXPECT_TRUE(playing(PullUpSound)); },
    });
}

TEST_F(FlightSoundsTest, WithoutASoundDeviceTheFlightRunsSilentAndSaysSoOnce) {
    // From here the platform offers no sound device to open.
    testsupport::useNoSoundDevice();
    testing::internal::CaptureStderr();
    run({
        [] { pressKey('F'); },
        [] {
            ASSERT_EQ(screenState, Flight);
            EXPECT_FALSE(soundEnabled);
            EXPECT_EQ(loadedCount(), 0);
            pressKey('P');
            platform::headless::setJoystickButton(0, true);
            platform::headless::advanceClock(20);
            place(50.0f);
        },
        [] {
            // Without sound, the trigger is still read in flight.
            EXPECT_EQ(triggerHeld, 1);
            // Leaving and flying again gives a second start without a device, so the notice count
            // below covers two flights.
            leave();
        },
        [] { pressKey('F'); },
        [] { EXPECT_EQ(screenState, Flight); },
    });
    const std::string told = testing::internal::GetCapturedStderr();
    size_t notices = 0;
    // Each search starts one past the last match, so every occurrence of the notice is counted.
    for (size_t at = told.find("No sound device"); at != std::string::npos;
         at = told.find("No sound device", at + 1))
        ++notices;
    // Two flights without a device must give exactly one notice, and the failure message shows
    // everything that was written to stderr.
    EXPECT_EQ(notices, 1u) << told;
    EXPECT_TRUE(platform::headless::messageBoxes().empty());
}

}  // namespace
