// Opening a data file for reading. Only a regular file is opened: a folder,
// a device or a FIFO named where a data file belongs is refused before a byte
// is read, as it could block the program or feed it without end.
#pragma once

#include <cstdio>

// The file open for reading, or null when it is missing, unreadable or not
// a regular file.
std::FILE* openDataFile(const char* path);
