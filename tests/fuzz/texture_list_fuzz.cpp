// Any bytes as a texture list file: exactly the lines that start with "T "
// give a path, and every path fits the line buffer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "media/texture_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;  // fmemopen wants a buffer
    std::vector<uint8_t> copy(data, data + size);
    std::FILE* file = fmemopen(copy.data(), copy.size(), "r");
    if (file == nullptr) return 0;
    std::vector<std::string> paths = readTextureList(file);
    std::fclose(file);

    size_t textureLines = 0;
    for (size_t start = 0; start < size;) {
        auto feed = static_cast<const uint8_t*>(std::memchr(data + start, '\n', size - start));
        size_t end = feed != nullptr ? static_cast<size_t>(feed - data) : size;
        if (end - start >= 2 && data[start] == 'T' && data[start + 1] == ' ') ++textureLines;
        start = end + 1;
    }
    if (paths.size() != textureLines) std::abort();
    for (const std::string& path : paths) {
        if (path.size() > kTextureListLineSize - 3) std::abort();
        isScrambledTexturePath(path.c_str());
    }
    return 0;
}
