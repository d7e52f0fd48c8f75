// Reading and looking up a curve file. Each line is classified by its first
// characters; the five header values start at the eighth character and a
// point's "x y" at the fourth.
#include "flight/aero_curve.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "media/data_file.h"
#include "media/line_reader.h"

namespace {

// 254 characters and the terminating zero; the rest of a longer line is
// skipped.
constexpr std::size_t kCurveLineSize = 255;
constexpr std::size_t kHeaderValueAt = 7;
constexpr std::size_t kPointValueAt = 3;

bool startsWith(const char* line, const char* key) {
    return std::strncmp(line, key, std::strlen(key)) == 0;
}

// A line too short to hold its value, or whose value is not a finite
// number, is unreadable.
bool readFloat(const char* text, char** end, float& out) {
    float value = std::strtof(text, end);
    if (*end == text || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool readHeaderFloat(const char* line, float& out) {
    if (std::strlen(line) <= kHeaderValueAt) return false;
    char* end = nullptr;
    return readFloat(line + kHeaderValueAt, &end, out);
}

bool readCount(const char* line, int32_t& out) {
    if (std::strlen(line) <= kHeaderValueAt) return false;
    const char* text = line + kHeaderValueAt;
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || n < 0 || n > kMaxCurvePoints) return false;
    out = static_cast<int32_t>(n);
    return true;
}

bool readPoint(const char* line, CurvePoint& out) {
    if (std::strlen(line) <= kPointValueAt) return false;
    char* end = nullptr;
    float x = 0.0f;
    if (!readFloat(line + kPointValueAt, &end, x)) return false;
    const char* rest = end;
    float y = 0.0f;
    if (!readFloat(rest, &end, y)) return false;
    out.x = x;
    out.y = y;
    return true;
}

float segmentSlope(const CurvePoint& a, const CurvePoint& b) {
    return static_cast<float>((static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - a.x));
}

}  // namespace

void AeroCurve::clear() {
    *this = AeroCurve();
}

bool AeroCurve::load(const char* path) {
    clear();
    if (path == nullptr) return false;
    std::FILE* file = openDataFile(path);
    if (file == nullptr) return false;

    bool readable = true;
    bool counted = false;
    char line[kCurveLineSize];
    while (readable && readLine(file, line, sizeof line)) {
        if (startsWith(line, "Nam")) {
            name = line;
        } else if (startsWith(line, "Pto")) {
            // A second count would leave the points read so far ambiguous.
            readable = !counted && readCount(line, pointCount);
            counted = true;
            if (readable) points.reserve(static_cast<std::size_t>(pointCount));
        } else if (startsWith(line, "xMa")) {
            readable = readHeaderFloat(line, xMax);
        } else if (startsWith(line, "xMi")) {
            readable = readHeaderFloat(line, xMin);
        } else if (startsWith(line, "yMa")) {
            readable = readHeaderFloat(line, yMax);
        } else if (startsWith(line, "yMi")) {
            readable = readHeaderFloat(line, yMin);
        } else if (startsWith(line, "AP") &&
                   points.size() < static_cast<std::size_t>(pointCount)) {
            CurvePoint point;
            readable = readPoint(line, point) && (points.empty() || point.x > points.back().x);
            if (readable) points.push_back(point);
        }
    }
    std::fclose(file);

    // Two points make the smallest curve, and every segment's slope must be
    // a number the lookup can use.
    bool complete = readable && pointCount >= 2 &&
                    points.size() == static_cast<std::size_t>(pointCount);
    for (std::size_t i = 1; complete && i < points.size(); ++i)
        complete = std::isfinite(segmentSlope(points[i - 1], points[i]));
    if (!complete) {
        clear();
        return false;
    }
    loaded = true;
    return true;
}

float AeroCurve::evaluate(float x) {
    if (!loaded || pointCount < 1) return 0.0f;
    lastInput = x;
    if (x < points.front().x || x > points.back().x) return 0.0f;

    const std::size_t last = points.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        const CurvePoint& a = points[i];
        const CurvePoint& b = points[i + 1];
        if (x == a.x) return a.y;
        if (x == b.x) return b.y;
        bool inside = i + 1 == last ? (a.x <= x && x <= b.x) : (a.x <= x && x < b.x);
        if (!inside) continue;
        float slope = segmentSlope(a, b);
        if (slope == 0.0f) return a.y;
        // Worked in double so x - a.x cannot overflow; the guard only stops
        // a rounding past the largest float at the very ends of its range.
        double y = a.y + (static_cast<double>(x) - a.x) * slope;
        return static_cast<float>(std::fmax(-FLT_MAX, std::fmin(FLT_MAX, y)));
    }
    return 0.0f;
}
