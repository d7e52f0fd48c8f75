// The file half of the texture loader: an uncompressed TGA read from an open
// file, unscrambled on the way when it is a scrambled texture file, and
// checked against the file's length and the largest side the GL context
// takes before its pixels are allocated. No GL here.
#pragma once

#include <cstdint>
#include <cstdio>

#include "media/image_files.h"

// Reads from the start of file. True with image holding RGB(A) pixels, rows
// in file order; false for a file that is truncated, of another kind, wider
// or taller than maxSide, or too big for memory.
bool readTgaFile(std::FILE* file, bool scrambled, uint32_t maxSide, DecodedImage& image);
