// Reading the airport file and placing the airport on the terrain. Every
// line is read into a fixed buffer and scanned with widths that fit the
// record's buffers; a line whose numbers do not all read is skipped whole.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "media/data_file.h"
#include "media/line_reader.h"
#include "world/airport.h"

namespace {

constexpr std::size_t kAirportLineSize = 1000;
// The scans below read names of at most 511 characters.
static_assert(kAirportNameSize == 512, "name scans are sized for 512-character buffers");

bool allFinite(const float* values, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

// A slot as the file gives it, truncated; outside the texture list's eight
// slots it is none, and what would use it is not drawn.
int32_t textureSlot(float value) {
    if (!(value > -1.0f && value < static_cast<float>(kAirportTextureSlots))) return kNoTexture;
    return static_cast<int32_t>(value);
}

bool readInteger(const char* text, int32_t& out) {
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return false;
    out = static_cast<int32_t>(n);
    return true;
}

}  // namespace

bool Airport::read(const char* path) {
    if (path == nullptr) return false;
    std::FILE* file = openDataFile(path);
    if (file == nullptr) return false;

    char line[kAirportLineSize];
    while (readLine(file, line, sizeof line)) {
        const char* numbers = line + 1;
        if (line[0] == 'A') {
            float v[6];
            if (std::sscanf(numbers, "%f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4],
                            &v[5]) != 6 ||
                !allFinite(v, 6) || !(v[2] > 0.0f && v[3] > 0.0f))
                continue;
            x0 = v[0];
            y0 = v[1];
            width = v[2];
            length = v[3];
            valueA5 = v[4];
            surfaceTexture = textureSlot(v[5]);
        } else if (line[0] == 'R') {
            float v[7];
            if (std::sscanf(numbers, "%f %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4],
                            &v[5], &v[6]) != 7 ||
                !allFinite(v, 7))
                continue;
            for (int i = 0; i < 4; ++i) runway[i] = v[i];
            valueR5 = v[4];
            runwayTextureA = textureSlot(v[5]);
            runwayTextureB = textureSlot(v[6]);
        } else if (line[0] == 'N') {
            char text[kAirportNameSize];
            if (std::sscanf(numbers, "%511s", text) != 1) continue;
            std::snprintf(name, sizeof name, "%s", text);
        } else if (line[0] == 'B' && line[1] == 'U') {
            if (buildingCount >= kMaxAirportBuildings) continue;
            char mesh[kAirportNameSize];
            float v[3];
            if (std::sscanf(line + 2, "%511s %f %f %f", mesh, &v[0], &v[1], &v[2]) != 4 ||
                !allFinite(v, 3))
                continue;
            const int i = buildingCount++;
            std::snprintf(buildingNames[i], sizeof buildingNames[i], "%s", mesh);
            // Placed on the rectangle read so far: the "A" line comes first.
            buildingPositions[i] = Vector3(x0 + width * v[0] / 100.0f, y0 + length * v[1] / 100.0f,
                                           0.0f);
            buildingAngles[i] = v[2];
        } else if (line[0] == 'B') {
            readInteger(numbers, valueB);
        } else if (line[0] == 'F') {
            int32_t slot = 0;
            if (readInteger(numbers, slot))
                fenceTexture = slot >= 0 && slot < kAirportTextureSlots ? slot : kNoTexture;
        }
    }
    std::fclose(file);
    runwayStartX = x0 + width * runway[0] / 100.0f;
    runwayStartY = y0 + length * runway[1] / 100.0f;
    return true;
}

Vector3 Airport::referencePoint() const {
    return Vector3(x0 + width / 2.0f, y0 + length / 2.0f, 0.0f);
}

// radiusArgument: how far beyond the rectangle's corners the sphere reaches,
// m, so that what stands on the corners (fence, buildings) lies inside it.
void Airport::place(float radiusArgument, RenderContext* context, float surfaceHeight) {
    renderContext = context;
    elevation = std::isfinite(surfaceHeight) && std::fabs(surfaceHeight) < 1.0e6f
                    ? static_cast<int32_t>(surfaceHeight)
                    : 0;
    center = Vector3(x0 + width / 2.0f, y0 + length / 2.0f, static_cast<float>(elevation));
    const double halfW = width / 2.0, halfL = length / 2.0;
    radius = static_cast<float>(std::sqrt(halfW * halfW + halfL * halfL)) +
             (std::isfinite(radiusArgument) ? std::fabs(radiusArgument) : 0.0f);
}

void Airport::setMeshes(const MeshList* list) {
    if (list != nullptr) meshes = list;
}

FlatArea Airport::flatArea() const {
    FlatArea area;
    area.x0 = x0;
    area.y0 = y0;
    area.width = width;
    area.height = length;
    area.groundHeight = static_cast<float>(elevation);
    return area;
}

Vector3 Airport::runwayStart() const {
    return Vector3(runwayStartX, runwayStartY, static_cast<float>(elevation));
}
