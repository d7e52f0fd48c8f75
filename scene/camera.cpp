/*
 * Places the eye each frame in one of several modes. Mode 0 rides along a model's direction, 1
 * watches a target from a random nearby point, 2 orbits a model, 4 and 5 look from the cockpit
 * with head angles, 6 flies freely on keys, and 3 leaves the view as it is. attach, ride, follow
 * and startFlyBy choose the model and the mode; update then measures the frame, applies mouse,
 * keypad and hat input for that mode, and calls applyView, which ends in gluLookAt. The orbit and
 * cockpit views share the orbitYaw and orbitPitch matrices. Models, offsets and velocities are
 * held by pointer and read every frame.
 */
#include "scene/camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "platform/platform.h"
#include "world/terrain.h"

namespace {

constexpr double kDegreesPerRadian = 57.29578778;
constexpr float kMinOrbitDistance = 0.4f;     // m
constexpr float kMaxOrbitDistance = 2000.0f;  // m: farther out the aircraft is a speck
constexpr double kFlyByReach = 3500.0;        // m
// clampLook holds the head to ±175 degrees of yaw and -45 to 85 degrees of pitch. The back-lean in
// cockpitView reaches its full size at this yaw.
constexpr float kLookYawLimit = 175.0f;       // degrees either way
constexpr float kLookPitchLow = -45.0f;
constexpr float kLookPitchHigh = 85.0f;
constexpr float kFlyBySeedA = 4711.0f;
constexpr float kFlyBySeedB = 1907.0f;

// Keypad keys are counted up from Numpad0 and F2 from F1, so those key codes must run in sequence.
constexpr int kKeypad1 = platform::vk::Numpad0 + 1;
constexpr int kKeypad2 = platform::vk::Numpad0 + 2;
constexpr int kKeypad4 = platform::vk::Numpad0 + 4;
constexpr int kKeypad6 = platform::vk::Numpad0 + 6;
constexpr int kKeypad7 = platform::vk::Numpad0 + 7;
constexpr int kKeypad8 = platform::vk::Numpad0 + 8;
constexpr int kF2 = platform::vk::F1 + 1;

// Hat values as the joystick reports them.
constexpr int32_t kHatUp = 1, kHatRight = 2, kHatDown = 3, kHatLeft = 4;

// Returns a normalized copy and leaves the caller's vector as it was.
Vector3 unit(Vector3 v) {
    normalize(v);
    return v;
}

float clampTo(float value, float low, float high) {
    return value < low ? low : (value > high ? high : value);
}

void lookAlong(const Vector3& eye, const Vector3& target, const Vector3& up) {
    glMatrixMode(GL_MODELVIEW);
    gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z);
}

// A whole number of metres from -below up to span - below - 1.
float randomOffset(RandomGenerator& random, int span, int below) {
    // random.next() times span is cut to a whole number and kept below span. With span 250 and
    // below 125, a draw of 0.5 gives 125, which becomes 0.
    int r = static_cast<int>(random.next() * static_cast<float>(span));
    if (r >= span) r = span - 1;
    return static_cast<float>(r - below);
}

}  // namespace

Camera::Camera() {
    identity(orbitYaw);
    identity(orbitPitch);
    // Both clocks start from the same reading, so the first frame time counts from construction.
    previousMilliseconds = platform::milliseconds();
    secondStartMilliseconds = previousMilliseconds;
    flyByRandom.reset(kFlyBySeedA, kFlyBySeedB);
}

bool Camera::attach(const Model* model, int32_t width, int32_t height) {
    if (model == nullptr) return false;
    // Switches to mode 0 and keeps the window size on which mouseLook centres the cursor. The eye
    // sits at the model's third world pivot.
    rideModel = model;
    rideOffset = &model->worldPivots[2];
    // The riding eye looks along the model's first direction (the fighter's
    // is 10 degrees below the nose, so the head-up display's centre, above
    // the window's, lies on the nose line); a model without one, along its nose.
    rideDirection = model->directionCount > 0 ? &model->worldDirections[0] : &model->worldAxes[0];
    screenWidth = width;
    screenHeight = height;
    mode = 0;
    return true;
}

void Camera::ride(const Model* model, int32_t cockpitMode) {
    // A null model or any mode other than 4 or 5 leaves everything as it was.
    if (model == nullptr || (cockpitMode != 4 && cockpitMode != 5)) return;
    rideModel = model;
    headOffset = &model->worldPivots[2];
    mode = cockpitMode;
}

bool Camera::follow(const Model* model) {
    if (model == nullptr) return false;
    // Only a new target resets the orbit, with the eye starting on the target's +y side and +z up.
    // Following the same model again keeps the current angle and distance.
    if (model != orbitTarget) {
        identity(orbitYaw);
        identity(orbitPitch);
        orbitForward = Vector3(0.0f, 1.0f, 0.0f);
        orbitUp = Vector3(0.0f, 0.0f, 1.0f);
        orbitRight = Vector3(1.0f, 0.0f, 0.0f);
    }
    orbitTarget = model;
    mode = 2;
    return true;
}

void Camera::startFlyBy(const Model* model, const Vector3* velocity) {
    flyByTarget = model;
    flyByVelocity = velocity;
    mode = 1;
    // Mode 1 is set even for a null model, and applyView then falls back to rideView.
    if (model == nullptr) return;
    eye = add(model->position, Vector3(randomOffset(flyByRandom, 250, 125),
                                       randomOffset(flyByRandom, 250, 125),
                                       randomOffset(flyByRandom, 50, 25)));
    if (eye.z < 1.0f) eye.z = 1.6f;
    // The eye moves four times the velocity ahead, so the target comes towards it.
    if (velocity != nullptr) eye = add(eye, scale(*velocity, 4.0));
}

// The frame time from whole milliseconds: a difference of the wrapping
// clock stays exact however long the machine has been up.
void Camera::measureFrame() {
    const uint32_t now = platform::milliseconds();
    // The unsigned subtraction wraps correctly. A previous reading of 4294967000 and a new one of
    // 200 give 496 ms, so frameTime is 0.496.
    frameTime = static_cast<float>((now - previousMilliseconds) / 1000.0);
    previousMilliseconds = now;
    ++framesThisSecond;
    // framesPerSecond holds the count of frames from the last interval of at least one second,
    // refreshed each time such an interval ends.
    if (now - secondStartMilliseconds >= 1000u) {
        framesPerSecond = framesThisSecond;
        framesThisSecond = 0;
        secondStartMilliseconds = now;
    }
}

void Camera::update() {
    measureFrame();
    // Only mode 6 reports lookAtActive.
    lookAtActive = mode == 6;
    switch (mode) {
    case 1:
        if (flyByTarget != nullptr) keepFlyByInReach();
        break;
    case 2:
        mouseLook();
        lookKeys();
        break;
    case 4:
    case 5:
        if (rideModel == nullptr) break;
        mouseLook();
        lookKeys();
        // With a padlock target, the head angles and matrices are rebuilt from that target each
        // frame, replacing the turns the keys made.
        if (mode == 4 && padlockTarget != nullptr) aimAtPadlock();
        break;
    case 6:
        // side is rebuilt from the current view before freeKeys strafes along it.
        side = unit(cross(subtract(target, eye), up));
        freeKeys();
        mouseLook();
        break;
    default:
        break;
    }
    applyView();
}

void Camera::applyView() {
    switch (mode) {
    case 0:
        rideView();
        break;
    case 1:
        if (flyByTarget != nullptr)
            lookAt(eye, flyByTarget->position, Vector3(0.0f, 0.0f, 1.0f));
        else
            rideView();
        break;
    case 2:
        orbitView();
        break;
    case 4:
    case 5:
        cockpitView();
        break;
    case 6:
        lookAt(eye, target, up);
        break;
    default:
        break;  // mode 3 leaves the modelview matrix as it is
    }
}

void Camera::keepFlyByInReach() {
    const Vector3& at = flyByTarget->position;
    // The eye stays where it is until the target is 3500 m away. It then jumps ahead of the
    // target, -225 to 224 m horizontally and -25 to 44 m vertically, and never lower than 4.5 m.
    if (length(subtract(eye, at)) < kFlyByReach) return;
    Vector3 ahead = at;
    if (flyByVelocity != nullptr) ahead = add(ahead, scale(*flyByVelocity, 4.0));
    eye = add(ahead, Vector3(randomOffset(flyByRandom, 450, 225),
                             randomOffset(flyByRandom, 450, 225),
                             randomOffset(flyByRandom, 70, 25)));
    if (eye.z < 4.5f) eye.z = 4.5f;
}

void Camera::rideView() {
    if (rideModel == nullptr || rideDirection == nullptr) return;
    eye = rideModel->position;
    if (rideOffset != nullptr) eye = add(eye, *rideOffset);
    target = add(eye, scale(*rideDirection, 1000.0));
    // The model's second axis is the view's up; the 1000 scale only sets how far along the
    // direction the target point lies.
    up = rideModel->worldAxes[1];
    lookAlong(eye, target, up);
}

void Camera::orbitView() {
    if (orbitTarget == nullptr) return;
    Matrix4 turn;
    multiply(orbitYaw, orbitPitch, turn);
    // The eye's offset is orbitForward turned by the product of orbitYaw and orbitPitch, then
    // renormalised and stretched to orbitDistance.
    const Vector3 d = scale(unit(transformPoint(turn, orbitForward)), orbitDistance);
    // An externallyPlaced model is orbited about the origin, and an attached one adds its
    // worldOffset to that centre.
    Vector3 centre = orbitTarget->externallyPlaced ? Vector3() : orbitTarget->position;
    if (orbitTarget->attached) centre = add(centre, orbitTarget->worldOffset());
    eye = add(centre, d);
    target = centre;
    up = Vector3(0.0f, 0.0f, 1.0f);
    lookAlong(eye, target, up);
}

void Camera::cockpitView() {
    if (rideModel == nullptr) return;
    const Model& ridden = *rideModel;
    up = ridden.worldAxes[1];
    const Vector3 right = ridden.worldAxes[2];
    const Vector3 offset = headOffset != nullptr ? *headOffset : Vector3();
    eye = ridden.externallyPlaced ? offset : add(ridden.position, offset);

    // Looking back, the head rises and leans out to see past the seat.
    const float yawMagnitude = std::fabs(lookYaw);
    // Between 125 and 175 degrees, k rises from 0 to 1. A lookYaw of 150 gives k = 0.5, which
    // raises the eye 0.05 along up and moves it 0.071 against right, or along right when the yaw
    // is negative.
    if (yawMagnitude > 125.0f) {
        const double k = (yawMagnitude - 125.0) / (175.0 - 125.0);
        eye = add(eye, scale(up, 0.1 * k));
        if (lookYaw > 125.0f) eye = subtract(eye, scale(right, 0.142 * k));
        if (lookYaw < -125.0f) eye = add(eye, scale(right, 0.142 * k));
    }
    // Applies only when both load entries are nonzero. The eye shifts by -0.0006 times the second
    // entry along right, clamped to 0.15 either way: 100 gives -0.06, and 250 or more reaches the
    // limit.
    if (lateralLoad != nullptr && lateralLoad[0] != 0.0f && lateralLoad[1] != 0.0f)
        eye = add(eye, scale(right, clampTo(-0.0006f * lateralLoad[1], -0.15f, 0.15f)));

    Matrix4 turn;
    multiply(orbitYaw, orbitPitch, turn);
    // The view direction is the nose axis turned by the same head matrices that the keys and
    // buildLookMatrices set.
    const Vector3 direction = unit(transformPoint(turn, ridden.worldAxes[0]));
    target = add(eye, scale(direction, 11125.0));
    lookAlong(eye, target, up);
}

void Camera::aimAtPadlock() {
    const Model& ridden = *rideModel;
    const Vector3 d = subtract(padlockTarget->position, ridden.position);
    // Into the ridden model's own axes: undo its heading, pitch and bank.
    Matrix4 toBody;
    identity(toBody);
    rotate(toBody, -ridden.bank(), ridden.rollAxis.x, ridden.rollAxis.y, ridden.rollAxis.z);
    rotate(toBody, -ridden.pitch(), ridden.pitchAxis.x, ridden.pitchAxis.y, ridden.pitchAxis.z);
    rotate(toBody, ridden.heading(), ridden.yawAxis.x, ridden.yawAxis.y, ridden.yawAxis.z);
    const Vector3 b = transformPoint(toBody, d);
    // Yaw is 0 dead ahead and positive towards body -x, so a body offset of (-10, 10, 0) gives 45.
    // Pitch is 0 when level and +90 straight along body +z.
    lookYaw = static_cast<float>(-std::atan2(double(b.x), double(b.y)) * kDegreesPerRadian);
    lookPitch = static_cast<float>(
        std::atan2(std::sqrt(double(b.x) * b.x + double(b.y) * b.y), -double(b.z)) *
            kDegreesPerRadian -
        90.0);
    buildLookMatrices();
    clampLook();
}

// Rebuilds both matrices from the angles instead of adding to them, about the ridden model's
// second axis (yaw) and third axis (pitch).
void Camera::buildLookMatrices() {
    const Vector3& yawAxis = rideModel->worldAxes[1];
    const Vector3& pitchAxis = rideModel->worldAxes[2];
    identity(orbitYaw);
    identity(orbitPitch);
    rotate(orbitYaw, lookYaw, yawAxis.x, yawAxis.y, yawAxis.z);
    rotate(orbitPitch, lookPitch, pitchAxis.x, pitchAxis.y, pitchAxis.z);
}

void Camera::clampLook() {
    lookPitch = clampTo(lookPitch, kLookPitchLow, kLookPitchHigh);
    lookYaw = clampTo(lookYaw, -kLookYawLimit, kLookYawLimit);
}

// Mouse look: the cursor goes back to the window's centre every frame and
// its distance from there is the turn.
void Camera::mouseLook() {
    int x = 0;
    int y = 0;
    const platform::WindowHandle window = platform::cursorPosition(x, y);
    // A null window handle means no turn and no recentring.
    if (window == nullptr) return;
    const int centreX = screenWidth / 2;
    const int centreY = screenHeight / 2;
    if (x == centreX && y == centreY) return;
    platform::setCursorPosition(window, centreX, centreY);
    // 500 pixels of offset make one unit. In mode 5 one unit is 100 degrees, so a cursor 50 pixels
    // left of centre adds 10 degrees to lookYaw.
    const float mx = static_cast<float>(centreX - x) / 500.0f;
    const float my = static_cast<float>(centreY - y) / 500.0f;

    if (mode == 5) {
        lookYaw += 100.0f * mx;
        lookPitch += 100.0f * my;
        clampLook();
    } else if (mode == 2) {
        // Mode 2 adds the turn to the orbit matrices, about the axes that follow set.
        rotate(orbitYaw, 100.0f * mx, orbitUp.x, orbitUp.y, orbitUp.z);
        rotate(orbitPitch, 100.0f * my, orbitRight.x, orbitRight.y, orbitRight.z);
    } else {
        // The other modes swing the view vector about the sideways axis and then about world z,
        // and the eye stays fixed.
        Vector3 view = subtract(target, eye);
        const Vector3 sideways = unit(cross(view, up));
        view = rotateVector(view, static_cast<float>(my * kDegreesPerRadian), sideways.x,
                            sideways.y, sideways.z);
        view = rotateVector(view, static_cast<float>(mx * kDegreesPerRadian), 0.0f, 0.0f, 1.0f);
        target = add(eye, view);
    }
}

bool Camera::arrowHeld(int key, int32_t hatValue) const {
    return platform::keyDown(key) || (hat != nullptr && *hat == hatValue);
}

void Camera::lookKeys() {
    // Mode 5 turns the head at 200 degrees a second. A zero frame time falls through to the branch
    // below, where every step is zero.
    if (mode == 5 && frameTime != 0.0f) {
        if (platform::keyDown(kF2)) {
            lookYaw = 0.0f;
            lookPitch = 0.0f;
        }
        const float step = 200.0f * frameTime;  // degrees
        if (arrowHeld(kKeypad4, kHatLeft)) lookYaw += step;
        if (arrowHeld(kKeypad6, kHatRight)) lookYaw -= step;
        if (arrowHeld(kKeypad8, kHatUp)) lookPitch += step;
        if (arrowHeld(kKeypad2, kHatDown)) lookPitch -= step;
        clampLook();
        buildLookMatrices();
        return;
    }
    // Modes 2 and 4 turn the shared matrices at 95 degrees a second. Keypad 1 and 7 move the orbit
    // 45 m a second, held between 0.4 and 2000 m.
    const float turn = 95.0f * frameTime;  // degrees
    if (arrowHeld(kKeypad4, kHatLeft)) rotate(orbitYaw, turn, orbitUp.x, orbitUp.y, orbitUp.z);
    if (arrowHeld(kKeypad6, kHatRight)) rotate(orbitYaw, -turn, orbitUp.x, orbitUp.y, orbitUp.z);
    if (arrowHeld(kKeypad8, kHatUp))
        rotate(orbitPitch, -turn, orbitRight.x, orbitRight.y, orbitRight.z);
    if (arrowHeld(kKeypad2, kHatDown))
        rotate(orbitPitch, turn, orbitRight.x, orbitRight.y, orbitRight.z);
    if (platform::keyDown(kKeypad1)) orbitDistance += 45.0f * frameTime;
    if (platform::keyDown(kKeypad7)) orbitDistance -= 45.0f * frameTime;
    orbitDistance = clampTo(orbitDistance, kMinOrbitDistance, kMaxOrbitDistance);
    clampLook();
}

void Camera::freeKeys() {
    // At a frameTime of 0.02 the eye moves 102.2 m, or 1.022 m with Shift held.
    float speed = 5110.0f * frameTime;  // m this frame
    if (platform::keyDown(platform::vk::Shift)) speed *= 0.01f;
    const Vector3 forward = scale(unit(subtract(target, eye)), speed);
    if (platform::keyDown('W')) {
        eye = add(eye, forward);
        target = add(target, forward);
    }
    if (platform::keyDown('S')) {
        eye = subtract(eye, forward);
        target = subtract(target, forward);
    }
    // Strafing moves only in the horizontal plane, along side.
    const float sideX = side.x * speed;
    const float sideY = side.y * speed;
    if (platform::keyDown('A')) {
        eye.x -= sideX;
        eye.y -= sideY;
        target.x -= sideX;
        target.y -= sideY;
    }
    if (platform::keyDown('D')) {
        eye.x += sideX;
        eye.y += sideY;
        target.x += sideX;
        target.y += sideY;
    }
    // The height keys move a fixed 0.5 each frame, not scaled by the frame time.
    if (platform::keyDown('Y')) eye.z += 0.5f;
    if (platform::keyDown('H')) eye.z -= 0.5f;
    if (platform::keyDown('I')) target.y += 0.5f;
    if (platform::keyDown('M')) target.y -= 0.5f;
}

void Camera::lookAt(const Vector3& eye_, const Vector3& target_, const Vector3& up_) {
    Vector3 e = eye_;
    Vector3 t = target_;
    const Vector3 u = up_;
    // Below ground, eye and target are raised together by the depth plus 12, which keeps the view
    // direction. A height of -3 lifts both by 15.
    if (terrain != nullptr) {
        const double h = terrain->heightAboveGround(e);
        if (h < 0.0) {
            const float lift = static_cast<float>(-h + 12.0);
            e.z += lift;
            t.z += lift;
        }
    }
    eye = e;
    target = t;
    up = u;
    lookAlong(eye, target, up);
}

float Camera::heading() const {
    const Vector3 f = subtract(target, eye);
    // The bearing runs from +y towards +x. A view along -x gives -90, which wraps to 270, and a
    // value that rounds to 360 becomes 0.
    double h = std::atan2(double(f.x), double(f.y)) * kDegreesPerRadian;
    if (h < 0.0) h += 360.0;
    const float degrees = static_cast<float>(h);
    return degrees >= 360.0f ? 0.0f : degrees;
}

float Camera::pitch() const {
    const Vector3 f = subtract(target, eye);
    const double horizontal = std::sqrt(double(f.x) * f.x + double(f.y) * f.y);
    // Gives 0 for a level view, rising to +90 straight up and falling to -90 straight down.
    return static_cast<float>(std::atan2(horizontal, -double(f.z)) * kDegreesPerRadian - 90.0);
}
