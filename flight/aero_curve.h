// One piecewise-linear curve y = f(x) of the flight model (lift, pitching
// moment, drag rise, thrust, fuel flow), read from a small text file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A curve file never declares more points than this; a larger count is
// refused.
constexpr int32_t kMaxCurvePoints = 1000;

struct CurvePoint {
    float x = 0.0f;
    float y = 0.0f;
};

class AeroCurve {
public:
    // Reads the file at path. True only when the file declares 2..1000
    // points and gives them all, finite and in increasing x; otherwise the
    // curve is left empty and not loaded.
    bool load(const char* path);
    // The curve at x, 0 outside its points or when not loaded.
    float evaluate(float x);
    bool isLoaded() const { return loaded; }

    float getLastInput() const { return lastInput; }
    float getXMax() const { return xMax; }
    float getXMin() const { return xMin; }
    float getYMax() const { return yMax; }
    float getYMin() const { return yMin; }
    // The whole "Nam" line, key included, cut to 254 characters.
    const std::string& getName() const { return name; }
    int32_t getPointCount() const { return pointCount; }
    const std::vector<CurvePoint>& getPoints() const { return points; }

private:
    void clear();

    float lastInput = 0.0f;
    // Declared ranges, for the viewer's scaling only.
    float xMax = 0.0f;
    float xMin = 0.0f;
    float yMax = 0.0f;
    float yMin = 0.0f;
    std::string name;
    bool loaded = false;
    int32_t pointCount = 0;
    std::vector<CurvePoint> points;
};
