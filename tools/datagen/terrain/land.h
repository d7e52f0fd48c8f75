// The land of the terrain folder: a coast with open sea to the east and
// south-east, a central plain with the airport, river valleys and lakes, and
// mountain ranges whose peaks reach the top of the height curve. Everything
// is held per grid sample (column c, row r; rows run south), in the world's
// metres, so the tile painter and the height file read the same land.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace datagen {

constexpr int kLandSize = 1024;               // samples along each side
constexpr double kLandCellX = 535.8779296875;  // m between columns (east)
constexpr double kLandCellY = 970.8173828125;  // m between rows (south)

// The program's height curve: sample 0..255 to metres, 255 giving 3720.
int32_t landHeightOfSample(uint8_t sample);
// The lowest sample whose height is at least metres.
uint8_t landSampleForHeight(double metres);

// Places the rest of the program puts things, in world metres (y north).
constexpr double kCarrierX = 312000.0, kCarrierY = -417000.0;
constexpr double kStartX = 240000.0, kStartY = -635071.0;
// The airport's rectangle, levelled to one sample value.
constexpr double kAirportX0 = 236000.0, kAirportX1 = 244000.0;
constexpr double kAirportY0 = -612000.0, kAirportY1 = -600000.0;
constexpr uint8_t kAirportSample = 60;  // 48 m

// One straight piece of a river, in world metres, and its half width.
struct RiverPiece {
    float x0, y0, x1, y1;
    float halfWidth;
};

struct Land {
    // Design elevation in metres before the height curve: the sea floor is
    // negative (its depth), the land positive. Read for coasts and sea colour.
    std::vector<float> elevation;
    // The height file's samples and their heights in metres (what is drawn).
    std::vector<uint8_t> samples;
    std::vector<int32_t> heights;
    // 1 for samples under a lake (their samples share the lake's level).
    std::vector<uint8_t> lake;
    // Per-sample paint hints, 0..1: how wooded, how farmed, how built up.
    std::vector<float> forest;
    std::vector<float> farmland;
    std::vector<float> town;
    // Relief light from the sun in the north-west, 1 on level ground.
    std::vector<float> light;
    std::vector<RiverPiece> rivers;
    // River pieces per block (32 x 32 blocks, index column block + 32 x row
    // block), each listed in every block its width can reach.
    std::vector<std::vector<uint32_t>> riversOfBlock;

    static std::size_t index(int c, int r) { return static_cast<std::size_t>(r) * kLandSize + static_cast<std::size_t>(c); }
};

// The whole land, the same on every run.
Land designLand();

}  // namespace datagen
