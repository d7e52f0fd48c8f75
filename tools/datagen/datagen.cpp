#include "datagen.h"

#include "fonts.h"
#include "output.h"

namespace datagen {

bool generateDataTree(const std::string& root) {
    OutputTree out(root);
    return writeFontBitmaps(out) && writeInterfaceLibrary(out) && writeLoadingPictures(out) &&
           writeWorldModels(out) && writeCarrierFighter(out);
}

}  // namespace datagen
