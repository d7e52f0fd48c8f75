// Loading the pilot figures and the carrier fighter's part tree for a
// flight, and unloading them again. The objects are shell globals, made
// here and deleted here only.
#pragma once

#include "flight/aircraft_setup.h"

struct GroupMesh;
struct LandingGear;
struct Model;
struct PartActuator;
struct Terrain;
struct TextureLibrary;

constexpr int kPilotParts = 10;
enum PilotPart {
    PilotHead,
    PilotBody,
    PilotRightUpperArm,
    PilotRightLowerArm,
    PilotRightUpperLeg,
    PilotRightLowerLeg,
    PilotLeftUpperArm,
    PilotLeftLowerArm,
    PilotLeftUpperLeg,
    PilotLeftLowerLeg,
};

enum FighterPart {
    Fuselage,
    MainWing,
    RearCanopy,
    FrontCanopy,
    CockpitShell,
    LeftSidePanel,
    RightSidePanel,
    StickBase,
    Stick,
    CockpitOverlay,
    Hook,
    AirBrake,
    NoseGearUp,
    NoseGearDown,
    LeftGearUp,
    LeftGearDown,
    RightGearUp,
    RightGearDown,
    RightElevator,
    LeftElevator,
    LeftRearFlap,
    RightRearFlap,
    LeftFrontFlap,
    RightFrontFlap,
    LeftAileron,
    RightAileron,
    LeftRudder,
    RightRudder,
    LeftNozzle,
    RightNozzle,
    EjectionSeat,
    FighterPartCount,
};

enum FighterMesh { FuselageMesh, WingMesh, RearCanopyMesh, CockpitMesh, FrontCanopyMesh,
                   FighterMeshCount };

// The two pilot figures: the first sits in the aircraft, the second shares
// its geometry.
extern Model* pilotParts[2][kPilotParts];
extern TextureLibrary* pilotTextures;
extern Model* fighterParts[FighterPartCount];
extern GroupMesh* fighterMeshes[FighterMeshCount];
extern TextureLibrary* seatTextures;
extern TextureLibrary* fighterTextures;
// The other aircraft of the sky, drawn with the fighter's texture.
extern Model* otherAircraft;
extern PartActuator* canopyActuator;
extern PartActuator* hookActuator;

// The scale the fighter's files are loaded at, and the pilot's.
constexpr float kFighterScale = 1.13187f;
constexpr float kPilotScale = 1.75f;

// The pilot, the ejection seat and the fighter, assembled into one tree with
// its canopy and hook actuators, announcing each step on the loading screen.
void loadAircraft();
// Deletes what loadAircraft made.
void unloadAircraft();

// The fighter's moving parts as the flight model poses them.
AircraftParts fighterAircraftParts();
// The three legs' retraction movers and the gear's springs on the loaded
// fighter, over terrain; the legs start lowered.
void configureFighterGear(LandingGear& gear, Terrain* terrain);
