// The flight's one camera: an eye, a target and an up vector for the
// current view, handed to gluLookAt on the modelview matrix every frame;
// it also measures the frame time.
//
// Modes: 0 riding with a model (the HUD view), 1 fly-by, 2 orbit,
// 3 nothing, 4 and 5 the cockpit views (4 may padlock a target), 6 free.
#pragma once

#include <cstdint>

#include "math/matrix4.h"
#include "math/random_generator.h"
#include "math/vector3.h"
#include "scene/model.h"

struct Terrain;

struct Camera {
    bool lookAtActive = false;
    int32_t framesPerSecond = 0;
    const Terrain* terrain = nullptr;  // keeps the free eye above ground
    const int32_t* hat = nullptr;      // joystick hat: 1 up, 2 right, 3 down, 4 left
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    Vector3 eye{0.0f, 0.0f, 0.0f};
    Vector3 target{0.0f, 1.0f, 0.5f};
    Vector3 up{0.0f, 0.0f, 1.0f};
    Vector3 side{1.0f, 0.0f, 0.0f};
    float frameTime = 0.0f;  // s since the previous frame
    int32_t mode = 0;
    float lookYaw = 0.0f;    // degrees
    float lookPitch = 0.0f;
    const Model* flyByTarget = nullptr;
    const Vector3* flyByVelocity = nullptr;
    const Model* orbitTarget = nullptr;
    float orbitDistance = 30.0f;  // m, 0.4 to 2000
    const Model* rideModel = nullptr;
    const Vector3* rideDirection = nullptr;
    const Vector3* rideOffset = nullptr;
    const Vector3* headOffset = nullptr;
    const Model* padlockTarget = nullptr;
    const float* lateralLoad = nullptr;  // two values, or none
    Vector3 orbitForward{0.0f, 1.0f, 0.0f};
    Vector3 orbitUp{0.0f, 0.0f, 1.0f};
    Vector3 orbitRight{1.0f, 0.0f, 0.0f};
    Matrix4 orbitYaw;
    Matrix4 orbitPitch;
    // The clock reading of the previous frame (ms) and the frame count of
    // the current second.
    uint32_t previousMilliseconds = 0;
    uint32_t secondStartMilliseconds = 0;
    int32_t framesThisSecond = 0;
    // Places the fly-by eye; seeded the same for every camera, so a flight's
    // fly-by spots repeat.
    RandomGenerator flyByRandom;

    // Starts the frame clock now, so the first frame's time is a frame's.
    Camera();

    // Rides the model's cockpit eye (its world pivot 2, relative to its
    // position) looking along its nose, in mode 0, with the window size.
    // False without a model.
    bool attach(const Model* model, int32_t width, int32_t height);
    // Once per flight frame after the aircraft moved: the frame time, then
    // the current mode's view on the modelview matrix.
    void update();
    // The current mode's view on the modelview matrix again, without the
    // frame time or any input: for a second pass in the same frame (the
    // orbit and cockpit views draw the aircraft a second time about the
    // origin, externallyPlaced).
    void applyView();
    // Mode 1 beside the model's path; velocity is the model's own vector.
    void startFlyBy(const Model* model, const Vector3* velocity);
    // Mode 2 around the model; false without one.
    bool follow(const Model* model);
    // Rides the model in a cockpit view (mode 4 or 5) from its cockpit eye.
    void ride(const Model* model, int32_t cockpitMode);
    // The free and fly-by views' gluLookAt, keeping the eye above ground.
    void lookAt(const Vector3& eye_, const Vector3& target_, const Vector3& up_);
    float heading() const;  // degrees of the view direction, as Model::heading
    float pitch() const;    // degrees above the horizon

private:
    void measureFrame();
    void keepFlyByInReach();
    void rideView();
    void orbitView();
    void cockpitView();
    void aimAtPadlock();
    // orbitYaw and orbitPitch from the look angles, about the ridden model's axes.
    void buildLookMatrices();
    void clampLook();
    void mouseLook();
    // The keypad key, or the joystick hat pointing the same way.
    bool arrowHeld(int key, int32_t hatValue) const;
    void lookKeys();
    void freeKeys();
};
