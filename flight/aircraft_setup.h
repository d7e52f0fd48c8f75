// Turns a freshly loaded model tree into a flyable aircraft of one of the
// two types, with the curves of the loaded curve set.
#pragma once

#include "math/vector3.h"

struct Model;
struct PlayerAircraft;
struct Terrain;

enum AircraftKind { MerlAircraft, VardexAircraft };

// The moving parts the flight model poses; any may be null.
struct AircraftParts {
    Model* root = nullptr;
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
    Model* speedBrake = nullptr;
};

// Applies the type, its curves, engine, fuel flows and surfaces; places the
// root at startPosition (m) facing startHeading (degrees from north toward
// east) with its velocity along the nose at startSpeedKnots.
void setupAircraft(PlayerAircraft& aircraft, AircraftKind kind, const AircraftParts& parts,
                   Terrain* terrain, const Vector3& startPosition, float startSpeedKnots,
                   float startHeading);
