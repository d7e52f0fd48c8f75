// The joystick: the first attached device, read through SDL's game controller
// mapping when SDL knows the device, as a plain joystick otherwise.
#include <algorithm>
#include <iterator>

#include "platform/sdl/sdl_state.h"

namespace platform {

namespace {

constexpr int kMaxButtons = 32;

// SDL reads a device only while a window of the program holds the keyboard,
// as a device used in the foreground should be; the headless platform's
// windows need not hold it.
void followHeadlessFocus() {
    if (state().headless) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}

bool startJoystickService() {
    PlatformState& s = state();
    followHeadlessFocus();
    if (s.joystickStarted) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    s.joystickStarted = true;
    return true;
}

void closeDevice() {
    PlatformState& s = state();
    if (s.controller != nullptr) SDL_GameControllerClose(s.controller);
    else if (s.joystick != nullptr) SDL_JoystickClose(s.joystick);
    s.controller = nullptr;
    s.joystick = nullptr;
}

// The tests' virtual joystick stands alone: a device of the machine's own
// must not take its place.
bool usable(int device) { return !state().headless || SDL_JoystickIsVirtual(device); }

void openFirstDevice() {
    PlatformState& s = state();
    for (int i = 0; i < SDL_NumJoysticks() && s.joystick == nullptr; ++i) {
        if (!usable(i)) continue;
        if (SDL_IsGameController(i)) {
            s.controller = SDL_GameControllerOpen(i);
            if (s.controller != nullptr) s.joystick = SDL_GameControllerGetJoystick(s.controller);
        } else {
            s.joystick = SDL_JoystickOpen(i);
        }
    }
}

int32_t scaleAxis(int value) {
    return std::clamp(value * 1000 / SDL_JOYSTICK_AXIS_MAX, -1000, 1000);
}

int32_t hatDegrees(uint8_t hat) {
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 45;
    case SDL_HAT_RIGHT: return 90;
    case SDL_HAT_RIGHTDOWN: return 135;
    case SDL_HAT_DOWN: return 180;
    case SDL_HAT_LEFTDOWN: return 225;
    case SDL_HAT_LEFT: return 270;
    case SDL_HAT_LEFTUP: return 315;
    default: return -1;
    }
}

uint8_t hatBits(int degrees) {
    switch (degrees) {
    case 0: return SDL_HAT_UP;
    case 45: return SDL_HAT_RIGHTUP;
    case 90: return SDL_HAT_RIGHT;
    case 135: return SDL_HAT_RIGHTDOWN;
    case 180: return SDL_HAT_DOWN;
    case 225: return SDL_HAT_LEFTDOWN;
    case 270: return SDL_HAT_LEFT;
    case 315: return SDL_HAT_LEFTUP;
    default: return SDL_HAT_CENTERED;
    }
}

// A pad flies without set-up: left stick = stick, the triggers (right minus
// left) = rudder, right stick y = throttle (it rests at half and the pilot
// need not hold a trigger down the whole flight), south button = button 0 (the
// gun), the direction pad = the hat.
void readController(SDL_GameController* c, JoystickState& out) {
    auto axis = [c](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(c, a); };
    out.x = scaleAxis(axis(SDL_CONTROLLER_AXIS_LEFTX));
    out.y = scaleAxis(axis(SDL_CONTROLLER_AXIS_LEFTY));
    out.rotationZ =
        scaleAxis(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    out.sliders[0] = scaleAxis(axis(SDL_CONTROLLER_AXIS_RIGHTY));
    auto down = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && b < kMaxButtons; ++b) {
        if (b >= SDL_CONTROLLER_BUTTON_DPAD_UP && b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) continue;
        if (down(static_cast<SDL_GameControllerButton>(b))) out.buttons |= 1u << b;
    }
    uint8_t pad = SDL_HAT_CENTERED;
    if (down(SDL_CONTROLLER_BUTTON_DPAD_UP)) pad |= SDL_HAT_UP;
    if (down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) pad |= SDL_HAT_RIGHT;
    if (down(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) pad |= SDL_HAT_DOWN;
    if (down(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) pad |= SDL_HAT_LEFT;
    out.hatDegrees = hatDegrees(pad);
}

// Linux lists a stick's axes in the order x, y, z, rx, ry, rz, throttle, so a
// common stick with a twist and a throttle lever comes as x, y, twist,
// throttle: they are read as x, y, rotation z and slider 0.
void readStick(SDL_Joystick* j, JoystickState& out) {
    int32_t* const slots[] = {&out.x, &out.y, &out.rotationZ, &out.sliders[0], &out.z,
                              &out.sliders[1]};
    const int axes = std::min<int>(SDL_JoystickNumAxes(j), std::size(slots));
    for (int a = 0; a < axes; ++a) *slots[a] = scaleAxis(SDL_JoystickGetAxis(j, a));
    const int buttons = std::min(SDL_JoystickNumButtons(j), kMaxButtons);
    for (int b = 0; b < buttons; ++b)
        if (SDL_JoystickGetButton(j, b)) out.buttons |= 1u << b;
    out.hatDegrees = SDL_JoystickNumHats(j) > 0 ? hatDegrees(SDL_JoystickGetHat(j, 0)) : -1;
}

}  // namespace

bool connectJoystick(std::string& name) {
    PlatformState& s = state();
    if (!startJoystickService()) return false;
    if (s.joystick != nullptr && !SDL_JoystickGetAttached(s.joystick)) closeDevice();
    if (s.joystick == nullptr) openFirstDevice();
    if (s.joystick == nullptr) return false;
    const char* product = s.controller != nullptr ? SDL_GameControllerName(s.controller)
                                                  : SDL_JoystickName(s.joystick);
    name = product != nullptr ? product : "";
    return true;
}

bool readJoystick(JoystickState& out) {
    PlatformState& s = state();
    if (s.joystick == nullptr || !SDL_JoystickGetAttached(s.joystick)) return false;
    SDL_JoystickUpdate();
    JoystickState reading;
    if (s.controller != nullptr) readController(s.controller, reading);
    else readStick(s.joystick, reading);
    out = reading;
    return true;
}

void releaseJoystick() {
    PlatformState& s = state();
    closeDevice();
    if (s.joystickStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.joystickStarted = false;
}

// ---- the headless platform's virtual joystick --------------------------------

namespace headless {

void plugJoystick(const char* name, bool gameController) {
    PlatformState& s = state();
    unplugJoystick();
    followHeadlessFocus();
    // The device holds the service of its own, so that it outlives a run's.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.name = name;
    if (gameController) {
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    } else {
        desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
        desc.naxes = 6;
        desc.nbuttons = kMaxButtons;
        desc.nhats = 1;
    }
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device >= 0) s.virtualDevice = SDL_JoystickOpen(device);
    if (s.virtualDevice == nullptr) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void unplugJoystick() {
    PlatformState& s = state();
    if (s.virtualDevice == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(s.virtualDevice);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    SDL_JoystickClose(s.virtualDevice);
    s.virtualDevice = nullptr;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void setJoystickAxis(int axis, int value) {
    if (state().virtualDevice == nullptr) return;
    SDL_JoystickSetVirtualAxis(state().virtualDevice, axis,
                               static_cast<Sint16>(std::clamp(value, -32768, 32767)));
}

void setJoystickButton(int button, bool down) {
    if (state().virtualDevice == nullptr) return;
    SDL_JoystickSetVirtualButton(state().virtualDevice, button, down ? 1 : 0);
}

void setJoystickHat(int degrees) {
    if (state().virtualDevice == nullptr) return;
    SDL_JoystickSetVirtualHat(state().virtualDevice, 0, hatBits(degrees));
}

}  // namespace headless

}  // namespace platform
