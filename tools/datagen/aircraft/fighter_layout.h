// Where everything on the carrier fighter is, in world metres about its
// centre of gravity (x right, y forward, z up): the wing and tail planforms,
// the hinge lines of the moving surfaces, the gear legs, the cockpit, and
// the picture regions its textures are painted in. The part builders, the
// texture painters and the pivots written into the files all read it, so a
// hinge, a panel line and a painted marking agree.
#pragma once

#include "kit/loft.h"

namespace datagen::fighter {

using loft::Projection;
using loft::UvRect;
using loft::V3;

// The program multiplies every fighter part by this when it loads it.
constexpr double kLoadScale = 1.13187;

constexpr double kNoseY = 8.63;

// Wing: straight leading and trailing edges from the centre line to the tip.
constexpr double kWingRootLeY = 1.97;
constexpr double kWingSweep = 0.5009;  // leading-edge run aft per metre of span
constexpr double kRootChord = 4.81;
constexpr double kTipChord = 1.68;
constexpr double kSemiSpan = 5.715;
constexpr double kWingZ = 0.10;
constexpr double kWingThickness = 0.05;
double wingLeadingEdge(double span);  // y of the leading edge at |x| = span
double wingChord(double span);
// A point on the chord plane at |x| = span, chord fraction f, on the given side (+1 right, -1 left).
V3 wingPoint(double span, double f, double side);

// Spans of the moving parts of the wing.
constexpr double kFlapInner = 1.30;
constexpr double kFlapOuter = 3.60;  // the aileron starts here
constexpr double kAileronOuter = 5.45;
constexpr double kSlatInner = 2.05;
constexpr double kSlatOuter = 5.60;
constexpr double kHingeFraction = 0.75;      // trailing-edge flap and aileron hinge
constexpr double kSlatHingeFraction = 0.15;  // leading-edge flap hinge

// Stabilators: root at the body side, spindle across the root chord.
constexpr double kStabRootX = 1.15;
constexpr double kStabTipX = 3.40;
constexpr double kStabRootLeY = -5.30;
constexpr double kStabTipLeY = -7.40;
constexpr double kStabRootChord = 2.60;
constexpr double kStabTipChord = 1.04;
constexpr double kStabZ = 0.0;
constexpr double kStabSpindleFraction = 0.40;

// Fins, canted outward; the rudder covers part of the trailing edge.
constexpr double kFinRootX = 1.0;
constexpr double kFinRootZ = 0.45;
constexpr double kFinCant = 20.0;  // degrees from vertical
constexpr double kFinRootLeY = -2.70;
constexpr double kFinRootChord = 3.10;
constexpr double kFinTipChord = 1.15;
constexpr double kFinSpan = 2.35;
constexpr double kFinSweep = 0.70;
constexpr double kRudderLow = 0.05, kRudderHigh = 0.65;  // span fractions
constexpr double kRudderHingeFraction = 0.72;
// Leading edge, chord direction and span direction of one fin (side +1 right).
V3 finRootLeadingEdge(double side);
V3 finSpanDirection(double side);
V3 finNormal(double side);  // outward side of the fin
V3 finPoint(double spanFraction, double f, double side);

// Nozzles.
constexpr double kNozzleX = 0.58;
constexpr double kNozzleZ = -0.22;
constexpr double kNozzleFrontY = -6.95;
constexpr double kNozzleExitY = -7.95;
constexpr double kNozzleFrontRadius = 0.50;
constexpr double kNozzleExitRadius = 0.42;

// Landing gear: the ground under the wheels with the legs fully extended.
constexpr double kGroundZ = -1.95;
constexpr double kNoseGearY = 4.48;      // the nose leg's arm ahead of the centre of gravity
constexpr double kMainGearY = -0.36;     // the main legs' arm behind it
constexpr double kNoseHingeZ = -0.45;    // nose leg retraction hinge
// Where the sliding strut hangs from the upper leg. The stiff nose leg gives
// less under the aircraft's weight than the main legs, so unloaded its wheels
// stand 0.12 m higher than theirs and the loaded aircraft sits level.
constexpr double kNoseStrutJoinZ = -0.95;
constexpr double kNoseWheelRadius = 0.28;
constexpr double kNoseStrutTravel = 0.30;
constexpr double kMainHingeX = 1.12, kMainHingeZ = -0.55;  // main leg retraction hinge
constexpr double kMainWheelX = 1.36;  // wheel centre plane; the trailing arm runs inboard of it
constexpr double kMainWheelRadius = 0.36;
constexpr double kMainArmLength = 0.30;  // trailing arm: swing pivot to axle
double mainAxleZ();
V3 mainArmPivot(double side);  // on the arm, straight above the axle
V3 noseStrutJoin();

// Arresting hook and air brake.
const V3 kHookHinge(0.0, -6.0, -0.70);
constexpr double kHookLength = 1.35;
constexpr double kBrakeHingeY = -2.90;  // its front edge on the body top
constexpr double kBrakeLength = 1.50;
constexpr double kBrakeHalfWidth = 0.65;

// Cockpit.
const V3 kDesignEye(0.0, 4.50, 1.30);
constexpr double kSillZ = 0.78;
constexpr double kCockpitHalfWidth = 0.52;
constexpr double kWindscreenBaseY = 6.25;
constexpr double kCanopyArchY = 5.35;
constexpr double kCanopyRearY = 2.65;
constexpr double kCanopyTopZ = 1.60;
const V3 kCanopyHinge(0.0, 2.70, 0.86);
const V3 kGunMuzzle(0.0, 7.45, 0.37);

// Ejection seat: the program turns it back by this many degrees about its
// origin and places that origin at the fuselage's seat point.
constexpr double kSeatRecline = 20.0;
// The seat's pilot point in the seat's own axes, and the seat point in the
// aircraft's, chosen so that the seated pilot's eyes are at kDesignEye.
V3 seatPilotPoint();
V3 seatPoint();

// Canopy outline at station y: an arc from the right sill over the top to
// the left sill (points + 1 of them), grown outward by `grow`.
loft::Ring canopyArc(double y, int points, double grow = 0);
constexpr double kGlassEndY = 3.20;  // the glass ends here; an opaque fairing runs on to kCanopyRearY

// Leading-edge extension from the windscreen to the wing root: its span at
// station y, and a point at fraction u from its root (0) to its edge (1) on
// the upper (+1) or lower (-1) surface, its thickness scaled by `fullness`.
constexpr double kLexFrontY = 5.9, kLexRearY = 0.4, kLexRootX = 0.35;
double lexEdge(double y);
V3 lexPoint(double side, double y, double u, double surface, double fullness = 1);

// Body outline: the section at station y (superellipse halves about zc).
struct Section {
    double halfWidth, top, centre, bottom;  // top and bottom as absolute heights
    double topExponent, bottomExponent;
};
Section bodySection(double y);
// The height of the body's upper surface at (x, y), or the centre height beside it.
double bodyTopZ(double x, double y);

// Picture regions of the fighter textures (list "data/fighterTex.ini").
// Skin (slot 3): plan views of the top and belly, both sides.
Projection skinTop();
Projection skinBottom();
Projection skinRight();
Projection skinLeft();
// Wing and surfaces (slot 2): the right wing's plan view, shown mirrored on the left.
Projection wingTop(double side);
Projection wingBottom(double side);
Projection stabTop(double side);
Projection stabBottom(double side);
Projection brakeTop();
// Cockpit (slot 4): instrument panel, console tops, tub walls.
Projection panelFace();
Projection consoleTops();
Projection tubWalls(double side);

}  // namespace datagen::fighter
