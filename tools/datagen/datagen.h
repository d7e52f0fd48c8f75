// The data-tree generator: every file it makes, written under one root (the
// repository's data folder), the same bytes on every run.
#pragma once

#include <string>
#include <vector>

namespace datagen {

class OutputTree;

bool writeFontBitmaps(OutputTree& out);
// Data/tgalib/tgalib.ini and its pictures.
bool writeInterfaceLibrary(OutputTree& out);
// data/tgalib/tgalibL.ini and tgalibL2.ini and their pictures.
bool writeLoadingPictures(OutputTree& out);

// data/ships/carr.obj, and the airport buildings, textures and texture list
// under data/airport/.
bool writeWorldModels(OutputTree& out);
// The carrier fighter's models and textures under data/vdx/, its seat and pilot.
bool writeCarrierFighter(OutputTree& out);
// data/shadows/shadow.ini and its one picture, the fighter's soft plan-view shadow.
bool writeAircraftShadow(OutputTree& out);

// data/tgalib/cloud.ini and its eight cloud pictures.
bool writeCloudPictures(OutputTree& out);
// data/tgalib/lens.ini: the lens flare's glow, ring and spot, in that order.
bool writeLensPictures(OutputTree& out);
// data/vdx/ref/vdxref.ini: the canopy reflection's front, back, left, right
// and top sky pictures, in that order.
bool writeCanopyReflection(OutputTree& out);
// data/cockpit/cock_vdx.ini and its pictures: the 2D cockpit panel and the
// HUD's panel element, pitch ladder, flight-path marker and glass.
bool writeCockpitPictures(OutputTree& out);

// Which terrain tiles a run paints: all 1024, or only the blocks listed
// (a check that repaints a sample instead of 200 MB).
struct TerrainTiles {
    struct Block {
        int column;
        int row;
    };
    bool all = true;
    std::vector<Block> blocks;
};
// data/tkorea/: the height file, the tiles and the tile list; the tree
// picture and its list under data/tgalib/.
bool writeTerrain(OutputTree& out, const TerrainTiles& tiles);

// data/tkorea/tree/: the tree files of every block with forest, made by the
// program's own tree generator from the terrain written before; needs a
// display for its GL context.
bool writeTerrainTrees(OutputTree& out);

// data/etc/sky.ini and its pictures (sun, star dot, moon phases), the sky
// colour table data/etc/skycolor.ini and the star catalogue data/etc/stardata.ini.
bool writeSky(OutputTree& out);
// data/snd/: the flight's six sounds (engine, gun, altitude warning, pull-up
// voice, flap motor, touchdown) and the intro theme.
bool writeFlightSounds(OutputTree& out);
// data/snd/pullup.wav, spoken by espeak-ng.
bool writePullUpVoice(OutputTree& out);
bool writeIntroTheme(OutputTree& out);

// All of the above; false after the first part that failed. A run that
// paints only some tiles writes no tree files, which need every tile.
bool generateDataTree(const std::string& root, const TerrainTiles& tiles = {});

}  // namespace datagen
