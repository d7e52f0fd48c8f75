// The first joystick or game controller, read for the flight: stick axes,
// rudder, throttle, buttons and hat on a 0..100 scale with 50 centred.
#pragma once

#include <cstdint>
#include <string>

enum ThrottleSource : int32_t { NoThrottle = -1, ThrottleZ = 0, ThrottleSlider0 = 1 };

struct Joystick {
    bool present = false;
    std::string name;      // the device's product name, at most 300 characters
    float x = 50.0f;       // stick, 0..100
    float y = 50.0f;
    float rudder = 50.0f;  // rotation about z
    float z = 50.0f;       // 100 minus the axis value
    float slider0 = 50.0f;
    float slider1 = 50.0f;
    int32_t throttleSource = NoThrottle;
    int32_t button = -1;   // highest pressed button 0..31, -1 for none
    int32_t hat = 0;       // 0 centred; 1 up, 5 up-right, 2 right, 6 down-right, 3 down, 7 down-left, 4 left, 8 up-left
    int32_t pollCount = 0;
};

extern Joystick joystick;

// Opens the first device, if any; without one the player is told, at most
// once per run. Called again when a device is plugged in or pulled out, it
// picks the device up or drops it. True when a device is present.
bool openJoystick();
// Reads the device (picking up one plugged in, dropping one pulled out);
// false leaves the last values.
bool pollJoystick();
// The throttle as the flight reads it: the chosen source's value, 0 while
// none is chosen.
float joystickThrottle();
// Lets the device go at the end of the run; the next run starts afresh.
void closeJoystick();
