/*
 * Parses texture lists: readTextureList passes each line from readLine through texturePathOfLine
 * and keeps the named paths in order.
 */
#include "media/texture_list.h"

#include <cstring>

#include "media/line_reader.h"

const char* texturePathOfLine(const char* line) {
    // Checks stop at the first mismatch, so an empty line or a lone T is refused without reading
    // past the terminator.
    if (line == nullptr || line[0] != 'T' || line[1] != ' ') return nullptr;
    return line + 2;
}

bool isScrambledTexturePath(const char* path) {
    std::size_t length = path != nullptr ? std::strlen(path) : 0;
    return length > 0 && path[length - 1] == 'e';
}

std::vector<std::string> readTextureList(std::FILE* file) {
    std::vector<std::string> paths;
    char line[kTextureListLineSize];
    while (readLine(file, line, sizeof line))
        if (const char* path = texturePathOfLine(line)) paths.emplace_back(path);
    return paths;
}
