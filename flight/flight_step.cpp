#include "flight/flight_step.h"

#include <algorithm>
#include <cmath>

#include "flight/landing_gear.h"
#include "flight/player_aircraft.h"
#include "scene/model.h"

namespace {

// Near the ground the gear's springs are stiff against a 0.05 s step, so a
// frame is cut into slices no longer than this, s, and the gear measures its
// contact before each slice. Aloft a frame is one slice.
constexpr double kGroundSlice = 0.01;
// Wheels closer than this to the ground (m), or sinking toward it within a
// frame, count as near it.
constexpr float kNearGround = 5.0f;

float forwardSpeed(const PlayerAircraft& aircraft) {
    const Model& root = *aircraft.model;
    return static_cast<float>(dot(root.velocity, root.worldAxes[0]));
}

bool nearGround(const LandingGear& gear, const PlayerAircraft& aircraft, double frameTime) {
    const float lowest = std::min({gear.noseHeight, gear.leftHeight, gear.rightHeight});
    const float sink = std::max(0.0f, -aircraft.model->velocity.z);
    return gear.onGround || lowest < kNearGround + sink * static_cast<float>(frameTime);
}

void stepWithGear(PlayerAircraft& aircraft, LandingGear& gear, double time, bool brake) {
    gear.step(time, brake, aircraft.mass(), forwardSpeed(aircraft));
    aircraft.setGroundFriction(gear.friction);
    aircraft.setGroundContact(Vector3(0.0f, 0.0f, 1.0f), gear.totalReaction());
    aircraft.setGroundMoment(gear.moment);
    aircraft.setWheelsOnGround(gear.onGround);
    aircraft.advance(time, gear.extensionAngle());
}

}  // namespace

void stepFlight(PlayerAircraft& aircraft, LandingGear* gear, double time, bool brake) {
    if (gear == nullptr || aircraft.model == nullptr || aircraft.firstStep) {
        if (gear != nullptr && aircraft.model != nullptr)
            stepWithGear(aircraft, *gear, time, brake);
        else
            aircraft.advance(time, 0.0f);
        return;
    }
    double frameTime = time - aircraft.previousTime;
    if (frameTime > kMaxFrameTime) {
        // The dynamics drop what a stalled frame lost; so do the slices.
        aircraft.previousTime = time - kMaxFrameTime;
        frameTime = kMaxFrameTime;
    }
    int slices = 1;
    if (frameTime > 0.0 && nearGround(*gear, aircraft, frameTime))
        slices = static_cast<int>(std::ceil(frameTime / kGroundSlice - 1e-9));
    const double start = aircraft.previousTime;
    for (int i = 1; i < slices; ++i) stepWithGear(aircraft, *gear, start + frameTime * i / slices, brake);
    stepWithGear(aircraft, *gear, time, brake);
}
