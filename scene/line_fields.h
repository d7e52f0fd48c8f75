// Reading the numbers of one model-file line. Both model dialects scan their
// lines with "%f"-style fields; these helpers do the same but never hand an
// infinity or a NaN to the geometry, where one bad number would spread into
// every bounding box, normal and matrix it touches.
#pragma once

#include <cstddef>

// The data of a line that start offset characters in; an empty string when
// the line is shorter.
const char* lineData(const char* line, std::size_t offset);

// Reads up to count floats as sscanf("%f %f ...") does, stopping at the first
// field that is not a number. A field that reads as infinite or NaN is stored
// as 0. Returns the number of fields read; the rest of out is left alone.
int readFloats(const char* text, float* out, int count);

// The same for decimal integers; values beyond the int range are clamped.
int readInts(const char* text, int* out, int count);

// Whether the line starts with the keyword.
bool startsWith(const char* line, const char* keyword);
