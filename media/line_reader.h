// Line-by-line reading of the program's text files into a fixed buffer. A
// line longer than the buffer is cut: the rest of it is skipped, never read
// as a line of its own, and never written past the buffer.
#pragma once

#include <cstddef>
#include <cstdio>

// Reads the next line into buffer (at most size - 1 bytes and a terminating
// zero), without its line feed or carriage return. False at the end of the
// file when nothing was read.
bool readLine(std::FILE* file, char* buffer, std::size_t size);
