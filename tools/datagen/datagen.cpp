#include "datagen.h"

#include "kit/output.h"

namespace datagen {

bool generateDataTree(const std::string& root, const TerrainTiles& tiles) {
    OutputTree out(root);
    // Each step writes its own files; the first failure stops the run.
    return writeFontBitmaps(out) &&      // interface/
           writeInterfaceLibrary(out) &&  // interface/
           writeLoadingPictures(out) &&   // interface/
           writeWorldModels(out) &&       // world_models/
           writeCarrierFighter(out) &&    // aircraft/
           writeAircraftShadow(out) &&    // aircraft/
           writeSky(out) &&               // sky/
           writeCloudPictures(out) &&     // clouds/
           writeLensPictures(out) &&      // effects/
           writeCanopyReflection(out) &&  // effects/
           writeFlightSounds(out) &&      // sound/
           writeIntroTheme(out) &&        // sound/
           writeCockpitPictures(out) &&   // cockpit/
           writeTerrain(out, tiles) &&    // terrain/
           (!tiles.all || writeTerrainTrees(out));  // terrain/, after the tiles
}

}  // namespace datagen
