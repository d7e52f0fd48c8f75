/*
 * Turns a model tree into a flyable aircraft in two stages. First a per-type routine, chosen by
 * kind, hands the aircraft its curves from the global aeroCurves table along with its type
 * constants, engine, fuel flows and control-surface parts. loadCurves must run before this,
 * because until then every entry of that table is null. Then the common part attaches the posed
 * model parts, zeroes the pitch trim and, when there is a root, places it on its start heading and
 * speed.
 */
#include "flight/aircraft_setup.h"

#include <cmath>

#include "flight/aircraft_type.h"
#include "flight/atmosphere.h"
#include "flight/curve_set.h"
#include "flight/player_aircraft.h"
#include "scene/model.h"

namespace {

// The merl takes the six common curves and the six basic surface parts only; it gets no
// induced-drag or envelope curve and no leading-edge, speed-brake or flap setup.
void setupMerl(PlayerAircraft& aircraft, const AircraftParts& parts, Terrain* terrain) {
    aircraft.setDragRiseVsMachCurve(aeroCurves[DragRiseVsMachCurve]);
    aircraft.applyType(merlType());
    aircraft.setLiftCurve(aeroCurves[MerlLiftCurve]);
    aircraft.setPitchMomentCurve(aeroCurves[MerlPitchMomentCurve]);
    aircraft.setThrustVsRpmCurve(aeroCurves[ThrustVsRpmCurve]);
    aircraft.setThrustRatioVsAltitudeCurve(aeroCurves[ThrustRatioVsAltitudeCurve]);
    aircraft.setTailLiftCurve(aeroCurves[MerlTailLiftCurve]);
    aircraft.setFuelFlowVsAltitudeCurve(aeroCurves[FuelFlowVsAltitudeCurve]);
    aircraft.setTerrain(terrain);
    aircraft.setupEngine(10.0f, 0.11f);
    aircraft.setFuelFlows(700.0f, 12868.0f);
    aircraft.setSurfaceParts(parts.leftAileron, parts.rightAileron, parts.leftFlap,
                             parts.rightFlap, parts.leftRudder, parts.rightRudder);
}

void setupVardex(PlayerAircraft& aircraft, const AircraftParts& parts, Terrain* terrain) {
    // Built here and passed to setSpeedBrake and setFlaps at the end of this routine.
    const SurfaceActuator speedBrake(60.0f, 24.0f, false, 2.05f);
    const SurfaceActuator flaps(45.0f, 18.0f, true, 8.02f);
    aircraft.setInducedDragCurve(aeroCurves[VardexInducedDragCurve]);
    aircraft.setEnvelopeCurve(aeroCurves[VardexEnvelopeCurve]);
    aircraft.setDragRiseVsMachCurve(aeroCurves[DragRiseVsMachCurve]);
    aircraft.applyType(vardexType());
    aircraft.setLiftCurve(aeroCurves[VardexLiftCurve]);
    aircraft.setPitchMomentCurve(aeroCurves[VardexPitchMomentCurve]);
    aircraft.setThrustVsRpmCurve(aeroCurves[ThrustVsRpmCurve]);
    aircraft.setThrustRatioVsAltitudeCurve(aeroCurves[ThrustRatioVsAltitudeCurve]);
    aircraft.setTailLiftCurve(aeroCurves[VardexTailLiftCurve]);
    aircraft.setFuelFlowVsAltitudeCurve(aeroCurves[FuelFlowVsAltitudeCurve]);
    aircraft.setTerrain(terrain);
    aircraft.setupEngine(50.0f, 0.01f);
    aircraft.setFuelFlows(700.0f, 10000.0f);
    aircraft.setSurfaceParts(parts.leftAileron, parts.rightAileron, parts.leftFlap,
                             parts.rightFlap, parts.leftRudder, parts.rightRudder);
    aircraft.setLeadingEdgeParts(parts.leftLeadingEdge, parts.rightLeadingEdge);
    aircraft.setSpeedBrake(parts.speedBrake, speedBrake);
    aircraft.setFlaps(flaps);
}

}  // namespace

void setupAircraft(PlayerAircraft& aircraft, AircraftKind kind, const AircraftParts& parts,
                   Terrain* terrain, const Vector3& startPosition, float startSpeedKnots,
                   float startHeading) {
    // Any kind other than MerlAircraft, an out-of-range value included, takes the Vardex setup.
    if (kind == MerlAircraft)
        setupMerl(aircraft, parts, terrain);
    else
        setupVardex(aircraft, parts, terrain);

    aircraft.setModelParts(parts.root, parts.leftStabilator, parts.rightStabilator);
    aircraft.setPitchTrim(0.0f);
    Model* root = parts.root;
    // Without a root the aircraft keeps its type and curves, but it is not placed and its heading
    // is left as it was.
    if (root == nullptr) return;
    root->addDirection(root->rollAxis);
    // Reset first, then turn: a turn made before the reset would be lost.
    // The nose lies along +y, so turning by minus the heading about z puts
    // it on that heading.
    root->resetMatrices();
    root->rotateYaw(std::isfinite(startHeading) ? -startHeading : 0.0f);
    // A non-finite speed or heading falls back to 0, which means standing still and pointing
    // north.
    const float speed = std::isfinite(startSpeedKnots) ? startSpeedKnots : 0.0f;
    // Velocity lies along worldAxes[0], read after the turn. For example, 300 knots times 0.5144
    // gives 154.32 m/s.
    root->velocity = scale(root->worldAxes[0], knotsToMetresPerSecond(speed));
    root->setPosition(startPosition.x, startPosition.y, startPosition.z);
    // The heading is read back from the turned root rather than copied from startHeading.
    aircraft.heading = root->heading();
}
