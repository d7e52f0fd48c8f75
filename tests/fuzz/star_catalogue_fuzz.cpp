// Any bytes as the star catalogue: no more stars than the limit or than the
// file has lines beginning with a digit, each on the 300 m sphere.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_input_file.h"
#include "world/sky_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInputFile input(data, size, "star_catalogue_fuzz");
    if (input.pathOrNull() == nullptr) return 0;
    StarRecord stars[kMaxStars];
    int32_t count = -1;
    if (!readStarCatalogue(input.pathOrNull(), stars, count)) std::abort();

    size_t starLines = 0;
    for (size_t start = 0; start < size;) {
        auto feed = static_cast<const uint8_t*>(std::memchr(data + start, '\n', size - start));
        size_t end = feed != nullptr ? static_cast<size_t>(feed - data) : size;
        if (end > start && data[start] >= '0' && data[start] <= '9') ++starLines;
        start = end + 1;
    }
    if (count < 0 || count > kMaxStars || static_cast<size_t>(count) > starLines) std::abort();
    for (int i = 0; i < count; ++i) {
        const double r = length(stars[i].position);
        if (!(std::fabs(r - kSkyRadius) < 0.01)) std::abort();
        if (!std::isfinite(stars[i].red)) std::abort();
    }
    return 0;
}
