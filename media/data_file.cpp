/*
 * Opens a path without blocking and keeps it only if fstat shows a regular file. It then switches
 * back to blocking reads and wraps the descriptor in a FILE.
 */
#include "media/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* openDataFile(const char* path) {
    if (path == nullptr) return nullptr;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "r");
    // On success the FILE owns the descriptor; otherwise the descriptor is closed here.
    if (file == nullptr) ::close(fd);
    return file;
}
