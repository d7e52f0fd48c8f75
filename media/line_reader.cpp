/*
 * Reads a line with fgetc, keeping what fits and consuming the rest through the line feed.
 */
#include "media/line_reader.h"

bool readLine(std::FILE* file, char* buffer, std::size_t size) {
    if (file == nullptr || buffer == nullptr || size == 0) return false;
    std::size_t used = 0;
    int c = std::fgetc(file);
    if (c == EOF) {
        buffer[0] = '\0';
        return false;
    }
    for (; c != EOF && c != '\n'; c = std::fgetc(file))
        if (used + 1 < size) buffer[used++] = static_cast<char>(c);
    // Drops a stored trailing carriage return, so CRLF files read like LF ones.
    if (used > 0 && buffer[used - 1] == '\r') --used;
    buffer[used] = '\0';
    return true;
}
