// Reading the sky colour file and the star catalogue. Both are plain text
// read line by line into a fixed buffer; a line whose numbers do not all
// read, or are not finite, is skipped, and the tables never grow past their
// fixed sizes.
#include <cmath>
#include <cstdio>

#include "math/matrix4.h"
#include "media/data_file.h"
#include "media/line_reader.h"
#include "world/sky_tables.h"

namespace {

constexpr std::size_t kSkyLineSize = 1000;
constexpr float kNightDarkening = 26.0f;  // of 255, taken off the night rows

bool finite3(float a, float b, float c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

bool isNightRow(int row) { return row <= 5 || row >= 22; }

// A component of 0..255 as 0..1; a night row darkened, never below black.
float storedComponent(float value, int row) {
    if (isNightRow(row)) value -= kNightDarkening;
    value /= 255.0f;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

}  // namespace

bool readSkyColours(const char* path, SkyColourTable& table, float& latitude) {
    std::FILE* file = openDataFile(path);
    if (file == nullptr) return false;
    int row = -1;  // no "t" line yet
    int entry = 0;
    char line[kSkyLineSize];
    while (readLine(file, line, sizeof line)) {
        if (line[0] == 't') {
            ++row;
            entry = 0;
        } else if (line[0] == 'c') {
            float r = 0.0f, g = 0.0f, b = 0.0f;
            if (row < 0 || row >= kSkyHourRows || entry >= kSkyColoursPerRow) continue;
            if (std::sscanf(line + 1, "%f %f %f", &r, &g, &b) != 3 || !finite3(r, g, b)) continue;
            table[row][entry++] = Vector3(storedComponent(r, row), storedComponent(g, row),
                                          storedComponent(b, row));
        } else if (line[0] == 'l') {
            float value = 0.0f;
            if (std::sscanf(line + 1, "%f", &value) != 1) continue;
            latitude = (value >= -90.0f && value <= 90.0f) ? value : kDefaultLatitude;
        }
    }
    std::fclose(file);
    return true;
}

float declinationOf(float degrees, float minutes, float seconds) {
    const float magnitude = std::fabs(degrees) + std::fabs(minutes * 0.016666668f) +
                            std::fabs(seconds * 0.00027777778f);
    return (degrees < 0.0f || minutes < 0.0f || seconds < 0.0f) ? -magnitude : magnitude;
}

bool readStarCatalogue(const char* path, StarRecord (&stars)[kMaxStars], int32_t& count) {
    std::FILE* file = openDataFile(path);
    if (file == nullptr) return false;
    int32_t read = 0;
    char line[kSkyLineSize];
    while (read < kMaxStars && readLine(file, line, sizeof line)) {
        if (line[0] < '0' || line[0] > '9') continue;
        float f[7];
        if (std::sscanf(line, "%f %f %f %f %f %f %f", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5],
                        &f[6]) != 7)
            continue;
        bool finite = true;
        for (float v : f) finite = finite && std::isfinite(v);
        if (!finite) continue;
        const float rightAscension = f[0] * 15.0f + f[1] * 0.25f + f[2] * 0.00416666f;  // degrees
        const float declination = declinationOf(f[3], f[4], f[5]);
        const float brightness = 1.0f - f[6] / 8.0f;
        if (!finite3(rightAscension, declination, brightness)) continue;
        StarRecord& star = stars[read++];
        star.position = rotateVectorAboutZ(
            rotateVectorAboutX(Vector3(0.0f, kSkyRadius, 0.0f), declination), rightAscension);
        star.red = star.green = star.blue = brightness;
        star.size = 1.5f;
    }
    std::fclose(file);
    count = read;
    return true;
}
