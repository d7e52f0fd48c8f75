// The model loaders read files, so each fuzz input is written to an
// anonymous in-memory file and read through its /proc path. The file has no
// name in any folder, so nothing is left behind however the process ends
// (a crash, an interrupt, a time-out).
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

struct FuzzInputFile {
    int fd = -1;
    std::string path;

    FuzzInputFile(const uint8_t* data, std::size_t size, const char* name) {
        fd = memfd_create(name, 0);
        if (fd < 0) return;
        for (std::size_t done = 0; done < size;) {
            ssize_t written = write(fd, data + done, size - done);
            if (written <= 0) {
                close(fd);
                fd = -1;
                return;
            }
            done += static_cast<std::size_t>(written);
        }
        path = "/proc/self/fd/" + std::to_string(fd);
    }
    ~FuzzInputFile() {
        if (fd >= 0) close(fd);
    }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    // The path holding the bytes, or null when the file could not be made.
    const char* pathOrNull() const { return fd >= 0 ? path.c_str() : nullptr; }
};
