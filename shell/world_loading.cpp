#include "shell/world_loading.h"

#include <GL/gl.h>

#include "flight/aircraft_setup.h"
#include "flight/curve_set.h"
#include "flight/gun_system.h"
#include "flight/landing_gear.h"
#include "flight/player_aircraft.h"
#include "hud/hud.h"
#include "math/random_generator.h"
#include "media/texture_library.h"
#include "render/render_context.h"
#include "scene/camera.h"
#include "scene/model.h"
#include "shell/aircraft_loading.h"
#include "shell/flight_sounds.h"
#include "shell/flight_state.h"
#include "shell/interface_setup.h"
#include "shell/screen_state.h"
#include "shell/window_state.h"
#include "scene/mesh_list.h"
#include "world/airport.h"
#include "world/cloud_layer.h"
#include "world/sky.h"
#include "world/terrain.h"

PlayerAircraft* playerAircraft = nullptr;
LandingGear* landingGear = nullptr;
GunSystem* gunSystem = nullptr;
Model* carrier = nullptr;
Camera* camera = nullptr;
Terrain* terrain = nullptr;
Sky* sky = nullptr;
CloudLayer* clouds = nullptr;
Airport* airport = nullptr;
TextureLibrary* airportTextures = nullptr;
MeshList* airportMeshes = nullptr;
TextureLibrary* shadowTextures = nullptr;
TextureLibrary* cockpitTextures = nullptr;
TextureLibrary* lensTextures = nullptr;
TextureLibrary* reflectionTextures = nullptr;
Hud* hud = nullptr;

namespace {

// The gun's own random source, made and deleted with the gun.
RandomGenerator* gunRandom = nullptr;

// What the flight may change and leaving it puts back: the depth of the GL
// attribute stack before the menu saved its state for the flight, and the
// cursor's display count.
bool worldLoaded = false;
GLint attributeDepthBeforeFlight = 0;
int cursorCountBeforeFlight = 0;

const Vector3 kCarrierSpot{312000.0f, -417000.0f, 0.0f};  // m
const Vector3 kFirstWaypoint{7789.0f, -2372.0f, 0.0f};    // m

void announce(const char* message) {
    loadingMessage = message;
    showLoadingScreen();
}

int cursorCount() {
    const int count = platform::showCursor(true) - 1;
    platform::showCursor(false);
    return count;
}

template <typename T>
void deleteGlobal(T*& object) {
    delete object;
    object = nullptr;
}

// A texture list is kept only when it holds a picture: the users read its
// images by index.
TextureLibrary* loadTextureList(const char* path) {
    TextureLibrary* list = new TextureLibrary();
    if (!list->load(path) || list->count == 0) deleteGlobal(list);
    return list;
}

// ---- the steps, each true while loading can go on

bool startLoading() {
    loadingTextures = new TextureLibrary();
    loadingTextures->load("data/tgalib/tgalibL2.ini");
    simStarted = 0;
    return true;
}

bool readAirport() {
    airport = new Airport();
    if (!airport->read("data/airport/seoul.txt")) deleteGlobal(airport);
    return true;
}
void deleteAirport() {
    deleteGlobal(airport);
    deleteGlobal(airportMeshes);
}

// The runway and land pictures are seen from afar: they get mipmaps.
bool loadAirportAndShadowTextures() {
    airportTextures = new TextureLibrary();
    if (!airportTextures->load("data/airport/airport.ini", true) || airportTextures->count == 0)
        deleteGlobal(airportTextures);
    shadowTextures = loadTextureList("data/shadows/shadow.ini");
    return true;
}
void unloadAirportAndShadowTextures() {
    deleteGlobal(shadowTextures);
    deleteGlobal(airportTextures);
}

bool loadAirportMeshes() {
    airportMeshes = new MeshList();
    for (const char* path : {"data/airport/tower.obj", "data/airport/hanger.obj",
                             "data/airport/radarbase.obj", "data/airport/radardome.obj"})
        airportMeshes->load(path);
    return true;
}

bool makeClouds() {
    clouds = new CloudLayer();
    return true;
}
void deleteClouds() { deleteGlobal(clouds); }

// One layer of clouds 7.5 to 8.5 km up, scattered once around the start.
bool setupClouds() {
    clouds->load(renderContext);
    clouds->generate(startPosition, 7500.0f, 1000.0f);
    return true;
}

// The airport stands at the height of the land under its middle, which is
// then levelled under the whole rectangle.
bool placeAirport() {
    if (airport == nullptr) return true;
    const float ground =
        terrain != nullptr ? -static_cast<float>(terrain->heightAboveGround(airport->referencePoint()))
                           : 0.0f;
    airport->place(35.0f, renderContext, ground);
    airport->setMeshes(airportMeshes);
    if (terrain != nullptr) terrain->flattenArea(airport->flatArea());
    return true;
}

// The sky is made with the place and date the flight's sky starts from;
// its tables come once the camera it draws around exists.
bool makeSky() {
    sky = new Sky();
    sky->setPlaceAndDate(127.0f, 37.5f, 2003, 8, 20);
    return true;
}
void deleteSky() { deleteGlobal(sky); }

// A sky without its pictures still colours the day: sun, moon and stars
// are then drawn untextured.
bool loadSky() {
    sky->load(&camera->eye, &camera->target, &camera->up, renderContext, clockHour, clockMinute);
    sky->setDateToday();
    return true;
}

bool loadLensTextures() {
    lensTextures = loadTextureList("data/tgalib/lens.ini");
    return true;
}
void unloadLensTextures() { deleteGlobal(lensTextures); }

bool loadReflectionTextures() {
    reflectionTextures = loadTextureList("data/vdx/ref/vdxref.ini");
    return true;
}
void unloadReflectionTextures() { deleteGlobal(reflectionTextures); }

bool makePlayerAircraft() {
    playerAircraft = new PlayerAircraft();
    return true;
}
void deletePlayerAircraft() {
    deleteGlobal(playerAircraft);
    deleteGlobal(gunSystem);
    deleteGlobal(gunRandom);
}

bool loadFlightCurves() {
    loadCurves();
    simPaused = 1;
    pausedAt = 0.0;
    setScreen(Loading, false);
    return true;
}

bool loadPlayerParts() {
    loadAircraft();
    return true;
}

bool makeCockpitTextures() {
    cockpitTextures = new TextureLibrary();
    return true;
}

bool loadCockpitTextures() {
    if (!cockpitTextures->load("data/cockpit/cock_vdx.ini") || cockpitTextures->count == 0)
        deleteGlobal(cockpitTextures);
    return true;
}
void unloadCockpitTextures() { deleteGlobal(cockpitTextures); }

bool loadCockpitAndReflectionTextures() {
    loadCockpitTextures();
    return loadReflectionTextures();
}

GLuint cockpitImage(int slot) {
    return cockpitTextures != nullptr && slot < cockpitTextures->count
               ? cockpitTextures->images[slot].textureName
               : 0;
}

// The HUD's layout on the 1024 x 768 canvas; its pictures are the cockpit
// list's: 1 the panel element, 2 the pitch ladder, 3 the flight-path
// marker, 4 the HUD glass.
bool setupHud() {
    hud = new Hud();
    hud->setup(static_cast<float>(screenWidth), static_cast<float>(screenHeight), 45.0f,
               renderContext, fighterParts[Fuselage], hudColourIndex);
    hud->setMarkerOffsetY(-7.9f);
    hud->setLadderOffsetX(6.5f);
    hud->setElement(506.0f, 632.0f, 554.0f, 742.0f, cockpitImage(1));
    hud->setWindowAndLadder(403.0f, 200.0f, 610.0f, 379.0f, 450.0f, -30.0f, 563.0f, 470.0f,
                            cockpitImage(2), 1.0f / 38.0f, 220.0f, 0.054f, -9.1f);
    hud->setCentreMark(512.0f, 220.0f);
    const float half = static_cast<float>(screenWidth) * 0.5f;
    hud->setMarker(half - 10.0f, half + 10.0f, 215.0f, 225.0f, cockpitImage(3));
    hud->glassTexture = cockpitImage(4);
    hud->setGunsight(otherAircraft, 569.0f, 301.0f, 12.0f, 4.0f, 7.0f, 6.0f, 2.5f);
    hud->setTape(512.0f, 203.0f, 60.0f, 19.0f, carrierFighter);
    return true;
}
void deleteHud() { deleteGlobal(hud); }

bool loadCarrier() {
    carrier = new Model();
    if (!carrier->load("data/ships/carr.obj")) deleteGlobal(carrier);
    return true;
}
void unloadCarrier() { deleteGlobal(carrier); }

// The camera rides the cockpit eye, the root's pivot 2: a root without it
// (its fuselage file missing) cannot be ridden.
bool setupCamera() {
    camera = new Camera();
    const Model* root = fighterParts[Fuselage];
    return camera->attach(root != nullptr && root->pivotCount > 2 ? root : nullptr, screenWidth,
                          screenHeight);
}
void deleteCamera() { deleteGlobal(camera); }

bool setFlightProjection() {
    if (renderContext != nullptr) {
        renderContext->setFieldOfView(45.0f);
        renderContext->setPerspective(5.0f, 3333330.0f);
    }
    return true;
}

bool armGun() {
    shotsLeft = kShotsPerFlight;
    firingTime = 0.0;
    platform::setTimer(mainWindow, 0, 1);
    return true;
}

// The fog of a new flight: a warm haze until the sky gives the
// horizon's, from 5 to 28 km.
bool setFog() {
    fogStart = kFogStart;
    fogEnd = kFogEnd;
    renderContext->setFog(0.885f, 0.67f, 0.62f, 0.2f, fogStart, fogEnd);
    renderContext->fogOn();
    return true;
}

bool closeExitPrompt() {
    exitButton.disable();
    exitPrompt = 0;
    skyEnabled = 1;
    return true;
}

bool loadTerrain() {
    terrain = new Terrain();
    if (!terrain->load(&camera->eye, renderContext, "data/tkorea/", 0.0025f, 0.0024f)) {
        deleteGlobal(terrain);
        return true;
    }
    terrain->loadAround(startPosition);
    camera->terrain = terrain;
    return true;
}
void unloadTerrain() {
    if (terrain != nullptr) terrain->unload();
    deleteGlobal(terrain);
}

bool setupPhysics() {
    setupAircraft(*playerAircraft, VardexAircraft, fighterAircraftParts(), terrain, startPosition,
                  startSpeed, 0.0f);
    gunRandom = new RandomGenerator();
    gunSystem = new GunSystem();
    gunSystem->configure(fighterParts[Fuselage], 0.01f, 444300,
                         makeAmmunition(1015.98f, 0.43f, 720.0f, 12.7f, 10.35f), 1.5f, gunRandom);
    return true;
}

// The carrier floats on the sea: the terrain's ground height at its spot.
bool placeCarrier() {
    if (carrier == nullptr) return true;
    const float h = terrain != nullptr ? static_cast<float>(terrain->heightAboveGround(kCarrierSpot))
                                       : 0.0f;
    carrier->setPosition(kCarrierSpot.x, kCarrierSpot.y, -h);
    return true;
}

// A new flight's own waypoints (a point in the north-west, then the
// carrier) and the gun's sight points, which exist once the gun does.
bool finishHud() {
    if (hud == nullptr) return true;
    hud->gun = gunSystem;
    hud->clearWaypoints();
    hud->addWaypoint(kFirstWaypoint);
    if (airport != nullptr) hud->addWaypoint(airport->runwayStart());
    if (carrier != nullptr) hud->addWaypoint(carrier->position);
    return true;
}

bool setupGear() {
    landingGear = new LandingGear();
    configureFighterGear(*landingGear, terrain);
    return true;
}
void deleteGear() { deleteGlobal(landingGear); }

bool endLoading() {
    deleteGlobal(loadingTextures);
    return true;
}

bool startFlight() {
    screenTimerStart = platform::milliseconds();
    startEngineSound();
    platform::setTimer(mainWindow, 0, 10);
    setScreen(Flight);
    return true;
}

void unloadPlayerParts() { unloadAircraft(); }

// A flight without sound goes on.
bool loadSounds() {
    loadFlightSounds();
    return true;
}

// One step of the load: the line the loading screen shows before it works
// (or none), the work, and where and how unloading undoes it. Unloading
// runs the undo of every step in the order of unloadStep.
struct WorldStep {
    const char* loadMessage;
    bool (*load)();
    const char* unloadMessage;
    void (*unload)();
    int unloadStep;
};

const WorldStep kWorldSteps[] = {
    {nullptr, startLoading, nullptr, nullptr, 0},
    {"loading airport data", readAirport, nullptr, deleteAirport, 1},
    {"loading airport texture", loadAirportAndShadowTextures, "Unloading lens tga",
     unloadAirportAndShadowTextures, 5},
    {"loading airport meshes", loadAirportMeshes, nullptr, nullptr, 0},
    {"allocating sky memory", makeSky, "Unloading sky", deleteSky, 6},
    {"allocating cloud memory", makeClouds, "Unloading cloud", deleteClouds, 3},
    {"allocating physic player memory", makePlayerAircraft, "Unloading fighter physic!",
     deletePlayerAircraft, 2},
    {"allocating curv memory", loadFlightCurves, "Unloading curvs", unloadCurves, 8},
    {"Loading 2D cockpit TGA", makeCockpitTextures, "Unloading TGAs", unloadCockpitTextures, 14},
    {"Loading lens texture ", loadLensTextures, nullptr, unloadLensTextures, 5},
    {"Loading cockpit texture ", loadCockpitAndReflectionTextures, nullptr,
     unloadReflectionTextures, 14},
    {"Loading 3d player plane parts", loadPlayerParts, "Unloading player fighter 3d data",
     unloadPlayerParts, 13},
    {"Loading ships ", loadCarrier, "Unloading carrier", unloadCarrier, 7},
    {"Loading cockpit data", setupHud, nullptr, deleteHud, 14},
    {nullptr, setFog, nullptr, nullptr, 0},
    {"Camera setup", setupCamera, "Unloading geye", deleteCamera, 10},
    {nullptr, setFlightProjection, nullptr, nullptr, 0},
    {nullptr, armGun, nullptr, nullptr, 0},
    {nullptr, closeExitPrompt, nullptr, nullptr, 0},
    {nullptr, loadSky, nullptr, nullptr, 0},
    {"Loading Terrain data", loadTerrain, "Unloading terrain", unloadTerrain, 15},
    {"Loading Sound", loadSounds, "Unloading sound", unloadFlightSounds, 16},
    {"Setup Physic parameter", setupPhysics, nullptr, nullptr, 0},
    {"Cloud setup", setupClouds, nullptr, nullptr, 0},
    {nullptr, placeCarrier, nullptr, nullptr, 0},
    {nullptr, placeAirport, nullptr, nullptr, 0},
    {nullptr, finishHud, nullptr, nullptr, 0},
    {nullptr, setupGear, "Unloading player parts actuator", deleteGear, 4},
    {"deleting tga loading", endLoading, nullptr, nullptr, 0},
    {nullptr, startFlight, nullptr, nullptr, 0},
};

constexpr int kLastUnloadStep = 18;

// Any object a flight owns, however it came to be.
bool anyFlightObject() {
    return playerAircraft != nullptr || landingGear != nullptr || gunSystem != nullptr ||
           carrier != nullptr || camera != nullptr || terrain != nullptr || sky != nullptr ||
           clouds != nullptr || airport != nullptr || airportTextures != nullptr ||
           airportMeshes != nullptr ||
           shadowTextures != nullptr || cockpitTextures != nullptr || lensTextures != nullptr ||
           reflectionTextures != nullptr || hud != nullptr || fighterParts[Fuselage] != nullptr;
}

// Puts back what the flight changed outside its own objects; the attribute
// stack and the cursor only after a flight that loadWorld began, which knows
// where they stood.
void restoreAfterFlight(bool loadedByLoadWorld) {
    if (mainWindow != nullptr) platform::killTimer(mainWindow, 0);
    if (loadedByLoadWorld) {
        GLint depth = 0;
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
        for (; depth > attributeDepthBeforeFlight && depth > 0; --depth) glPopAttrib();
        for (int count = cursorCount(); count < cursorCountBeforeFlight; ++count)
            platform::showCursor(true);
        for (int count = cursorCount(); count > cursorCountBeforeFlight; --count)
            platform::showCursor(false);
    }
    triggerHeld = 0;
    zoomed = 0;
    exitButton.disable();
    exitPrompt = 0;
    if (renderContext != nullptr) {
        renderContext->setFieldOfView(45.0f);
        renderContext->setPerspective(1.5f, 3000000.0f);
    }
}

}  // namespace

void loadWorld() {
    if (worldLoaded) return;
    worldLoaded = true;
    // The main menu saved the GL attributes just before; the flight gives
    // them back when it ends.
    GLint depth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    attributeDepthBeforeFlight = depth > 0 ? depth - 1 : 0;
    cursorCountBeforeFlight = cursorCount();
    for (const WorldStep& step : kWorldSteps) {
        if (step.loadMessage != nullptr) announce(step.loadMessage);
        if (!step.load()) {
            unloadWorld();
            platform::messageBox(nullptr, "Camera setup failed", "Error");
            setScreen(MainMenu);
            return;
        }
    }
}

void unloadWorld() {
    if (!worldLoaded && !anyFlightObject()) return;
    for (int order = 1; order <= kLastUnloadStep; ++order) {
        for (const WorldStep& step : kWorldSteps) {
            if (step.unloadStep != order || step.unload == nullptr) continue;
            if (step.unloadMessage != nullptr) announce(step.unloadMessage);
            step.unload();
        }
    }
    deleteGlobal(loadingTextures);
    loadingMessage = nullptr;
    restoreAfterFlight(worldLoaded);
    worldLoaded = false;
    screenTimerStart = platform::milliseconds();
}
