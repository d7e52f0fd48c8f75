// Any bytes as the airport file: the read never fails on a file that opens,
// keeps at most the building limit and never more than the file has "BU"
// lines, leaves every name terminated inside its buffer and every texture
// slot in the airport texture list's range or none.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz_input_file.h"
#include "world/airport.h"

namespace {

bool terminated(const char* text) {
    return std::memchr(text, '\0', kAirportNameSize) != nullptr;
}

bool slotOk(int32_t slot) { return slot == kNoTexture || (slot >= 0 && slot < kAirportTextureSlots); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInputFile input(data, size, "airport_file_fuzz");
    if (input.pathOrNull() == nullptr) return 0;
    auto airport = std::make_unique<Airport>();
    if (!airport->read(input.pathOrNull())) std::abort();

    size_t buildingLines = 0;
    for (size_t start = 0; start < size;) {
        auto feed = static_cast<const uint8_t*>(std::memchr(data + start, '\n', size - start));
        size_t end = feed != nullptr ? static_cast<size_t>(feed - data) : size;
        if (end > start + 1 && data[start] == 'B' && data[start + 1] == 'U') ++buildingLines;
        start = end + 1;
    }
    const Airport& a = *airport;
    if (a.buildingCount < 0 || a.buildingCount > kMaxAirportBuildings) std::abort();
    if (static_cast<size_t>(a.buildingCount) > buildingLines) std::abort();
    if (!terminated(a.name)) std::abort();
    for (int i = 0; i < kMaxAirportBuildings; ++i)
        if (!terminated(a.buildingNames[i])) std::abort();
    for (int i = 0; i < a.buildingCount; ++i)
        if (a.buildingNames[i][0] == '\0') std::abort();
    if (!slotOk(a.surfaceTexture) || !slotOk(a.runwayTextureA) || !slotOk(a.runwayTextureB) ||
        !slotOk(a.fenceTexture))
        std::abort();
    airport->place(35.0f, nullptr, 48.0f);
    return 0;
}
