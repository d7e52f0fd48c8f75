// Glyph atlases: a 16 x 16 grid of cells, character c in cell c - 32 (and
// c - 32 + 128 for a second face). Text is printed with a fixed pen advance,
// so every glyph sits, with a margin, in the left part of its cell that the
// pen moves over, on one baseline per face.
#pragma once

#include <string>

#include "kit/raster.h"

namespace datagen {

class OutputTree;

struct AtlasFace {
    const char* file;  // DejaVu font file
    float stretchX;    // horizontal scale before fitting
    float slant;
};

struct AtlasLayout {
    int cellSize;  // pixels
    int advance;   // pixels of the cell the pen moves per character
    int margin;    // empty pixels kept inside the cell on every side
};

// Coverage of the whole atlas (16 x cellSize square, row 0 at the top).
// Face i fills cells 128 x i upwards. False when a font cannot be read.
bool buildGlyphAtlas(const AtlasLayout& layout, const AtlasFace* faces, int faceCount, Mask& atlas);

// The four bitmap fonts under Font/.
bool writeFontBitmaps(OutputTree& out);
// The interface font (white, coverage as alpha) at the given path.
bool writeInterfaceFont(OutputTree& out, const std::string& relative);

}  // namespace datagen
