// The real carrier fighter, flown headless over a real flat terrain with
// the committed curves: the model tree that a flight loads, its gear, and
// the one function that orders a frame's flight work, stepped at a fixed
// frame time by a scripted pilot.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "flight/aero_curve.h"
#include "flight/aircraft_setup.h"
#include "flight/atmosphere.h"
#include "flight/curve_set.h"
#include "flight/flight_step.h"
#include "flight/landing_gear.h"
#include "flight/player_aircraft.h"
#include "platform/platform.h"
#include "scene/model.h"
#include "shell/aircraft_loading.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"
#include "world/terrain.h"

namespace cards {

// Where the cards fly: over the flat ground south of the airport, m.
const Vector3 kPlace{240000.0f, -635071.0f, 0.0f};

// What a scripted pilot moves: the stick and pedals (-50..+50), the
// throttle (0..100) and the brake.
struct Controls {
    float roll = 0.0f;
    float pitch = 0.0f;
    float yaw = 0.0f;
    float throttle = 0.0f;
    bool brake = false;
    // The pitch trim to set, or NaN to leave it where it is.
    float trim = std::numeric_limits<float>::quiet_NaN();
};

// A controller term that is the same at any frame time: proportional plus
// integral, clamped.
struct PiController {
    float kp = 0.0f;
    float ki = 0.0f;
    float low = -50.0f;
    float high = 50.0f;
    float integral = 0.0f;

    float update(float error, float dt) {
        integral = std::clamp(integral + ki * error * dt, low, high);
        return std::clamp(kp * error + integral, low, high);
    }
};

class FlightRig {
public:
    explicit FlightRig(float frameTime) : frameTime_(frameTime) {
        // Our own flat terrain in a scratch folder: the repository's terrain
        // folder is linked in, so it is replaced first.
        std::filesystem::path linked = std::filesystem::path(dir_.path()) / "data/tkorea";
        if (std::filesystem::is_symlink(linked)) std::filesystem::remove(linked);
        dir_.writeFile("data/tkorea/hight.raw", std::string(static_cast<size_t>(kGridSize) * kGridSize, '\0'));
        dir_.writeFile("data/tkorea/tlist.ini", "");
        platform::headless::setClock(0);
        Vector3 eye = kPlace;
        terrain_ = std::make_unique<Terrain>();
        terrainLoaded_ = terrain_->load(&eye, nullptr, "data/tkorea/", 0.0025f, 0.0024f);
        loadAircraft();
        loadCurves();
    }
    ~FlightRig() {
        unloadCurves();
        unloadAircraft();
    }

    bool ready() const {
        return gl_.ok() && terrainLoaded_ && fighterParts[Fuselage] != nullptr;
    }

    // Airborne at height (m above the flat ground) and speed (knots), flying
    // north level with the nose pitch (degrees) above the path, clean, gear
    // up, engine at the throttle's equilibrium.
    void placeAloft(float height, float knots, float throttle, float pitch = 0.0f) {
        setup(height, knots, pitch);
        gear.toggleGear();
        runLegs(10.0);
        settleEngine(throttle);
    }

    // At rest on the gear on the flat ground, braked, engine at idle.
    void placeOnGround() {
        // The wheels' bottoms hang 1.95 m below the centre of gravity.
        setup(1.96f, 0.0f);
        settleEngine(0.0f);
        fly(3.0, [](FlightRig&) { return Controls{0, 0, 0, 0, true}; });
    }

    // Flies for seconds; pilot is asked for the controls every frame, and
    // watch sees the aircraft after every frame. False from watch stops.
    void fly(double seconds, const std::function<Controls(FlightRig&)>& pilot,
             const std::function<bool(FlightRig&)>& watch = nullptr) {
        const long frames = std::lround(seconds / frameTime_);
        for (long i = 0; i < frames; ++i) {
            const Controls c = pilot(*this);
            if (!std::isnan(c.trim)) aircraft.setPitchTrim(c.trim);
            aircraft.setControls(c.roll, c.pitch, c.yaw, c.throttle, -1);
            ++frame_;
            time = frame_ * static_cast<double>(frameTime_);
            stepFlight(aircraft, &gear, time, c.brake);
            if (watch && !watch(*this)) return;
        }
    }

    float frameTime() const { return frameTime_; }
    double time = 0.0;

    // ---- readings
    Model& root() const { return *fighterParts[Fuselage]; }
    float height() const { return aircraft.position.z; }  // m above the flat ground
    float knots() const { return aircraft.airspeedKnots(); }
    float climbRate() const { return aircraft.velocity.z; }  // m/s
    float pitchAngle() const { return root().pitch(); }
    float bankAngle() const { return root().bank(); }
    float mach() const { return machNumber(static_cast<float>(length(aircraft.velocity)), height()); }
    float envelopeKnots(float metres) const {
        return aeroCurves[VardexEnvelopeCurve]->evaluate(metresToFeet(metres));
    }

    PlayerAircraft aircraft;
    LandingGear gear;

private:
    void setup(float height, float knots, float pitch = 0.0f) {
        Vector3 start = kPlace;
        start.z = height;
        setupAircraft(aircraft, VardexAircraft, fighterAircraftParts(), terrain_.get(), start,
                      knots, 0.0f);
        // The velocity stays level while the nose comes up.
        root().rotatePitch(pitch);
        configureFighterGear(gear, terrain_.get());
        stepFlight(aircraft, &gear, time, false);
    }
    void runLegs(double seconds) {
        // The legs move with the clock; the aircraft stays where it is.
        for (double t = 0.0; t < seconds; t += 0.01) gear.legs[0].step(0.01f), gear.legs[1].step(0.01f), gear.legs[2].step(0.01f);
    }
    void settleEngine(float throttle) {
        for (int i = 0; i < 6000; ++i) aircraft.stepEngine(0.01f, throttle);
    }

    float frameTime_;
    long frame_ = 0;
    testsupport::GlTestContext gl_{64, 64};
    testsupport::TempWorkingDir dir_;
    std::unique_ptr<Terrain> terrain_;
    bool terrainLoaded_ = false;
};

}  // namespace cards
