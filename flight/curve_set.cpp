// The thirteen curve files, loaded in order, and a check at load time that
// each curve's points span every input its users can ask: outside its
// points a curve gives 0, which would mean no thrust, no lift or free fuel.
#include "flight/curve_set.h"

#include <cstdio>
#include <string>
#include <vector>

#include "flight/aero_curve.h"

namespace {

// Lift curves are looked up at the angle of attack plus the type's incidence
// (degrees), the merl's tail curve at its angle minus 2.
constexpr float kMerlIncidence = -3.61f;
constexpr float kVardexIncidence = 4.309f;
constexpr float kMerlTailOffset = -2.0f;
// Altitudes in feet: a little below sea level up to the highest the aircraft climb.
constexpr float kLowestFeet = -1000.0f;
constexpr float kHighestFeet = 100000.0f;

struct CurveFileEntry {
    const char* path;
    // The inputs the curve's users ask for; the viewer-only curve has none.
    bool lookedUp;
    float lowest;
    float highest;
    // What the flight model does instead when the file does not load.
    const char* fallback;
};

constexpr CurveFileEntry kCurveFiles[kCurveFileCount] = {
    {"data/curv/merl_clmw.cuv", true, -180.0f + kMerlIncidence, 180.0f + kMerlIncidence,
     "the built-in lift curve"},
    {"data/curv/merl_CM.cuv", true, -180.0f, 180.0f, "no pitching moment but the bias"},
    {"data/curv/merl_rpm_t.cuv", true, 0.0f, 100.0f, "thrust in proportion to rpm above idle"},
    {"data/curv/altvstratio.cuv", true, kLowestFeet, kHighestFeet,
     "thrust in proportion to air density"},
    {"Data/curv/merl_clEle.cuv", true, -180.0f + kMerlTailOffset, 180.0f + kMerlTailOffset,
     "the built-in tail lift"},
    {"Data/curv/altvsff.cuv", true, kLowestFeet, kHighestFeet, "no fuel-flow change with altitude"},
    {"Data/curv/CDvsMach.cuv", true, 0.0f, 5.0f, "the full high-Mach drag at every speed"},
    {"data/curv/sp.cuv", false, 0.0f, 0.0f, "an empty plot in the viewer"},
    {"Data/curv/vdxcm2.cuv", true, -180.0f, 180.0f, "no pitching moment but the bias"},
    {"data/curv/vdxcl.cuv", true, -180.0f + kVardexIncidence, 180.0f + kVardexIncidence,
     "the built-in lift curve"},
    {"data/curv/vdxenv.cuv", true, kLowestFeet, kHighestFeet, "the maximum thrust at every height"},
    // Looked up as an odd function, so only its positive half is read.
    {"data/curv/vdxelevcl.cuv", true, 0.0f, 180.0f, "the built-in tail lift"},
    // Read at the magnitude of the wing angle, where the lift curve is read.
    {"data/curv/vdxwingcdi.cuv", true, 0.0f, 180.0f + kVardexIncidence,
     "induced drag from the sine of the angle"},
};

// Says which of the asked-for inputs fall outside the curve's points.
void reportCoverage(const CurveFileEntry& entry, const AeroCurve& curve) {
    const std::vector<CurvePoint>& points = curve.getPoints();
    const float first = points.front().x;
    const float last = points.back().x;
    std::string gaps;
    char text[96];
    if (first > entry.lowest) {
        std::snprintf(text, sizeof text, "%.2f..%.2f", entry.lowest,
                      first < entry.highest ? first : entry.highest);
        gaps = text;
    }
    if (last < entry.highest) {
        std::snprintf(text, sizeof text, "%.2f..%.2f", last > entry.lowest ? last : entry.lowest,
                      entry.highest);
        gaps += gaps.empty() ? text : std::string(" and ") + text;
    }
    if (!gaps.empty())
        std::fprintf(stderr, "Curve %s has no points for inputs %s: it gives 0 there\n",
                     entry.path, gaps.c_str());
}

}  // namespace

const char* const kCurveFilePaths[kCurveFileCount] = {
    kCurveFiles[0].path,  kCurveFiles[1].path,  kCurveFiles[2].path, kCurveFiles[3].path,
    kCurveFiles[4].path,  kCurveFiles[5].path,  kCurveFiles[6].path, kCurveFiles[7].path,
    kCurveFiles[8].path,  kCurveFiles[9].path,  kCurveFiles[10].path, kCurveFiles[11].path,
    kCurveFiles[12].path,
};

AeroCurve* aeroCurves[kCurveFileCount] = {};

void loadCurves() {
    unloadCurves();
    for (int i = 0; i < kCurveFileCount; ++i) {
        const CurveFileEntry& entry = kCurveFiles[i];
        aeroCurves[i] = new AeroCurve();
        if (!aeroCurves[i]->load(entry.path))
            std::fprintf(stderr, "Curve %s is missing or unreadable; fallback in force: %s\n", entry.path,
                         entry.fallback);
        else if (entry.lookedUp)
            reportCoverage(entry, *aeroCurves[i]);
    }
}

void unloadCurves() {
    for (AeroCurve*& curve : aeroCurves) {
        delete curve;
        curve = nullptr;
    }
}
