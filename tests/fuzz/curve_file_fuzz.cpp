// Any bytes as a curve file: a loaded curve holds 2..1000 finite points in
// increasing x and gives a finite value at every point, between points and
// outside them; a curve that is not loaded gives 0.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "flight/aero_curve.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInputFile input(data, size, "curve_file_fuzz");
    if (input.pathOrNull() == nullptr) return 0;
    AeroCurve curve;
    const bool loaded = curve.load(input.pathOrNull());
    if (loaded != curve.isLoaded()) std::abort();
    const auto& points = curve.getPoints();
    if (!loaded) {
        if (!points.empty() || curve.evaluate(0.0f) != 0.0f) std::abort();
        return 0;
    }
    if (points.size() < 2 || points.size() > static_cast<size_t>(kMaxCurvePoints) ||
        points.size() != static_cast<size_t>(curve.getPointCount()))
        std::abort();
    for (size_t i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) std::abort();
        if (i > 0 && !(points[i - 1].x < points[i].x)) std::abort();
    }
    for (size_t i = 0; i < points.size(); ++i) {
        if (curve.evaluate(points[i].x) != points[i].y) std::abort();
        if (i + 1 < points.size() &&
            !std::isfinite(curve.evaluate(points[i].x + (points[i + 1].x - points[i].x) / 2)))
            std::abort();
    }
    const float outside[] = {std::nextafter(points.front().x, -INFINITY),
                             std::nextafter(points.back().x, INFINITY)};
    for (float x : outside)
        if (std::isfinite(x) && curve.evaluate(x) != 0.0f) std::abort();
    return 0;
}
