/*
 * Keeps the one Joystick record in step with the device. connect takes or drops the device, and
 * each poll rescales the raw axes to 0..100 and picks a throttle from slider 0 or z, whichever
 * moves first. A file-local history holds the previous poll's throttle candidates and whether the
 * missing-device message was shown; closeJoystick resets both.
 */
#include "shell/joystick.h"

#include "platform/platform.h"
#include "shell/main_window.h"

Joystick joystick;

namespace {

constexpr size_t kMaxNameLength = 300;

// What a poll compares with: the last poll's values, and whether the player
// has been told that there is no joystick.
struct JoystickHistory {
    float z = 50.0f;
    float slider0 = 50.0f;
    bool toldMissing = false;
};
JoystickHistory history;

// Raw axes run from -1000 to 1000: -1000 gives 0, 0 gives 50 and 1000 gives 100.
float fromAxis(int32_t value) { return static_cast<float>(value + 1000) * 100.0f / 2000.0f; }

// Scans from bit 31 downwards, so with buttons 2 and 5 held it reports 5.
int32_t highestButton(uint32_t buttons) {
    for (int32_t b = 31; b >= 0; --b)
        if (buttons & (1u << b)) return b;
    return -1;
}

// Angles other than the eight listed, including the centred reading, give 0.
int32_t hatDirection(int32_t degrees) {
    switch (degrees) {
    case 0: return 1;
    case 45: return 5;
    case 90: return 2;
    case 135: return 6;
    case 180: return 3;
    case 225: return 7;
    case 270: return 4;
    case 315: return 8;
    default: return 0;
    }
}

// Takes the device if one is attached, drops one that is gone.
bool connect() {
    std::string name;
    joystick.present = platform::connectJoystick(name);
    joystick.name = joystick.present ? name.substr(0, kMaxNameLength) : std::string();
    return joystick.present;
}

}  // namespace

bool openJoystick() {
    if (connect()) return true;
    if (!history.toldMissing) {
        history.toldMissing = true;
        platform::messageBox(mainWindow, "Joystick not found!", "Sim");
    }
    return false;
}

bool pollJoystick() {
    platform::JoystickState reading;
    if (!connect() || !platform::readJoystick(reading)) return false;
    joystick.x = fromAxis(reading.x);
    joystick.y = fromAxis(reading.y);
    joystick.rudder = fromAxis(reading.rotationZ);
    // The throttle candidates are flipped, so the raw axis's low end reads 100.
    joystick.z = 100.0f - fromAxis(reading.z);
    joystick.slider0 = 100.0f - fromAxis(reading.sliders[0]);
    joystick.slider1 = 100.0f - fromAxis(reading.sliders[1]);
    joystick.button = highestButton(reading.buttons);
    joystick.hat = hatDirection(reading.hatDegrees);
    ++joystick.pollCount;
    // The choice waits for the third poll, when the history holds a real earlier reading. Slider 0
    // wins if both moved. Once chosen, the source stays until closeJoystick.
    if (joystick.pollCount >= 3 && joystick.throttleSource == NoThrottle) {
        if (joystick.slider0 != history.slider0) joystick.throttleSource = ThrottleSlider0;
        else if (joystick.z != history.z) joystick.throttleSource = ThrottleZ;
    }
    history.slider0 = joystick.slider0;
    history.z = joystick.z;
    return true;
}

float joystickThrottle() {
    switch (joystick.throttleSource) {
    case ThrottleZ: return joystick.z;
    case ThrottleSlider0: return joystick.slider0;
    default: return 0.0f;
    }
}

void closeJoystick() {
    platform::releaseJoystick();
    joystick = Joystick{};
    history = JoystickHistory{};
}
