// The data-tree generator: every file it makes, written under one root (the
// repository's data folder), the same bytes on every run.
#pragma once

#include <string>

namespace datagen {

class OutputTree;

bool writeFontBitmaps(OutputTree& out);
// Data/tgalib/tgalib.ini and its pictures.
bool writeInterfaceLibrary(OutputTree& out);
// data/tgalib/tgalibL.ini and tgalibL2.ini and their pictures.
bool writeLoadingPictures(OutputTree& out);

// data/ships/carr.obj and the airport buildings under data/airport/.
bool writeWorldModels(OutputTree& out);
// The carrier fighter's models and textures under data/vdx/, its seat and pilot.
bool writeCarrierFighter(OutputTree& out);

// All of the above; false after the first part that failed.
bool generateDataTree(const std::string& root);

}  // namespace datagen
