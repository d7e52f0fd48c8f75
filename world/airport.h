// The airport: a flat rectangle on the terrain with a textured surface, a
// runway with markings and lights that come on at dusk, a fence and up to
// 50 buildings, all described by a text file. Nearer eyes see more of it.
//
// The file, one item a line, the first character deciding (numbers read
// from the second character on):
//   A x0 y0 width length a5 surfaceSlot      the rectangle, m
//   R px py runwayWidth runwayLength heading slotA slotB
//       the runway start at px, py percent of the rectangle; the runway runs
//       runwayLength m from there along heading (degrees from north towards
//       east), runwayWidth m wide
//   N name        B number        F fenceSlot        H, T   (ignored)
//   BU mesh px py angle    a building: the first mesh whose path begins with
//       "mesh", at px, py percent of the rectangle, turned angle degrees
//       about z; the fifth one (index 4) turns all the time instead
// Texture slots index the airport texture list and lie in 0..7: slot A holds
// the runway body (one picture across the runway, repeated along it), slot
// B the two ends (the lower half the start, the upper half the far end, each
// seen from an aircraft landing there), the fence slot a 12 m high strip
// with see-through holes (alpha).
#pragma once

#include <cstdint>

#include "math/vector3.h"
#include "world/terrain.h"

struct MeshList;
struct RenderContext;

constexpr int kMaxAirportBuildings = 50;
constexpr int kAirportNameSize = 512;  // characters of a name, with its terminating zero
constexpr int kAirportTextureSlots = 8;
constexpr int kNoTexture = -1;

// Beyond these distances from the centre (km) a part is not drawn.
constexpr double kAirportFarthest = 38.0;
constexpr double kMarkingsReach = 23.0;
constexpr double kBuildingsReach = 7.0;
constexpr double kFenceReach = 5.0;
// The runway lights are on while the sun is lower than this (degrees).
constexpr float kLightsOnBelow = -3.7f;
// The radar dome's turn, degrees per second of simulation time.
constexpr float kDomeTurnRate = 30.0f;
constexpr int kTurningBuilding = 4;
constexpr float kFenceHeight = 12.0f;  // m

struct Airport {
    Vector3 buildingPositions[kMaxAirportBuildings];  // z unused
    float buildingAngles[kMaxAirportBuildings] = {};  // degrees about z
    RenderContext* renderContext = nullptr;
    int32_t elevation = 0;  // m, the surface's height
    float valueA5 = 0.0f;
    float radius = 0.0f;  // m, of the sphere around the rectangle
    Vector3 center;
    float x0 = 0.0f;  // m
    float y0 = 0.0f;
    float width = 0.0f;
    float length = 0.0f;
    int32_t surfaceTexture = kNoTexture;
    int32_t runwayTextureA = kNoTexture;
    int32_t runwayTextureB = kNoTexture;
    int32_t valueB = 0;
    int32_t fenceTexture = kNoTexture;
    float runway[4] = {};  // start x %, start y %, width m, length m
    float runwayStartX = 0.0f;  // m
    float runwayStartY = 0.0f;
    float valueR5 = 0.0f;  // runway heading, degrees
    char name[kAirportNameSize] = {};
    const MeshList* meshes = nullptr;
    char buildingNames[kMaxAirportBuildings][kAirportNameSize] = {};
    int32_t buildingCount = 0;

    // ---- file and placing (world/airport_file.cpp)
    // Reads the airport file over what this record holds; lines that do not
    // read are skipped. False when the file cannot be opened.
    bool read(const char* path);
    // The middle of the rectangle at z 0: where world loading asks the
    // terrain for the airport's height.
    Vector3 referencePoint() const;
    void place(float radiusArgument, RenderContext* context, float surfaceHeight);
    void setMeshes(const MeshList* list);
    // The rectangle and height the terrain levels under the airport.
    FlatArea flatArea() const;
    // Where the runway starts, on the surface: the approach's aim point.
    Vector3 runwayStart() const;

    // ---- drawing (world/airport_draw.cpp)
    // textures: the texture names of slots 0..7 of the airport texture list;
    // r, g, b: the horizon colour, which tints the surface as it tints the
    // land; sunElevation in degrees; simTime in s.
    void draw(const uint32_t textures[kAirportTextureSlots], float r, float g, float b,
              const Vector3& eye, float sunElevation, float simTime) const;
    // The radar dome's angle about z at simTime, degrees 0..360.
    static float domeAngle(float simTime);

private:
    void drawMarkings(uint32_t body, uint32_t ends) const;
    void drawLights() const;
    void drawBuildings(float simTime) const;
    void drawFence(uint32_t texture) const;
};
