// The sky's data: the texture list with the sun, the star dot and the moon's
// phases, the table of sky colours by the sun's height, and the star
// catalogue of the brightest stars.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datagen.h"
#include "kit/noise.h"
#include "kit/output.h"
#include "kit/raster.h"

namespace datagen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSunSize = 64;
constexpr int kStarSize = 16;
constexpr int kMoonSize = 64;
constexpr int kBlankSize = 8;
constexpr int kSkySlots = 29;
constexpr int kFirstMoonSlot = 4;
constexpr int kFullMoonSlot = 16;
constexpr int kLastWaningSlot = 26;
constexpr double kSynodicMonth = 29.53;  // days

// Light pictures are added to the sky: their colour fades to black with
// their alpha, so they blend the same either way.
Canvas sunPicture() {
    Canvas c(kSunSize, kSunSize);
    c.fill([](float x, float y) {
        const float half = kSunSize * 0.5f;
        const float r = std::hypot(x - half, y - half) / half;  // 1 at the picture's edge
        const float disc = 1.0f - smoothstep(0.18f, 0.24f, r);
        const float glow = std::exp(-r * r * 9.0f) * (1.0f - smoothstep(0.8f, 1.0f, r));
        const float k = clamp01(disc + 0.55f * glow);
        return Color{k, k * 0.97f, k * 0.88f, k};
    });
    return c;
}

Canvas starPicture() {
    Canvas c(kStarSize, kStarSize);
    c.fill([](float x, float y) {
        const float half = kStarSize * 0.5f;
        const float r = std::hypot(x - half, y - half) / half;
        // A full core: a star covers two or three pixels, and a peaked dot
        // would average out dim.
        const float k = 1.0f - smoothstep(0.3f, 0.95f, r);
        return Color{k, k, k, k};
    });
    return c;
}

Canvas blankPicture() { return Canvas(kBlankSize, kBlankSize, Color{0, 0, 0, 0}); }

// The moon at an age in days, north up as seen from northern latitudes:
// a waxing moon lit from the right, a waning one from the left. The unlit
// part lets most of the sky through.
Canvas moonPicture(double age) {
    const double phase = 2.0 * kPi * age / kSynodicMonth;  // 0 new, pi full
    const bool waxing = age < kSynodicMonth * 0.5;
    Canvas c(kMoonSize, kMoonSize);
    c.fill([phase, waxing](float px, float py) {
        const float half = kMoonSize * 0.5f;
        const float radius = half - 3.0f;
        const float x = (px - half) / radius;   // right positive
        const float y = (half - py) / radius;   // up positive
        const float r = std::hypot(x, y);
        const float inside = 1.0f - smoothstep(1.0f - 1.5f / radius, 1.0f, r);
        const Color lit{0.93f, 0.92f, 0.86f, 1.0f};
        if (inside <= 0.0f) return Color{lit.r, lit.g, lit.b, 0.0f};
        const float rim = std::sqrt(std::max(0.0f, 1.0f - y * y));
        // The terminator is an ellipse of half-width |cos phase| x rim.
        const float terminator = static_cast<float>(std::cos(phase)) * rim;
        const float across = waxing ? x : -x;
        const float edge = 2.0f / radius;
        const float light = smoothstep(terminator - edge, terminator + edge, across);
        // Darker seas, fixed to the face, not to the light.
        const float seas = 0.82f + 0.18f * fbm(x * 2.2f + 5.0f, y * 2.2f + 1.0f, 4, 0x5EA5u);
        const Color dark{0.10f, 0.11f, 0.15f, 0.22f};
        Color out = mix(dark, scaled(lit, seas), light);
        out.a = (dark.a + (1.0f - dark.a) * light) * inside;
        return out;
    });
    return c;
}

// The age in the middle of the ages that show a moon slot.
double ageOfMoonSlot(int slot) {
    if (slot == kFullMoonSlot) return kSynodicMonth * 0.5;
    if (slot < kFullMoonSlot) return 1.0 + 1.1538461 * (slot - 3 - 0.5);
    return 15.0 + 1.45 * (slot - kFullMoonSlot + 0.5);
}

bool writeSkyTextures(OutputTree& out) {
    std::string list = "# sky textures: 1 sun, 3 star, 4..26 moon phases (16 full)\n";
    if (!out.writeTga("etc/sky/blank.tga", blankPicture(), 4, false) ||
        !out.writeTga("etc/sky/sun.tga", sunPicture(), 4, false) ||
        !out.writeTga("etc/sky/star.tga", starPicture(), 4, false))
        return false;
    for (int slot = 0; slot < kSkySlots; ++slot) {
        std::string name = "etc/sky/blank.tga";
        if (slot == 1) name = "etc/sky/sun.tga";
        if (slot == 3) name = "etc/sky/star.tga";
        if (slot >= kFirstMoonSlot && slot <= kLastWaningSlot) {
            char file[64];
            std::snprintf(file, sizeof file, "etc/sky/moon%02d.tga", slot);
            name = file;
            if (!out.writeTga(name, moonPicture(ageOfMoonSlot(slot)), 4, false)) return false;
        }
        list += OutputTree::listLine(name);
    }
    return out.writeText("etc/sky.ini", list);
}

struct Rgb {
    float r, g, b;
};

struct ElevationStop {
    float elevation;  // degrees
    Rgb colour;       // 0..255
};

struct SunStop {
    float sun;  // degrees of sun elevation
    std::vector<ElevationStop> sky;
};

Rgb lerp(const Rgb& a, const Rgb& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb alongElevation(const std::vector<ElevationStop>& stops, float e) {
    if (e <= stops.front().elevation) return stops.front().colour;
    for (size_t i = 1; i < stops.size(); ++i)
        if (e <= stops[i].elevation) {
            const float t = (e - stops[i - 1].elevation) / (stops[i].elevation - stops[i - 1].elevation);
            return lerp(stops[i - 1].colour, stops[i].colour, t);
        }
    return stops.back().colour;
}

// The sky seen at elevation e with the sun at s degrees: black night, dark
// blue at the end of dusk, a red and orange horizon with the sun on it,
// pale horizon and deep blue zenith by day.
Rgb skyColour(float s, float e) {
    static const std::vector<SunStop> stops = {
        {-30, {{0, {4, 5, 12}}, {12, {3, 4, 10}}, {90, {2, 3, 8}}}},
        {-15, {{0, {18, 22, 48}}, {6, {13, 17, 40}}, {12, {9, 13, 34}}, {24, {6, 9, 27}},
               {45, {4, 7, 22}}, {90, {3, 5, 18}}}},
        {0, {{0, {250, 128, 58}}, {6, {228, 138, 92}}, {12, {168, 138, 140}}, {24, {100, 118, 168}},
             {45, {58, 92, 160}}, {90, {38, 72, 148}}}},
        {15, {{0, {236, 202, 172}}, {6, {200, 200, 205}}, {12, {160, 185, 215}}, {24, {110, 155, 215}},
              {45, {70, 125, 205}}, {90, {50, 105, 195}}}},
        {30, {{0, {212, 220, 230}}, {6, {180, 205, 230}}, {12, {140, 180, 225}}, {24, {100, 155, 220}},
              {45, {60, 120, 210}}, {90, {40, 95, 200}}}},
        {45, {{0, {202, 216, 235}}, {6, {165, 195, 230}}, {12, {125, 170, 225}}, {24, {85, 140, 215}},
              {45, {45, 105, 205}}, {90, {25, 75, 190}}}},
    };
    if (s <= stops.front().sun) return alongElevation(stops.front().sky, e);
    for (size_t i = 1; i < stops.size(); ++i)
        if (s <= stops[i].sun) {
            const float t = (s - stops[i - 1].sun) / (stops[i].sun - stops[i - 1].sun);
            return lerp(alongElevation(stops[i - 1].sky, e), alongElevation(stops[i].sky, e), t);
        }
    return alongElevation(stops.back().sky, e);
}

// Row r stands for the sun at (r - 6) x 15 degrees in the morning and
// (18 - r) x 15 in the evening, so rows mirror about noon (row 12). The
// program darkens the night rows by 26: they are written 26 brighter.
std::string skyColourTable() {
    std::string text = "# sky colours: one t row per equivalent hour 0..24, c = red green blue\n"
                       "# 0..255 at elevations 0, 6, .. 90 degrees\n";
    for (int row = 0; row <= 24; ++row) {
        const float sun = row <= 12 ? (row - 6) * 15.0f : (18 - row) * 15.0f;
        const bool night = row <= 5 || row >= 22;
        text += "t " + std::to_string(row) + "\n";
        for (int k = 0; k < 16; ++k) {
            Rgb c = skyColour(sun, k * 6.0f);
            const float lift = night ? 26.0f : 0.0f;
            char line[64];
            std::snprintf(line, sizeof line, "c %d %d %d\n", static_cast<int>(std::lround(c.r + lift)),
                          static_cast<int>(std::lround(c.g + lift)),
                          static_cast<int>(std::lround(c.b + lift)));
            text += line;
        }
    }
    return text + "l 37.5\n";
}

struct CatalogueStar {
    int hr;
    int raH, raM;
    double raS;
    bool south;
    int decD, decM, decS;
    double vmag;
};

std::vector<std::string> splitCsv(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) fields.push_back(field);
    return fields;
}

bool readBrightStars(std::vector<CatalogueStar>& stars) {
    std::ifstream in(DATAGEN_SKY_DIR "/bright_stars.csv");
    if (!in) {
        std::fprintf(stderr, "datagen: cannot read the bright-star list\n");
        return false;
    }
    std::string line;
    std::getline(in, line);  // column names
    while (std::getline(in, line)) {
        const std::vector<std::string> f = splitCsv(line);
        if (f.size() != 10) continue;
        CatalogueStar s;
        s.hr = std::stoi(f[0]);
        s.raH = std::stoi(f[2]);
        s.raM = std::stoi(f[3]);
        s.raS = std::stod(f[4]);
        s.south = f[5] == "-";
        s.decD = std::stoi(f[6]);
        s.decM = std::stoi(f[7]);
        s.decS = std::stoi(f[8]);
        s.vmag = std::stod(f[9]);
        stars.push_back(s);
    }
    return true;
}

// The program reads a declination as south when any of its fields is
// negative, and "-0" degrees alone is not: every field carries the sign.
std::string starCatalogue(std::vector<CatalogueStar> stars) {
    std::stable_sort(stars.begin(), stars.end(), [](const CatalogueStar& a, const CatalogueStar& b) {
        return a.vmag != b.vmag ? a.vmag < b.vmag : a.hr < b.hr;
    });
    if (stars.size() > 250) stars.resize(250);
    std::string text = "# right ascension h m s, declination d m s (each field signed), V magnitude\n";
    for (const CatalogueStar& s : stars) {
        const char* sign = s.south ? "-" : "";
        char line[96];
        std::snprintf(line, sizeof line, "%d %d %.1f %s%d %s%d %s%d %.2f\n", s.raH, s.raM, s.raS, sign,
                      s.decD, sign, s.decM, sign, s.decS, s.vmag);
        text += line;
    }
    return text;
}

}  // namespace

bool writeSky(OutputTree& out) {
    std::vector<CatalogueStar> stars;
    return writeSkyTextures(out) && out.writeText("etc/skycolor.ini", skyColourTable()) &&
           readBrightStars(stars) && out.writeText("etc/stardata.ini", starCatalogue(stars));
}

}  // namespace datagen
