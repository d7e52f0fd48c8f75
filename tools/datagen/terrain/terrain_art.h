// The terrain's small pictures besides the tiles: the detail texture laid
// over near blocks, the tree drawn on crossed quads, and a map of the land.
#pragma once

#include <cstdint>
#include <vector>

#include "terrain/land.h"

namespace datagen {

constexpr int kDetailSize = 256;
constexpr int kTreeWidth = 128, kTreeHeight = 256;
constexpr int kOverviewSize = 256;

// Grey grain that repeats without a seam, RGB bottom row first. The program
// multiplies the tile by it at a colour scale of 1, so it stays light: its
// mean is about 90 % white and near blocks darken only a little.
std::vector<uint8_t> detailTexture();
// A conifer seen from the side, RGBA bottom row first: the trunk's foot at
// the bottom centre (where the program stands the quad on the ground), the
// crown to the top edge, clear all round. Clear pixels carry the foliage's
// colour, so filtering at the outline adds no dark fringe.
std::vector<uint8_t> treePicture();
// The whole land, north at the top, RGB bottom row first.
std::vector<uint8_t> overviewPicture(const Land& land);

}  // namespace datagen
