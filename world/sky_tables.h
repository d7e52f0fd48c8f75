// The sky's two tables and their readers: measured sky colours by hour row
// and elevation, and the star catalogue. Reading needs no GL context.
#pragma once

#include <cstdint>

#include "math/vector3.h"

constexpr int kSkyHourRows = 25;       // "t" rows 0..24
constexpr int kSkyColoursPerRow = 16;  // entry k is 6 k degrees of elevation
constexpr int kMaxStars = 250;
constexpr float kSkyRadius = 300.0f;         // sun, moon and stars, around the eye
constexpr float kDefaultLatitude = 37.5f;    // degrees north
constexpr const char* kSkyColourPath = "data/etc/skycolor.ini";
constexpr const char* kStarCataloguePath = "data/etc/stardata.ini";
constexpr const char* kSkyTexturePath = "data/etc/sky.ini";

struct StarRecord {
    Vector3 position;  // on the sky sphere, celestial axes (z to the pole)
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float size = 0.0f;  // billboard width and height
};

using SkyColourTable = Vector3[kSkyHourRows][kSkyColoursPerRow];

// Fills table from a colour file (components 0..1; the night rows 0..5 and
// 22..24 darkened by 26 of 255, never below 0) and sets latitude from its
// "l" line (37.5 when outside -90..90). Entries the file does not give keep
// their values. False, with nothing changed, when the file cannot be opened.
bool readSkyColours(const char* path, SkyColourTable& table, float& latitude);

// Reads up to kMaxStars stars into stars and sets count. False, with nothing
// changed, when the file cannot be opened.
bool readStarCatalogue(const char* path, StarRecord (&stars)[kMaxStars], int32_t& count);

// One catalogue line's declination in degrees: south when any of the three
// fields is below zero (a "-0" degree field alone is not).
float declinationOf(float degrees, float minutes, float seconds);
