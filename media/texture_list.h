// Texture list files: text read line by line, where a line made of "T", a
// space and a path names one texture and every other line is ignored.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// A line keeps at most 999 characters; the rest of a longer line is skipped.
constexpr std::size_t kTextureListLineSize = 1000;

// The path a line names, or null when it is not a texture line.
const char* texturePathOfLine(const char* line);

// Paths ending in 'e' name scrambled texture files.
bool isScrambledTexturePath(const char* path);

// The paths of the file's texture lines, in order. The last line counts
// even without a line feed.
std::vector<std::string> readTextureList(std::FILE* file);
