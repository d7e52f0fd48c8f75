// The model loaders read files, so each fuzz input is written to one
// temporary file per fuzzing process (removed when it ends) and read from there.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// The path holding the bytes, or null when the file cannot be written.
inline const char* writeFuzzInput(const uint8_t* data, std::size_t size, const char* name) {
    struct TempFile {
        std::string path;
        ~TempFile() { std::remove(path.c_str()); }
    };
    static const TempFile file{std::string("/tmp/") + name + "_" + std::to_string(getpid()) +
                               ".obj"};
    std::FILE* out = std::fopen(file.path.c_str(), "wb");
    if (out == nullptr) return nullptr;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    return file.path.c_str();
}
