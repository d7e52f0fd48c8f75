/*
 * Turns window messages during the flight into simulation input. Every message first samples the
 * arrow, Delete/End and keypad +/- keys into the keyboard axes, unless shift is held. The 10 ms
 * control timer then hands either those axes or the joystick to the player aircraft and poses the
 * cockpit stick and the pilot's head. Key presses switch views through onViewKey, toggle aircraft
 * systems and HUD settings, and start or pause the flight clock. leaveFlight undoes what the
 * flight changed (zoom, hidden cursor, control timer, loaded world) and returns to the main menu.
 */
#include "shell/flight_input.h"

#include <algorithm>
#include <cmath>

#include "flight/landing_gear.h"
#include "flight/player_aircraft.h"
#include "hud/hud.h"
#include "render/render_context.h"
#include "scene/camera.h"
#include "scene/model.h"
#include "scene/part_actuator.h"
#include "shell/aircraft_loading.h"
#include "shell/flight_sounds.h"
#include "shell/flight_state.h"
#include "shell/interface_setup.h"
#include "shell/joystick.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/window_state.h"
#include "shell/world_loading.h"
#include "world/cloud_layer.h"
#include "world/sky.h"
#include "world/terrain.h"

namespace {

namespace vk = platform::vk;

// World loading starts this window timer, every 10 ms, for the controls.
constexpr uintptr_t kControlTimer = 0;
constexpr float kNormalFieldOfView = 45.0f;  // degrees
// One and a half times the normal 45 degrees.
constexpr float kZoomedFieldOfView = 67.5f;
constexpr float kBrightnessStep = 0.02f;  // per colour component

// The orbit and fly-by views hide the cursor once; leaving shows it again.
bool cursorHiddenByView = false;

// One step per message while a key is held; with neither key the axis
// recentres, unless it is the throttle, which stays where it was left.
void updateAxis(float& value, int decreaseKey, int increaseKey, float step, bool recentres) {
    const bool decrease = platform::keyDown(decreaseKey);
    const bool increase = platform::keyDown(increaseKey);
    if (decrease) value -= step;
    if (increase) value += step;
    // Holding Right for three messages takes roll from 50 to 54, 58, 62, and releasing it snaps
    // roll back to 50; holding both keys makes the two steps cancel.
    if (!decrease && !increase && recentres) value = 50.0f;
    // Every axis stays within 0..100, so after centring at 50 the controls span -50..50.
    value = std::clamp(value, 0.0f, 100.0f);
}

void updateKeyboardAxes() {
    updateAxis(keyPitch, vk::Up, vk::Down, 1.0f, true);
    updateAxis(keyRoll, vk::Left, vk::Right, 4.0f, true);
    updateAxis(keyYaw, vk::Delete, vk::End, 5.0f, true);
    updateAxis(keyThrottle, vk::Subtract, vk::Add, 1.0f, false);
    // The brake is on only while W is down; it is sampled on each message, not latched.
    brakeKey = platform::keyDown('W') ? 1 : 0;
}

void nextHour() {
    // Any minutes past 60 are dropped rather than carried, so K at 55 minutes gives 65, and that
    // becomes 0, not 5.
    clockMinute = 0;
    // Hours run 1..24; after 24 the next hour is 1.
    clockHour = clockHour >= 24 ? 1 : clockHour + 1;
}

// The fighter's parts are looked up only for the carrier fighter; for any other aircraft every
// lookup is null, so callers skip the part.
Model* fighterPart(FighterPart p) { return carrierFighter ? fighterParts[p] : nullptr; }

Model* aircraftModel() { return playerAircraft != nullptr ? playerAircraft->model : nullptr; }

void showPilot(bool shown) {
    if (pilotParts[0][PilotBody] != nullptr) pilotParts[0][PilotBody]->showTree(shown);
}

void hideCursorForView() {
    // The flag makes repeated presses of either view key hide the cursor once, and tells
    // leaveFlight whether to show it again.
    if (cursorHiddenByView) return;
    platform::showCursor(false);
    cursorHiddenByView = true;
}

// The pilot's head follows the stick; the cockpit stick and its base move
// with it. Angles in degrees.
void poseStickAndHead(float roll, float pitch) {
    if (Model* head = pilotParts[0][PilotHead]) {
        head->resetMatrices();
        head->rotateRoll(-0.3f * roll);
        head->rotatePitch(0.33f * pitch - 20.0f);
    }
    if (Model* stick = fighterPart(Stick)) {
        stick->resetMatrices();
        stick->rotateRoll(roll / 6.0f);
    }
    if (Model* base = fighterPart(StickBase)) {
        base->resetMatrices();
        base->rotatePitch(4.0f);
        // The base is tipped 4 degrees first and then leans three times as far for pull as for
        // push: pitch 48 adds 12, and pitch -48 subtracts 4.
        base->rotatePitch(pitch < 0.0f ? pitch / 12.0f : pitch / 4.0f);
    }
}

void handControlsToAircraft() {
    float pitch = keyPitch - 50.0f;
    float roll = keyRoll - 50.0f;
    float yaw = keyYaw - 50.0f;
    float throttle = keyThrottle;
    int32_t button = -1;
    // The joystick replaces the keyboard axes only when one is present and the flight is running;
    // button -1 stands for no button.
    if (joystick.present && !simPaused) {
        pollJoystick();
        pitch = joystick.y - 50.0f;
        roll = joystick.x - 50.0f;
        yaw = joystick.rudder - 50.0f;
        throttle = joystickThrottle();
        button = joystick.button;
        if (debugMode && playerAircraft != nullptr) playerAircraft->setThrustBoost(button == 1);
        // Button 0 is the trigger, and in debug mode button 1 gives the thrust boost.
        triggerHeld = button == 0 ? 1 : 0;
    } else {
        // No trigger on the keyboard, and none while paused: a trigger held
        // when the pause began must not keep the gun firing.
        triggerHeld = 0;
    }
    setGunSound(triggerHeld != 0);
    // While paused the gun sound is still stopped, but setControls is not called, so the aircraft
    // gets no new input.
    if (simPaused) return;
    poseStickAndHead(roll, pitch);
    // Axes are cut toward zero, so a roll of -3.7 is passed as -3.
    if (playerAircraft != nullptr)
        playerAircraft->setControls(std::trunc(roll), std::trunc(pitch), std::trunc(yaw),
                                    throttle, button);
}

void onTimer(uintptr_t id) {
    // The minute rollover runs on every timer message, before the control timer's id and the
    // started flag are checked.
    if (clockMinute >= 60) nextHour();
    if (id != kControlTimer || !simStarted) return;
    handControlsToAircraft();
}

// Starts the flight's clock at the first press, then pauses and resumes it;
// on resume the clock's origin moves by the pause, so simTime goes on from
// where it stopped.
void startOrPause() {
    const uint32_t now = platform::milliseconds();
    if (!simStarted) {
        simStarted = 1;
        screenTimerStart = now;
    }
    // The millisecond difference is taken in unsigned 32-bit arithmetic, so it stays correct
    // across a wrap of the counter.
    const double elapsed = static_cast<uint32_t>(now - screenTimerStart) * 0.001;  // s
    if (simPaused) {
        // Rounded, not truncated: a whole pause must not lose a millisecond to
        // the float seconds.
        screenTimerStart += static_cast<uint32_t>(std::llround((elapsed - pausedAt) * 1000.0));
    } else {
        pausedAt = elapsed;
        simTime = elapsed;
    }
    simPaused = simPaused ? 0 : 1;
    // Each toggle drops the trigger; the next control tick sets it again from the joystick.
    triggerHeld = 0;
}

// Puts an ejected seat back on the aircraft in its seated pose, pilot and
// all; a seat that is still in place is left alone.
void restoreSeat() {
    Model* seat = fighterPart(EjectionSeat);
    Model* root = fighterPart(Fuselage);
    // Only a seat that has been detached but is still parented to the fuselage is restored.
    if (seat == nullptr || root == nullptr || seat->attached || seat->parent != root) return;
    // The seat takes the fuselage's velocity and position before it is attached, so it does not
    // keep the motion it had while free.
    seat->velocity = root->velocity;
    seat->setPosition(root->position.x, root->position.y, root->position.z);
    root->attach(*seat);
}

void ejectSeat() {
    if (Model* seat = fighterPart(EjectionSeat)) seat->detach();
}

bool gearMoving(const LandingGear& gear) {
    // The gear can be toggled only when every leg has settled, so a retraction is never reversed
    // half way.
    return std::any_of(std::begin(gear.legs), std::end(gear.legs),
                       [](const GearLegActuator& leg) { return !leg.settled; });
}

void setView(float nearPlane, float farPlane, float fieldOfView) {
    // Any view change cancels the zoom; without a render context only the flag changes.
    zoomed = 0;
    if (renderContext == nullptr) return;
    renderContext->fovY = fieldOfView;
    renderContext->setPerspective(nearPlane, farPlane);
}

int viewWidth() { return renderContext != nullptr ? renderContext->width : screenWidth; }
int viewHeight() { return renderContext != nullptr ? renderContext->height : screenHeight; }

void onViewKey(int key) {
    Model* model = aircraftModel();
    switch (key) {
    case vk::F1:
        setView(2.3f, 3333330.0f, kNormalFieldOfView);
        showPilot(false);
        if (camera != nullptr && model != nullptr) camera->attach(model, viewWidth(), viewHeight());
        break;
    case vk::F1 + 1:
        setView(2.3f, 3333333.0f, kNormalFieldOfView);
        showPilot(false);
        if (camera != nullptr && model != nullptr) camera->ride(model, 5);
        break;
    case vk::F1 + 2:
        setView(2.3f, 333333.0f, kNormalFieldOfView);
        showPilot(true);
        hideCursorForView();
        if (camera != nullptr) camera->follow(model);
        break;
    case vk::F1 + 3:
        setView(6.0f, 333333.0f, 48.0f);
        showPilot(true);
        hideCursorForView();
        // The fly-by gets a pointer to the aircraft's velocity, not a copy.
        if (camera != nullptr && model != nullptr) camera->startFlyBy(model, &model->velocity);
        break;
    case vk::F12:
        if (!debugMode) break;
        setView(2.0f, 3333333.0f, kNormalFieldOfView);
        showPilot(true);
        if (camera != nullptr) camera->mode = 6;
        // Holding shift with F12 turns the view volume updates off.
        viewVolumeUpdate = shiftDown ? 0 : 1;
        break;
    default:
        break;
    }
}

// Two digits of a counter that runs 0..10 in each place.
void stepCloudBlend() {
    // From A=3, B=10 the next step gives A=4, B=0; from A=10, B=10 both return to 0, so the
    // counter has 121 states.
    if (++cloudBlendB <= 10) return;
    cloudBlendB = 0;
    if (++cloudBlendA > 10) cloudBlendA = 0;
}

void toggleZoom() {
    zoomed = zoomed ? 0 : 1;
    if (renderContext != nullptr)
        renderContext->setFieldOfView(zoomed ? kZoomedFieldOfView : kNormalFieldOfView);
}

void onKey(int key) {
    // Every key is recorded, including keys the switch below does not handle; those go on to
    // onViewKey.
    lastKey = key;
    const bool shift = shiftDown != 0;
    const bool ctrl = ctrlDown != 0;
    PlayerAircraft* aircraft = playerAircraft;
    switch (key) {
    case vk::Tab:
        if (ctrl && shift) debugMode = debugMode ? 0 : 1;
        break;
    case vk::Escape:
        // Escape shows or hides the exit button, and with it the prompt that lets Y leave the
        // flight.
        if (exitButton.isEnabled()) {
            exitButton.disable();
            exitPrompt = 0;
        } else {
            exitButton.enable();
            exitPrompt = 1;
        }
        break;
    case vk::PageDown:
        if (shift)
            curveViewIndex = curveViewIndex >= 8 ? 0 : curveViewIndex + 1;
        else if (sky != nullptr)
            sky->nextDay();
        break;
    case 'A':
        if (aircraft != nullptr) aircraft->adjustPitchTrim(-0.01f);
        break;
    case 'Z':
        if (aircraft != nullptr) aircraft->adjustPitchTrim(0.01f);
        break;
    case 'B':
        if (aircraft != nullptr && aircraft->speedBrakeConfigured) aircraft->toggleSpeedBrake();
        if (debugMode) stepCloudBlend();
        break;
    case 'C':
        if (carrierFighter && canopyActuator != nullptr)
            canopyActuator->toggle(static_cast<float>(simTime));
        break;
    case 'E':
        if (ctrl) ejectSeat();
        if (shift) restoreSeat();
        break;
    case 'F':
        if (aircraft != nullptr && aircraft->flapsConfigured) aircraft->toggleFlaps();
        break;
    case 'G':
        if (debugMode) {
            if (Model* noseUp = fighterPart(NoseGearUp)) noseUp->rotatePitch(3.0f);
        } else if (carrierFighter && landingGear != nullptr && !gearMoving(*landingGear)) {
            landingGear->toggleGear();
        }
        break;
    case '1':
        if (carrierFighter && hud != nullptr) hud->debugCounters[0] += shift ? -1 : 1;
        break;
    case '2':
    case '3':
        // Key '2' adjusts counter 1 and key '3' counter 2, each in the opposite direction to key
        // '1'.
        if (carrierFighter && hud != nullptr) hud->debugCounters[key - '1'] += shift ? 1 : -1;
        break;
    case 'H':
        // HUD colours cycle through indices 0..4.
        hudColourIndex = hudColourIndex >= 4 ? 0 : hudColourIndex + 1;
        if (hud != nullptr) hud->setColourIndex(hudColourIndex);
        break;
    case 'I':
        if (hud != nullptr) hud->displayOn = 0;
        break;
    case 'O':
        if (!debugMode && hud != nullptr) hud->displayOn = 1;
        break;
    case 'N':
        if (hud != nullptr) hud->adjustBrightness(shift ? -kBrightnessStep : kBrightnessStep);
        break;
    case 'K':
        // K adds ten minutes; at 60 or more the clock moves to the next hour with the minutes
        // reset to 0.
        clockMinute += 10;
        if (clockMinute >= 60) nextHour();
        break;
    case 'D':
        debugCounter += shift ? -100 : 100;
        break;
    case 'J':
        if (debugMode) debugCounter += shift ? 1 : -1;
        break;
    case 'M':
        // Re-scatters the forests of every block (developer use).
        if (ctrl && debugMode && terrain != nullptr) terrain->generateTrees(700, 19.0f, 45.0f, 3);
        break;
    case 'P':
        startOrPause();
        break;
    case 'Q':
        if (ctrl) leaveFlight();
        break;
    case 'R':
        if (ctrl) {
            if (aircraft != nullptr) aircraft->engineOff();
        } else {
            if (aircraft != nullptr) aircraft->engineOn();
            if (debugMode && terrain != nullptr) terrain->addToInsetU(-0.0001f);
        }
        break;
    case 'S':
        // A capture keeps the waypoint: the picture shows what was flown.
        if (ctrl) {
            if (renderContext != nullptr) renderContext->capture(true);
        } else if (hud != nullptr) {
            if (shift)
                hud->previousWaypoint();
            else
                hud->nextWaypoint();
        }
        break;
    case 'T':
        if (carrierFighter && hookActuator != nullptr)
            hookActuator->toggle(static_cast<float>(simTime));
        // T can act three ways at once: it moves the hook, and in debug mode and with shift it
        // also changes the terrain inset and wireframe.
        if (debugMode && terrain != nullptr) terrain->addToInsetV(ctrl ? 0.0001f : -0.0001f);
        if (shift && terrain != nullptr) terrain->toggleWireframe();
        break;
    case 'X':
        if (debugMode && aircraft != nullptr) aircraft->adjustYawDamping(shift ? 0.01f : -0.01f);
        break;
    case 'U':
        // The fog end moves 100 at a time and is passed through clampFogEnd together with the fog
        // start.
        if (debugMode) fogEnd = clampFogEnd(fogStart, fogEnd + (shift ? 100.0f : -100.0f));
        break;
    case 'Y':
        if (exitPrompt) leaveFlight();
        break;
    case vk::BackQuote:
        toggleZoom();
        break;
    default:
        onViewKey(key);
        break;
    }
}

void onResize(int width, int height) {
    resizeView(width, height);
    platform::clientSize(mainWindow, clientRect.right, clientRect.bottom);
    // A zero width or height skips the render context and the HUD, but resizeView and the client
    // rectangle are still updated.
    if (renderContext != nullptr && width > 0 && height > 0) renderContext->setSize(width, height);
    if (hud != nullptr && width > 0 && height > 0)
        hud->setScreenSize(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace

void flightInput(platform::WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Holding shift freezes all four keyboard axes where they are, including the brake.
    if (!shiftDown) updateKeyboardAxes();
    switch (message) {
    case platform::MsgTimer:
        onTimer(wParam);
        break;
    case platform::MsgKeyDown:
        onKey(static_cast<int>(wParam));
        break;
    case platform::MsgMouseMove:
        // Sign-extended: a captured mouse left of or above the window is negative.
        mouseMoved = 1;
        mouseX = platform::pointX(lParam);
        mouseY = platform::pointY(lParam);
        break;
    case platform::MsgLeftButtonUp:
        exitButton.mouseUp(mouseX, mouseY);
        break;
    case platform::MsgSize:
        // A full-screen window keeps the display's size; a windowed one is
        // drawn at whatever size it was given.
        if (!fullScreen) onResize(platform::pointX(lParam), platform::pointY(lParam));
        break;
    default:
        break;
    }
    // A click on the exit button is acted on after every message, whatever its kind.
    if (exitButton.wasClicked()) leaveFlight();
}

void leaveFlight() {
    // The flight is marked stopped first, so later timer messages no longer reach the controls.
    simStarted = 0;
    triggerHeld = 0;
    if (zoomed) {
        zoomed = 0;
        if (renderContext != nullptr) renderContext->fovY = kNormalFieldOfView;
    }
    if (cursorHiddenByView) {
        platform::showCursor(true);
        cursorHiddenByView = false;
    }
    platform::killTimer(mainWindow, kControlTimer);
    unloadWorld();
    // The click is cleared before the button is disabled, so the check after the next message does
    // not call leaveFlight again.
    exitButton.clearClick();
    exitButton.disable();
    exitPrompt = 0;
    setScreen(MainMenu);
}
