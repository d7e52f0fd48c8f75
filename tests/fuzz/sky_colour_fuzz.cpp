// Any bytes as the sky colour file: every stored component stays within
// 0..1, the latitude within -90..90, and entries the file cannot reach
// (past 16 in a row, past row 24) are never written, as the table is fixed.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "fuzz_input_file.h"
#include "world/sky_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInputFile input(data, size, "sky_colour_fuzz");
    if (input.pathOrNull() == nullptr) return 0;
    SkyColourTable table;
    for (auto& row : table)
        for (Vector3& c : row) c = Vector3(-1.0f, -1.0f, -1.0f);
    float latitude = 37.5f;
    if (!readSkyColours(input.pathOrNull(), table, latitude)) std::abort();
    if (!(latitude >= -90.0f && latitude <= 90.0f)) std::abort();
    for (auto& row : table)
        for (const Vector3& c : row) {
            const bool untouched = c.x == -1.0f && c.y == -1.0f && c.z == -1.0f;
            const bool stored = c.x >= 0.0f && c.x <= 1.0f && c.y >= 0.0f && c.y <= 1.0f &&
                                c.z >= 0.0f && c.z <= 1.0f;
            if (!untouched && !stored) std::abort();
        }
    return 0;
}
