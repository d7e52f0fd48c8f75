// World loading and unloading: every object a flight uses is made here, in
// a fixed order announced on the loading screen, and deleted here in the
// mirror order. A global is null when no world is loaded, or when its
// loader failed: the frame, the input and the unloading skip what is null.
#pragma once

struct Airport;
struct Camera;
struct CloudLayer;
struct GunSystem;
struct Hud;
struct LandingGear;
struct MeshList;
struct Model;
struct PlayerAircraft;
struct Sky;
struct Terrain;
struct TextureLibrary;

extern PlayerAircraft* playerAircraft;
extern LandingGear* landingGear;
extern GunSystem* gunSystem;
extern Model* carrier;
extern Camera* camera;
extern Terrain* terrain;
extern Sky* sky;
extern CloudLayer* clouds;
extern Airport* airport;
extern TextureLibrary* airportTextures;  // "data/airport/airport.ini"
extern MeshList* airportMeshes;         // the airport's buildings
extern TextureLibrary* shadowTextures;      // "data/shadows/shadow.ini"
extern TextureLibrary* cockpitTextures;     // "data/cockpit/cock_vdx.ini"
extern TextureLibrary* lensTextures;        // "data/tgalib/lens.ini"
extern TextureLibrary* reflectionTextures;  // "data/vdx/ref/vdxref.ini"
extern Hud* hud;

// Loads the world for a flight from the main menu and switches to the
// flight, paused until P. A load that cannot go on unloads what it made,
// says why and leaves the program in the main menu.
void loadWorld();
// Deletes everything loadWorld made, restores what the flight changed, and
// leaves the screen to the caller (the main menu).
void unloadWorld();
