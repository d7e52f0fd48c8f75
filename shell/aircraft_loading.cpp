/*
 * Builds the player's fighter and pilot once from data files into global tables, assembles them
 * into one part tree, and frees it all again. loadAircraft runs in a set order: pilot, seat and
 * fighter texture lists, fighter parts, then the hierarchy. assembleFighter seats the already
 * loaded pilot body on the ejection seat. fighterAircraftParts and configureFighterGear pass the
 * loaded parts to flight code and see null pointers before loading or after unloading.
 */
#include "shell/aircraft_loading.h"

#include "flight/landing_gear.h"
#include "math/matrix4.h"
#include "media/texture_library.h"
#include "scene/group_mesh.h"
#include "scene/model.h"
#include "scene/part_actuator.h"
#include "shell/interface_setup.h"

// Two figures: [0] is posed seated and [1] shares its geometry.
Model* pilotParts[2][kPilotParts] = {};
TextureLibrary* pilotTextures = nullptr;
Model* fighterParts[FighterPartCount] = {};
GroupMesh* fighterMeshes[FighterMeshCount] = {};
TextureLibrary* seatTextures = nullptr;
TextureLibrary* fighterTextures = nullptr;
Model* otherAircraft = nullptr;
PartActuator* canopyActuator = nullptr;
PartActuator* hookActuator = nullptr;

namespace {

void announce(const char* message) {
    loadingMessage = message;
    // Each stage shows its message on the loading screen.
    showLoadingScreen();
}

// The texture name of image i of a library, or null when the list holds fewer.
const uint32_t* imageOf(const TextureLibrary* library, int i) {
    if (library == nullptr || i < 0 || i >= library->count) return nullptr;
    // Returns the address of the name held inside the library, not a copy.
    return &library->images[i].textureName;
}

const char* const kPilotFiles[kPilotParts] = {
    "data/pilot/head.obj",      "data/pilot/body.obj",      "data/pilot/rupperarm.obj",
    "data/pilot/RLOWARM.obj",   "data/pilot/RUPPERLEG.obj", "data/pilot/RLOWLEG.obj",
    "data/pilot/LUPPERARM.obj", "data/pilot/LLOWARM.obj",   "data/pilot/LUPPERLEG.obj",
    "data/pilot/LLOWLEG.obj",
};

// Head, upper arms and upper legs hang from the body, each lower limb from
// its upper limb.
void assemblePilot(Model* const figure[kPilotParts]) {
    // The body is the figure's root.
    Model& body = *figure[PilotBody];
    body.attach(*figure[PilotHead]);
    body.attach(*figure[PilotRightUpperArm]);
    body.attach(*figure[PilotLeftUpperArm]);
    body.attach(*figure[PilotRightUpperLeg]);
    body.attach(*figure[PilotLeftUpperLeg]);
    figure[PilotRightUpperArm]->attach(*figure[PilotRightLowerArm]);
    figure[PilotLeftUpperArm]->attach(*figure[PilotLeftLowerArm]);
    figure[PilotRightUpperLeg]->attach(*figure[PilotRightLowerLeg]);
    figure[PilotLeftUpperLeg]->attach(*figure[PilotLeftLowerLeg]);
}

void loadPilot() {
    pilotTextures = new TextureLibrary();
    pilotTextures->load("data/pilot/pilotTGA.ini");
    for (auto& figure : pilotParts)
        for (Model*& part : figure) part = new Model();
    Model* const* seated = pilotParts[0];
    for (int i = 0; i < kPilotParts; ++i) {
        Model& part = *seated[i];
        // The scale is set before load reads the file.
        part.setPresetScale(kPilotScale);
        part.load(kPilotFiles[i]);
        // The 90-degree turn is baked into the geometry about the part's pitch axis.
        part.bakeRotation(90.0f);
        part.addTexture(imageOf(pilotTextures, 0));
    }
    assemblePilot(seated);
    // Seated: thighs forward and apart, knees bent, forearms up to the stick
    // and throttle.
    seated[PilotLeftUpperLeg]->rotatePitch(65.0f);
    // Pose turns come after assembly and apply only to the seated figure.
    seated[PilotRightUpperLeg]->rotatePitch(65.0f);
    seated[PilotLeftUpperLeg]->rotateSecond(12.0f);
    seated[PilotRightUpperLeg]->rotateSecond(-10.0f);
    seated[PilotLeftLowerLeg]->rotatePitch(-13.0f);
    seated[PilotRightLowerLeg]->rotatePitch(-13.0f);
    seated[PilotLeftLowerArm]->rotatePitch(60.0f);
    seated[PilotRightLowerArm]->rotatePitch(60.0f);
    seated[PilotRightLowerArm]->rotateSecond(25.0f);

    Model* const* standing = pilotParts[1];
    for (int i = 0; i < kPilotParts; ++i) {
        // The standing figure reuses the seated geometry and gets no pose turns.
        standing[i]->shareGeometry(*seated[i]);
        standing[i]->addTexture(imageOf(pilotTextures, 0));
    }
    assemblePilot(standing);
}

struct MeshFile {
    FighterMesh mesh;
    const char* path;
    int image;
};

// The third field indexes the fighter texture list.
const MeshFile kMeshFiles[FighterMeshCount] = {
    {FuselageMesh, "data/vdx/fuselage.obj", 3},   {WingMesh, "data/vdx/mainwing.obj", 2},
    {RearCanopyMesh, "data/vdx/Rcanopy.obj", 3},  {CockpitMesh, "data/vdx/vr_complex.obj", 4},
    {FrontCanopyMesh, "data/vdx/fcanopy.obj", 3},
};

void loadMesh(const MeshFile& file) {
    // Only the cockpit mesh gets its own message.
    if (file.mesh == CockpitMesh) announce("loading vr complex");
    GroupMesh* mesh = new GroupMesh();
    mesh->load(file.path, kFighterScale);
    mesh->setTexture(imageOf(fighterTextures, file.image), 0);
    // Meshes are stored by their enum slot, not in file order.
    fighterMeshes[file.mesh] = mesh;
}

struct PartFile {
    FighterPart part;
    const char* path;
    int image;  // image of the fighter's list, -1 for none
};

// In the order they are read.
const PartFile kGearFiles[] = {
    {Hook, "data/vdx/hook.obj", -1},
    {NoseGearUp, "data/vdx/fgearup.obj", -1},
    {NoseGearDown, "data/vdx/fgeardn.obj", -1},
    {LeftGearUp, "data/vdx/lgearup.obj", -1},
    {LeftGearDown, "data/vdx/lgeardn.obj", -1},
    {RightGearUp, "data/vdx/rgearup.obj", -1},
    {RightGearDown, "data/vdx/rgeardn.obj", -1},
};
const PartFile kSurfaceFiles[] = {
    {LeftSidePanel, "data/vdx/vr left side.obj", 2},
    {RightSidePanel, "data/vdx/vr right side.obj", 2},
    {RightElevator, "data/vdx/Relev.obj", 2},
    {LeftElevator, "data/vdx/Lelev.obj", 2},
    {LeftRearFlap, "data/vdx/LRflap.obj", 2},
    {RightRearFlap, "data/vdx/RRflap.obj", 2},
    {LeftFrontFlap, "data/vdx/LFFlap.obj", 2},
    {RightFrontFlap, "data/vdx/RFflap.obj", 2},
    {CockpitOverlay, "data/vdx/vr_cock_sim.obj", 3},
    {AirBrake, "data/vdx/brake.obj", 2},
    {Stick, "data/vdx/stick.obj", -1},
    {StickBase, "data/vdx/stickBASE.obj", -1},
    {LeftAileron, "data/vdx/Lail.obj", 2},
    {RightAileron, "data/vdx/Rail.obj", 2},
    {LeftRudder, "data/vdx/Lrdr.obj", 3},
    {RightRudder, "data/vdx/Rrdr.obj", 3},
    {LeftNozzle, "data/vdx/Lnozzle.obj", 3},
    {RightNozzle, "data/vdx/Rnozzle.obj", 3},
};

// Valid only once loadFighterParts has filled the table.
Model& part(FighterPart p) { return *fighterParts[p]; }

void loadPart(const PartFile& file) {
    Model& model = part(file.part);
    model.setPresetScale(kFighterScale);
    model.load(file.path);
    model.bakeRotation(90.0f);
    // An image of -1 leaves the part without a texture call.
    if (file.image >= 0) model.addTexture(imageOf(fighterTextures, file.image));
}

void loadFighterParts() {
    // Every part exists before any mesh is attached or any part is loaded.
    for (Model*& p : fighterParts) p = new Model();
    for (const MeshFile& file : kMeshFiles) loadMesh(file);

    Model& root = part(Fuselage);
    root.attachMesh(*fighterMeshes[FuselageMesh], 0);
    // A rectangle of x = ±7 and y = ±9.
    root.setCorners(7.0f, 9.0f);
    part(RearCanopy).attachMesh(*fighterMeshes[RearCanopyMesh], 0);
    part(FrontCanopy).attachMesh(*fighterMeshes[FrontCanopyMesh], 0);
    part(MainWing).attachMesh(*fighterMeshes[WingMesh], 0);

    for (const PartFile& file : kGearFiles) loadPart(file);
    announce("setup vr_compelx");
    part(CockpitShell).attachMesh(*fighterMeshes[CockpitMesh], 0);
    announce("setup vr ended");
    for (const PartFile& file : kSurfaceFiles) loadPart(file);
    // The overlay uses the texture added first.
    part(CockpitOverlay).selectTexture(0);

    Model& seat = part(EjectionSeat);
    seat.setPresetScale(kFighterScale);
    seat.load("data/es/mk14/main.obj");
    seat.bakeRotation(90.0f);
    seat.rotatePitch(20.0f);
    seat.addTexture(imageOf(seatTextures, 1));
    // The seat follows the fuselage's world pivot 1, which refreshTree keeps current.
    seat.setOffsetSource(&root.worldPivots[1]);
}

void assembleFighter() {
    Model& root = part(Fuselage);
    // These hang directly from the fuselage. The down gear, side panels and stick hang from their
    // own parents below.
    for (FighterPart p : {MainWing, Hook, NoseGearUp, LeftGearUp, RightGearUp, AirBrake,
                          RightElevator, LeftElevator, LeftRearFlap, RightRearFlap, LeftFrontFlap,
                          RightFrontFlap, LeftAileron, RightAileron, LeftRudder, RightRudder,
                          EjectionSeat, CockpitOverlay, LeftNozzle, RightNozzle, CockpitShell,
                          RearCanopy, FrontCanopy})
        root.attach(part(p));
    announce("setup hirachy");
    part(NoseGearUp).attach(part(NoseGearDown));
    // The strut hangs from the leg's world pivot 1, so it stays on the airframe
    // whatever the aircraft's attitude.
    part(NoseGearDown).setOffsetSource(&part(NoseGearUp).worldPivots[1]);
    part(LeftGearUp).attach(part(LeftGearDown));
    part(RightGearUp).attach(part(RightGearDown));
    part(CockpitShell).attach(part(LeftSidePanel));
    part(CockpitShell).attach(part(RightSidePanel));
    part(CockpitShell).attach(part(StickBase));
    part(StickBase).attach(part(Stick));

    Model& body = *pilotParts[0][PilotBody];
    // The seated pilot moves with the seat, offset by the seat's world pivot 9.
    part(EjectionSeat).attach(body);
    body.setOffsetSource(&part(EjectionSeat).worldPivots[9]);

    canopyActuator = new PartActuator();
    // The canopy swings 0..30 degrees at 30 per second, so one move takes 1 s. The hook swings
    // 0..65 degrees at 40 per second, taking 1.625 s.
    canopyActuator->setup(&part(RearCanopy), 1, 0.0f, 30.0f, 30.0f, true);
    hookActuator = new PartActuator();
    hookActuator->setup(&part(Hook), 0, 0.0f, 65.0f, 40.0f, true);
}

}  // namespace

void loadAircraft() {
    announce("Loading Pilot");
    loadPilot();
    seatTextures = new TextureLibrary();
    seatTextures->load("data/es/ejectionseat.ini");
    fighterTextures = new TextureLibrary();
    fighterTextures->load("data/fighterTex.ini");

    announce("Loading Player Fighter 3D data");
    loadFighterParts();
    assembleFighter();

    announce("fighter load ended");
    Model& root = part(Fuselage);
    // The fuselage gets one extra direction: +y turned -10 degrees about x.
    root.addDirection(rotateVectorAboutX(Vector3(0.0f, 1.0f, 0.0f), -10.0f));
    // A turn by nothing brings every world copy of the new tree up to date.
    root.rotateYaw(0.0f);

    // The other aircraft is an empty model carrying only image 1 of the fighter list.
    otherAircraft = new Model();
    otherAircraft->addTexture(imageOf(fighterTextures, 1));
}

void unloadAircraft() {
    // Each pointer is nulled after delete, so a second call deletes nothing.
    delete canopyActuator;
    canopyActuator = nullptr;
    delete hookActuator;
    hookActuator = nullptr;
    for (GroupMesh*& mesh : fighterMeshes) {
        delete mesh;
        mesh = nullptr;
    }
    delete otherAircraft;
    otherAircraft = nullptr;
    for (Model*& p : fighterParts) {
        delete p;
        p = nullptr;
    }
    delete seatTextures;
    seatTextures = nullptr;
    delete fighterTextures;
    fighterTextures = nullptr;
    delete pilotTextures;
    pilotTextures = nullptr;
    for (auto& figure : pilotParts)
        for (Model*& p : figure) {
            delete p;
            p = nullptr;
        }
}

AircraftParts fighterAircraftParts() {
    AircraftParts parts;
    // Before loading, or after unloading, every field is null.
    parts.root = fighterParts[Fuselage];
    parts.leftStabilator = fighterParts[LeftElevator];
    parts.rightStabilator = fighterParts[RightElevator];
    parts.leftAileron = fighterParts[LeftAileron];
    parts.rightAileron = fighterParts[RightAileron];
    parts.leftFlap = fighterParts[LeftRearFlap];
    parts.rightFlap = fighterParts[RightRearFlap];
    parts.leftRudder = fighterParts[LeftRudder];
    parts.rightRudder = fighterParts[RightRudder];
    parts.leftLeadingEdge = fighterParts[LeftFrontFlap];
    parts.rightLeadingEdge = fighterParts[RightFrontFlap];
    parts.speedBrake = fighterParts[AirBrake];
    return parts;
}

void configureFighterGear(LandingGear& gear, Terrain* terrain) {
    // The nose leg swings forward into its bay; the mains swing and turn
    // about two more axes to lie flat in the wing roots.
    gear.legs[NoseLeg].setup(46.0f, true, 110.0f, fighterParts[NoseGearUp]);
    // The left and right main legs differ only in their three flag arguments.
    gear.legs[LeftMainLeg].setup(40.0f, 0.0f, 40.0f, false, true, true, 90.0f, 20.0f, 90.0f,
                                 fighterParts[LeftGearUp]);
    gear.legs[RightMainLeg].setup(40.0f, 0.0f, 40.0f, false, false, false, 90.0f, 20.0f, 90.0f,
                                  fighterParts[RightGearUp]);
    gear.configure(fighterParts[LeftGearDown], fighterParts[RightGearDown],
                   fighterParts[NoseGearDown], fighterParts[Fuselage], 4.48f, 0.36f, 1.2f,
                   22317.0f, 78.0f, true, terrain);
}
