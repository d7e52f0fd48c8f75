// The texture paths of a generated list, read by the program's own list reader.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "media/texture_list.h"

inline std::vector<std::string> listEntries(const std::filesystem::path& list) {
    std::FILE* file = std::fopen(list.c_str(), "r");
    if (file == nullptr) return {};
    std::vector<std::string> entries = readTextureList(file);
    std::fclose(file);
    return entries;
}
