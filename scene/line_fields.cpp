/*
 * Reads the numeric fields of one model-file line with strtof and strtol, storing infinities and
 * NaNs as 0 and clamping integers into int range, plus helpers that skip a line's keyword and
 * match it.
 */
#include "scene/line_fields.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

const char* lineData(const char* line, std::size_t offset) {
    std::size_t length = std::strlen(line);
    // An offset past the end gives the terminating zero, so "vn" with offset 3 reads as no fields.
    return offset <= length ? line + offset : line + length;
}

int readFloats(const char* text, float* out, int count) {
    int read = 0;
    const char* p = text;
    while (read < count) {
        char* end = nullptr;
        float value = std::strtof(p, &end);
        // No number parsed here ends the scan; strtof skips leading blanks, so "1 2 x" gives 2.
        if (end == p) break;
        out[read++] = std::isfinite(value) ? value : 0.0f;
        p = end;
    }
    return read;
}

int readInts(const char* text, int* out, int count) {
    int read = 0;
    const char* p = text;
    while (read < count) {
        char* end = nullptr;
        long value = std::strtol(p, &end, 10);
        if (end == p) break;
        if (value > INT_MAX) value = INT_MAX;
        if (value < INT_MIN) value = INT_MIN;
        out[read++] = static_cast<int>(value);
        p = end;
    }
    return read;
}

bool startsWith(const char* line, const char* keyword) {
    return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}
