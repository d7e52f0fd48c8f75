// The aircraft the player flies: its type constants, its curves, the moving
// parts of its model, its kinematic and aerodynamic state, its engine and
// fuel, and the pilot's inputs. The dynamics move the model tree's matrices
// only; nothing here draws.
//
// Units: m, s, kg, N; angles in degrees (radians only inside trigonometry);
// knots, feet and pounds only where a name says so. World frame: x east,
// y north, z up. Body triples (rates, moments, rotation steps) are ordered
// pitch, roll, yaw in x, y, z.
#pragma once

#include <cstdint>

#include "flight/aircraft_type.h"
#include "flight/surface_actuator.h"
#include "math/vector3.h"

class AeroCurve;
struct Model;
struct Terrain;

// One frame never simulates more than this, s: a stalled frame (a window
// drag, a debugger) must not fling the aircraft.
constexpr float kMaxFrameTime = 0.25f;

struct PlayerAircraft {
    // ---- curves, not owned; each user checks the slot and isLoaded()
    AeroCurve* liftCurve = nullptr;
    AeroCurve* pitchMomentCurve = nullptr;
    AeroCurve* thrustVsRpmCurve = nullptr;
    AeroCurve* thrustRatioVsAltitudeCurve = nullptr;
    AeroCurve* tailLiftCurve = nullptr;
    AeroCurve* fuelFlowVsAltitudeCurve = nullptr;
    AeroCurve* dragRiseVsMachCurve = nullptr;
    AeroCurve* envelopeCurve = nullptr;
    AeroCurve* inducedDragCurve = nullptr;

    bool hoverControl = false;  // direct moments (merl)
    float nozzleAngle = 0.0f;   // degrees, 0..110 (merl)

    // ---- model parts, not owned
    Model* model = nullptr;  // root; its position, velocity and axes are the aircraft's
    Model* leftStabilator = nullptr;
    Model* rightStabilator = nullptr;
    Model* leftAileron = nullptr;
    Model* rightAileron = nullptr;
    Model* leftFlap = nullptr;
    Model* rightFlap = nullptr;
    Model* leftRudder = nullptr;
    Model* rightRudder = nullptr;
    Model* leftLeadingEdge = nullptr;
    Model* rightLeadingEdge = nullptr;
    Model* speedBrakePart = nullptr;

    SurfaceActuator speedBrake;
    bool speedBrakeConfigured = false;
    SurfaceActuator flaps;
    bool flapsConfigured = false;

    // ---- kinematic state (world frame)
    Vector3 force, forceNext;        // N
    Vector3 position, positionNext;  // m
    // m: what the float position could not hold of its moves, carried into
    // the next one, so small steps far from the origin are not rounded away.
    Vector3 positionRemainder;
    Vector3 velocity, velocityNext;  // m/s
    double previousTime = 0.0;       // s
    float subStep = 0.05f;           // s
    float pitchInertia = 0.0f;       // kg m^2
    float rollInertia = 0.0f;
    float yawInertia = 0.0f;
    Vector3 moment, momentNext;              // N m
    Vector3 rotationStep, rotationStepNext;  // degrees turned in the last sub-step
    Vector3 bodyRate, bodyRateNext;          // rad/s
    Vector3 bodyAcceleration;                // rad/s^2
    bool firstStep = true;

    // ---- pilot inputs as last given
    float throttle = 0.0f;     // 0..100
    float pitchInput = 0.0f;   // -50..+50
    float rollInput = 0.0f;
    float yawInput = 0.0f;
    int32_t buttonState = -1;  // joystick button, -1 for none

    Vector3 velocityDirection{0.0f, 1.0f, 0.0f};

    // ---- from the type
    float wingArea = 0.0f;
    float wingSpan = 0.0f;
    float tailArea = 0.0f;
    float finArea = 0.0f;
    float maxThrust = 0.0f;  // N
    float gLoad = 1.0f;
    int32_t finCount = 1;
    bool liftBonus = false;  // adds 0.45 to the built-in lift curve
    float aspectRatio = 0.0f;
    float dragArea = 0.0f;   // m^2: zero-lift drag equals full thrust at sea level and top speed
    float tailLateralArm = 0.0f;
    float tailArm = 0.0f;
    float finArm = 0.0f;
    float finHeightArm = 0.0f;
    float length = 0.0f;
    float rollInertiaFactor = 1.0f;

    // ---- air data
    float airDensity = 1.225f;    // kg/m^3
    float dynamicPressure = 0.0f; // Pa
    float altitudeFeet = 0.0f;
    float altitudeMetres = 0.0f;
    float speedOfSound = 340.3f;  // m/s

    float gearDragFactor = 1.0f;
    float leftTailAngleOfAttack = 0.0f;   // degrees, "LE aoa"
    float rightTailAngleOfAttack = 0.0f;  // "RE aoa"
    float angleOfAttack = 0.0f;           // "AOA"
    float sideslip = 0.0f;                // "Beta"
    float rollDamping = 0.0f;
    float pitchDamping = 0.0f;
    float yawDamping = 0.0f;
    float meanChord = 0.0f;
    float flapLiftFactor = 0.0f;
    float flapLiftScale = 0.0f;

    // ---- ground contact handed over by the landing gear each frame
    bool groundContact = false;
    Vector3 groundNormal{0.0f, 0.0f, 1.0f};
    float groundReaction = 0.0f;  // N, upward
    Vector3 groundMoment;         // N m, pitch, roll, yaw
    bool wheelsOnGround = false;  // both main wheels touch
    float groundFriction = 0.0f;  // N, the most the wheels can oppose motion with

    float incidence = 0.0f;
    float pitchMomentBias = 0.0f;
    int32_t tailLiftMode = 0;
    float emptyMass = 0.0f;  // kg

    // ---- engine and fuel
    bool enginePresent = false;
    float spoolMax = 1.0f;
    float spoolGain = 0.0f;
    float spoolDrag = 0.0f;
    float idleSetting = 0.0f;
    float idleRpmPercent = 0.0f;
    float spoolStatePrevious = 0.0f;
    float spoolState = 0.0f;
    bool fuelAvailable = true;
    float idleFuelFlow = 0.0f;  // lb/h
    float maxFuelFlow = 0.0f;   // lb/h
    float fuelMass = 0.0f;      // kg, never negative

    float pitchTrim = 0.0f;  // added to the shaped pitch input
    float heading = 0.0f;    // degrees, 0..360 from north toward east
    float turnRate = 0.0f;   // degrees per second
    float lastLiftCoefficient = 0.0f;
    float zeroLiftDrag = 0.0f;
    float highMachDrag = 0.0f;

    Terrain* terrain = nullptr;  // not owned

    bool thrustBoost = false;  // thrust x 46 while set
    SurfaceLimits surfaceLimits;

    Vector3 previousForward{0.0f, 1.0f, 0.0f};  // forward axis at the last frame, for turnRate
    bool hasPreviousForward = false;

    // ---- setup (player_aircraft.cpp)
    void applyType(const AircraftType& type);
    // Each setter ignores a null curve, keeping what the slot held.
    void setLiftCurve(AeroCurve* curve);
    void setPitchMomentCurve(AeroCurve* curve);
    void setThrustVsRpmCurve(AeroCurve* curve);
    void setThrustRatioVsAltitudeCurve(AeroCurve* curve);
    void setTailLiftCurve(AeroCurve* curve);
    void setFuelFlowVsAltitudeCurve(AeroCurve* curve);
    void setDragRiseVsMachCurve(AeroCurve* curve);
    void setEnvelopeCurve(AeroCurve* curve);
    void setInducedDragCurve(AeroCurve* curve);
    void setTerrain(Terrain* terrain_) { terrain = terrain_; }
    void setFuelFlows(float idleFlow, float maxFlow);
    void setSurfaceParts(Model* leftAileron_, Model* rightAileron_, Model* leftFlap_,
                         Model* rightFlap_, Model* leftRudder_, Model* rightRudder_);
    void setLeadingEdgeParts(Model* left, Model* right);
    void setSpeedBrake(Model* part, const SurfaceActuator& actuator);
    void setFlaps(const SurfaceActuator& actuator);
    void setModelParts(Model* root, Model* leftStabilator_, Model* rightStabilator_);
    void setPitchTrim(float value) { pitchTrim = value; }

    // ---- ground contact from the landing gear
    void setGroundContact(const Vector3& normal, float reaction);
    void setGroundMoment(const Vector3& value) { groundMoment = value; }
    void setGroundFriction(float value) { groundFriction = value; }
    void setWheelsOnGround(bool value) { wheelsOnGround = value; }

    // ---- pilot and debug operations
    void setNozzleAngle(float degrees);
    void setHoverControl(bool value) { hoverControl = value; }
    void adjustPitchTrim(float delta) { pitchTrim += delta; }
    void adjustYawDamping(float delta) { yawDamping += delta; }
    void setThrustBoost(bool value) { thrustBoost = value; }
    void engineOn();
    void engineOff();

    // ---- read accessors
    float airspeedKnots() const;
    float verticalSpeed() const;  // feet per minute
    float mass() const { return emptyMass + fuelMass; }
    float fuelPounds() const;
    float grossWeightPounds() const;

    // ---- engine and fuel (engine.cpp)
    void setupEngine(float idleSetting_, float spoolDrag_);
    void stepEngine(float dt, float throttleSetting);
    void burnFuel(float dt);
    float thrust();      // N
    float rpmPercent() const;  // 0..100
    float fuelFlow();    // lb/h

    // ---- controls and slow surfaces (flight_controls.cpp)
    void setControls(float roll, float pitch, float yaw, float throttleSetting, int32_t button);
    void toggleSpeedBrake();
    void toggleFlaps();
    void stepSpeedBrake(float dt);
    void stepFlaps(float dt);
    float speedBrakeAngle() const;
    float flapAngle() const;

    // ---- dynamics (flight_dynamics.cpp)
    // Moves the aircraft from the previous call's time to time (s).
    // gearDragAngle: the gear's extension in degrees, 0 with no gear.
    void advance(double time, float gearDragAngle);
    // Lift coefficient at angle of attack (degrees).
    float liftCoefficient(float angle, bool bonus);
    float lift(float angle, bool bonus);            // N
    float drag(float angle, float gearDragAngle);   // N
    float speedBrakeDrag() const;                   // N
    float flapDrag() const;                         // N
    float tailForce(float angle);                   // N, one tail half
    float finForce(float angle) const;              // N, one fin
    float pitchingMoment(float angle);              // N m
    // The zero-lift drag rise over the subsonic CD0 at a Mach number.
    float dragRise(float mach);
    void updateHeading();
    void updateTurnRate(float frameTime);
};
