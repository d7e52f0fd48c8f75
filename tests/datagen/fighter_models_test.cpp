// Reads the generated carrier fighter, its seat and its pilot the way the
// program takes them: both model dialects line by line, the load scale and
// the quarter turn about x, the texture lists and their pictures, and the
// pivots and points the landing gear, the flight controls, the actuators,
// the camera and the seat placement read.
#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generated_tree.h"
#include "list_entries.h"
#include "media/image_files.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFighterScale = 1.13187;
constexpr double kPilotScale = 1.75;
constexpr double kPi = 3.14159265358979323846;

struct Vec {
    double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(Vec a) { return std::sqrt(dot(a, a)); }

// Right-handed turn about an axis through a point, as a part turns about its pivot.
Vec turned(Vec p, Vec pivot, Vec axis, double degrees) {
    const Vec k = axis * (1.0 / norm(axis));
    const Vec d = p - pivot;
    const double a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    return pivot + d * c + cross(k, d) * s + k * (dot(k, d) * (1 - c));
}

struct Face {
    std::vector<int> corners;  // 0-based
    int mode = -1;             // 10..14, -1 for none
    std::array<double, 13> q{};
};

// One model file as loaded: vertices, pivots and points scaled and turned
// into the world's axes (file y up becomes z, file -z becomes y).
struct Model {
    std::vector<Vec> file;  // vertices as written, for texture generation
    std::vector<Vec> vertices;
    std::vector<Face> faces;
    std::vector<Vec> pivots, points;
    bool hasOffset = false;
    Vec offset;
    std::vector<std::string> problems;

    Vec lowest() const {
        Vec low{0, 0, 1e9};
        for (const Vec& v : vertices)
            if (v.z < low.z) low = v;
        return low;
    }
    void bounds(Vec& lo, Vec& hi) const {
        lo = {1e9, 1e9, 1e9};
        hi = {-1e9, -1e9, -1e9};
        for (const Vec& v : vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
    }
};

Vec loaded(Vec f, double scale) { return Vec{f.x, -f.z, f.y} * scale; }

std::vector<double> numbersAfter(const std::string& line, size_t from) {
    std::vector<double> n;
    std::istringstream in(line.size() > from ? line.substr(from) : "");
    double d;
    while (in >> d) n.push_back(d);
    return n;
}

// Generation parameters in the order each line fills them.
const std::map<std::string, std::vector<int>> kGenerationSlots = {
    {"T2", {0, 1, 2, 3, 8, 9, 10, 11}},      {"T3", {4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"T4", {4, 5, 2, 3, 8, 9, 10, 11, 12}},  {"T5", {4, 5, 2, 3, 8, 9, 10, 11, 12}},
    {"T6", {4, 5, 2, 3, 8, 9, 10, 11, 12}}};
const std::map<std::string, int> kModes = {{"T2", 10}, {"T3", 11}, {"T4", 12}, {"T5", 13}, {"T6", 14}};

Model readModel(const fs::path& path, bool grouped, double scale) {
    Model m;
    std::ifstream in(path);
    if (!in) {
        m.problems.push_back("cannot open");
        return m;
    }
    std::string line;
    int mode = -1;
    std::array<double, 13> q{};
    bool inGroup = !grouped;
    int lineNo = 0;
    auto problem = [&](const std::string& what) { m.problems.push_back("line " + std::to_string(lineNo) + ": " + what); };
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.size() < 2 || line[0] == '#') continue;
        const std::string key2 = line.substr(0, 2);
        const std::string word = line.substr(0, line.find(' '));
        if (word == "v") {
            const auto n = numbersAfter(line, 2);
            if (n.size() != 3) problem("vertex needs 3 numbers");
            m.file.push_back({n.at(0), n.at(1), n.at(2)});
        } else if (word == "f") {
            if (!inGroup) problem("face before the first group");
            Face f;
            for (double d : numbersAfter(line, 2)) f.corners.push_back(static_cast<int>(d) - 1);
            if (f.corners.size() < 3 || f.corners.size() > 84) problem("face corner count");
            if (grouped && f.corners.size() != 3) problem("grouped face is not a triangle");
            f.mode = mode;
            f.q = q;
            m.faces.push_back(f);
        } else if (kGenerationSlots.count(word)) {
            const auto n = numbersAfter(line, 3);
            const auto& slots = kGenerationSlots.at(word);
            if (n.size() != slots.size()) problem(word + " with " + std::to_string(n.size()) + " numbers");
            for (size_t i = 0; i < slots.size() && i < n.size(); ++i) q[static_cast<size_t>(slots[i])] = n[i];
            mode = kModes.at(word);
        } else if (word == "NT") {
            mode = -1;
        } else if (word == "GR") {
            inGroup = true;
            mode = -1;
        } else if (word == "C") {
            if (numbersAfter(line, 2).size() != 4) problem("colour needs 4 numbers");
        } else if (word == "CG" || word == "EP" || word == "CO") {
            const auto n = numbersAfter(line, 3);
            if (n.size() != 3) problem(word + " needs 3 numbers");
            const Vec p{n.at(0), n.at(1), n.at(2)};
            if (word == "CG") m.pivots.push_back(loaded(p, scale));
            if (word == "EP") m.points.push_back(loaded(p, scale));
            if (word == "CO") m.hasOffset = true, m.offset = p;  // the loader leaves the offset as written
        } else if (grouped && (word == "AMB" || word == "DIF" || word == "SPE")) {
            if (numbersAfter(line, 4).size() != 3) problem(word + " needs 3 numbers");
        } else if (grouped && word == "BL") {
            if (numbersAfter(line, 3).size() != 2) problem("BL needs 2 numbers");
        } else if (key2 != "SH" && word != "KG" && word != "T") {
            problem("unexpected line: " + line);
        }
    }
    for (const Vec& v : m.file) m.vertices.push_back(loaded(v, scale));
    for (const Face& f : m.faces) {
        for (int c : f.corners)
            if (c < 0 || c >= static_cast<int>(m.file.size())) problem("face index out of range");
        if (f.corners.size() >= 3 && std::all_of(f.corners.begin(), f.corners.end(), [&](int c) {
                return c >= 0 && c < static_cast<int>(m.file.size());
            })) {
            // The drawn normal comes from the first three corners.
            const Vec a = m.file[f.corners[0]], b = m.file[f.corners[1]], c = m.file[f.corners[2]];
            if (norm(cross(b - a, c - a)) < 1e-10) problem("first three corners span no area");
        }
    }
    const size_t pivotLimit = grouped ? 45 : 40, pointLimit = grouped ? 45 : 10;
    if (m.pivots.size() > pivotLimit) problem("too many pivots");
    if (m.points.size() > pointLimit) problem("too many points");
    return m;
}

// (u, v) of a corner as the loaders generate it from the file's coordinates.
void generated(const Face& f, const Vec& p, double& u, double& v) {
    const auto& q = f.q;
    const double x = p.x, y = p.y, z = p.z;
    switch (f.mode) {
        case 10:
            u = q[8] + (q[9] - q[8]) * (1 - (q[0] - z) / (q[0] - q[1]));
            v = q[10] + (q[11] - q[10]) * (1 - (q[2] - y) / (q[2] - q[3]));
            break;
        case 11:
            if (q[12] == 1) {
                u = q[8] + (q[9] - q[8]) * (q[7] - z) / (q[7] - q[6]);
                v = q[10] + (q[11] - q[10]) * (q[4] - x) / (q[4] - q[5]);
            } else {
                u = q[8] + (q[9] - q[8]) * (q[4] - x) / (q[4] - q[5]);
                v = q[10] + (q[11] - q[10]) * (q[7] - z) / (q[7] - q[6]);
            }
            break;
        case 14:
            u = q[8] + (q[9] - q[8]) * (1 - (q[4] - x) / (q[4] - q[5]));
            v = q[10] + (q[11] - q[10]) * (1 - (q[2] - y) / (q[2] - q[3]));
            break;
        default:
            u = v = -1;
    }
}


struct PartCase {
    const char* file;  // under the data folder
    bool grouped;
    double scale;
    const char* list;  // texture list the program gives it a picture from, or nullptr
    int slot;
    size_t pivots, points;
};

// Every model the program loads for the carrier fighter, with the pivots
// and points its code reads (see tools/datagen/README.md).
const std::vector<PartCase>& parts() {
    static const std::vector<PartCase> table = {
        {"vdx/fuselage.obj", true, kFighterScale, "fighterTex.ini", 3, 3, 1},
        {"vdx/mainwing.obj", true, kFighterScale, "fighterTex.ini", 2, 1, 0},
        {"vdx/Rcanopy.obj", true, kFighterScale, "fighterTex.ini", 3, 2, 0},
        {"vdx/vr_complex.obj", true, kFighterScale, "fighterTex.ini", 4, 1, 0},
        {"vdx/fcanopy.obj", true, kFighterScale, "fighterTex.ini", 3, 1, 0},
        {"vdx/hook.obj", false, kFighterScale, nullptr, 0, 1, 1},
        {"vdx/fgearup.obj", false, kFighterScale, nullptr, 0, 2, 0},
        {"vdx/fgeardn.obj", false, kFighterScale, nullptr, 0, 4, 0},
        {"vdx/lgearup.obj", false, kFighterScale, nullptr, 0, 2, 0},
        {"vdx/lgeardn.obj", false, kFighterScale, nullptr, 0, 3, 0},
        {"vdx/rgearup.obj", false, kFighterScale, nullptr, 0, 2, 0},
        {"vdx/rgeardn.obj", false, kFighterScale, nullptr, 0, 3, 0},
        {"vdx/vr left side.obj", false, kFighterScale, "fighterTex.ini", 2, 1, 0},
        {"vdx/vr right side.obj", false, kFighterScale, "fighterTex.ini", 2, 1, 0},
        {"vdx/Relev.obj", false, kFighterScale, "fighterTex.ini", 2, 2, 0},
        {"vdx/Lelev.obj", false, kFighterScale, "fighterTex.ini", 2, 2, 0},
        {"vdx/LRflap.obj", false, kFighterScale, "fighterTex.ini", 2, 2, 0},
        {"vdx/RRflap.obj", false, kFighterScale, "fighterTex.ini", 2, 2, 0},
        {"vdx/LFFlap.obj", false, kFighterScale, "fighterTex.ini", 2, 2, 0},
        {"vdx/RFflap.obj", false, kFighterScale, "fighterTex.ini", 2, 2, 0},
        {"vdx/vr_cock_sim.obj", false, kFighterScale, "fighterTex.ini", 3, 1, 0},
        {"vdx/brake.obj", false, kFighterScale, "fighterTex.ini", 2, 1, 0},
        {"vdx/stick.obj", false, kFighterScale, nullptr, 0, 1, 0},
        {"vdx/stickBASE.obj", false, kFighterScale, nullptr, 0, 1, 0},
        {"vdx/Lail.obj", false, kFighterScale, "fighterTex.ini", 2, 2, 0},
        {"vdx/Rail.obj", false, kFighterScale, "fighterTex.ini", 2, 2, 0},
        {"vdx/Lrdr.obj", false, kFighterScale, "fighterTex.ini", 3, 2, 0},
        {"vdx/Rrdr.obj", false, kFighterScale, "fighterTex.ini", 3, 2, 0},
        {"vdx/Lnozzle.obj", false, kFighterScale, "fighterTex.ini", 3, 1, 1},
        {"vdx/Rnozzle.obj", false, kFighterScale, "fighterTex.ini", 3, 1, 1},
        {"es/mk14/main.obj", false, kFighterScale, "es/ejectionseat.ini", 1, 10, 0},
        {"pilot/head.obj", false, kPilotScale, "pilot/pilotTGA.ini", 0, 1, 1},
        {"pilot/body.obj", false, kPilotScale, "pilot/pilotTGA.ini", 0, 1, 0},
        {"pilot/rupperarm.obj", false, kPilotScale, "pilot/pilotTGA.ini", 0, 1, 0},
        {"pilot/RLOWARM.obj", false, kPilotScale, "pilot/pilotTGA.ini", 0, 1, 0},
        {"pilot/RUPPERLEG.obj", false, kPilotScale, "pilot/pilotTGA.ini", 0, 1, 0},
        {"pilot/RLOWLEG.obj", false, kPilotScale, "pilot/pilotTGA.ini", 0, 1, 0},
        {"pilot/LUPPERARM.obj", false, kPilotScale, "pilot/pilotTGA.ini", 0, 1, 0},
        {"pilot/LLOWARM.obj", false, kPilotScale, "pilot/pilotTGA.ini", 0, 1, 0},
        {"pilot/LUPPERLEG.obj", false, kPilotScale, "pilot/pilotTGA.ini", 0, 1, 0},
        {"pilot/LLOWLEG.obj", false, kPilotScale, "pilot/pilotTGA.ini", 0, 1, 0},
    };
    return table;
}

class FighterModels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { root_ = generatedTreeRoot(); }
    void SetUp() override { ASSERT_FALSE(root_.empty()) << "no generated data tree"; }

    static Model model(const std::string& file) {
        for (const PartCase& c : parts())
            if (file == c.file) return readModel(fs::path(root_) / c.file, c.grouped, c.scale);
        ADD_FAILURE() << "no such part " << file;
        return {};
    }
    static bool picture(const std::string& list, int slot, DecodedImage& image) {
        const auto entries = listEntries(fs::path(root_) / list);
        if (slot >= static_cast<int>(entries.size())) return false;
        std::ifstream in(fs::path(root_) / entries[static_cast<size_t>(slot)].substr(5), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return decodeTga(bytes.data(), bytes.size(), image);
    }

    static std::string root_;
};

std::string FighterModels::root_;

TEST_F(FighterModels, EveryModelParsesWithItsPivotsAndPoints) {
    for (const PartCase& c : parts()) {
        SCOPED_TRACE(c.file);
        const Model m = model(c.file);
        for (const std::string& p : m.problems) ADD_FAILURE() << p;
        EXPECT_GT(m.faces.size(), 8u);
        EXPECT_EQ(m.pivots.size(), c.pivots);
        EXPECT_EQ(m.points.size(), c.points);
    }
}

TEST_F(FighterModels, ListsLoadWithEverySlotTheProgramReads) {
    const std::map<std::string, size_t> lists = {{"fighterTex.ini", 5}, {"es/ejectionseat.ini", 2}, {"pilot/pilotTGA.ini", 1}};
    for (const auto& [list, slots] : lists) {
        SCOPED_TRACE(list);
        ASSERT_EQ(listEntries(fs::path(root_) / list).size(), slots);
        for (size_t i = 0; i < slots; ++i) {
            DecodedImage image;
            EXPECT_TRUE(picture(list, static_cast<int>(i), image)) << "slot " << i;
        }
    }
}

// A face textured where nothing was painted shows black, and coordinates
// outside 0..1 wrap onto another part's picture.
TEST_F(FighterModels, TexturedFacesLandOnPaintedPictureRegions) {
    for (const PartCase& c : parts()) {
        if (!c.list) continue;
        SCOPED_TRACE(c.file);
        const Model m = model(c.file);
        DecodedImage image;
        ASSERT_TRUE(picture(c.list, c.slot, image));
        const size_t bytes = image.bitsPerPixel / 8;
        int textured = 0, unpainted = 0, outside = 0;
        for (const Face& f : m.faces) {
            if (f.mode < 0) continue;
            ++textured;
            for (int corner : f.corners) {
                double u, v;
                generated(f, m.file[static_cast<size_t>(corner)], u, v);
                if (u < -0.002 || u > 1.002 || v < -0.002 || v > 1.002) ++outside;
                const size_t px = std::min<size_t>(image.width - 1, static_cast<size_t>(std::clamp(u, 0.0, 1.0) * image.width));
                const size_t py = std::min<size_t>(image.height - 1, static_cast<size_t>(std::clamp(v, 0.0, 1.0) * image.height));
                const uint8_t* p = &image.pixels[(py * image.width + px) * bytes];
                if (p[0] + p[1] + p[2] == 0) ++unpainted;
            }
        }
        EXPECT_GT(textured, 0);
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(unpainted, 0);
    }
}

TEST_F(FighterModels, AircraftHasItsTypeDimensions) {
    Vec lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
    for (const PartCase& c : parts()) {
        if (std::string(c.file).rfind("vdx/", 0) != 0) continue;
        Model m = model(c.file);
        if (std::string(c.file) == "vdx/fgeardn.obj") {
            const Vec join = model("vdx/fgearup.obj").pivots.at(1);
            for (Vec& v : m.vertices) v = v + join;
        }
        Vec a, b;
        m.bounds(a, b);
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
    }
    EXPECT_NEAR(hi.y - lo.y, 17.07, 0.1) << "length";
    EXPECT_NEAR(hi.x - lo.x, 11.43, 0.05) << "span";
    EXPECT_NEAR(hi.z - lo.z, 4.66, 0.15) << "height on its wheels";
    EXPECT_NEAR(hi.x + lo.x, 0.0, 0.01) << "symmetric";
}

// The flight controls turn each surface by a signed angle about the line
// from its first to its second hinge point; the far edge must go the way
// the pilot's input asks for.
TEST_F(FighterModels, HingeLinesTurnEverySurfaceTheRightWay) {
    struct Case {
        const char* file;
        double angle;
        int axis;       // 0 x, 2 z: which world coordinate of the far edge must change
        double sign;    // and which way
    };
    const Case cases[] = {
        {"vdx/LRflap.obj", 30, 2, -1}, {"vdx/RRflap.obj", 30, 2, -1},  // flaps lower together
        {"vdx/LFFlap.obj", 20, 2, -1}, {"vdx/RFflap.obj", 20, 2, -1},  // leading edges droop together
        {"vdx/Lail.obj", 20, 2, 1},    {"vdx/Rail.obj", 20, 2, -1},    // one signed angle rolls
        {"vdx/Lrdr.obj", -20, 0, 1},   {"vdx/Rrdr.obj", -20, 0, 1},    // right pedal, trailing edges right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Model m = model(c.file);
        ASSERT_EQ(m.pivots.size(), 2u);
        const Vec a = m.pivots[0], axis = m.pivots[1] - m.pivots[0];
        Vec lo, hi;
        m.bounds(lo, hi);
        for (const Vec& p : m.pivots) {
            EXPECT_TRUE(p.x >= lo.x - 0.02 && p.x <= hi.x + 0.02 && p.y >= lo.y - 0.02 && p.y <= hi.y + 0.02 &&
                        p.z >= lo.z - 0.02 && p.z <= hi.z + 0.02)
                << "hinge point off the part";
        }
        // The point farthest from the hinge line is the surface's free edge.
        Vec far;
        double best = -1;
        for (const Vec& v : m.vertices) {
            const double d = norm(cross(v - a, axis)) / norm(axis);
            if (d > best) best = d, far = v;
        }
        EXPECT_GT(best, 0.1);
        const Vec moved = turned(far, a, axis, c.angle);
        const double change = c.axis == 0 ? moved.x - far.x : moved.z - far.z;
        EXPECT_GT(change * c.sign, 0.05);
    }
}

TEST_F(FighterModels, ActuatedPartsSwingAboutTheirHinges) {
    const Vec pitchAxis{1, 0, 0};
    // Canopy: pivot 1 at its back, opened by +30 degrees, lifts its front.
    const Model canopy = model("vdx/Rcanopy.obj");
    Vec front{0, -1e9, 0};
    for (const Vec& v : canopy.vertices)
        if (v.y > front.y) front = v;
    EXPECT_LT(canopy.pivots.at(1).y, front.y - 2.0);
    EXPECT_GT(turned(front, canopy.pivots.at(1), pitchAxis, 30).z - front.z, 1.0);

    // Hook: lowered 65 degrees about pivot 0, its claw reaches the wheels' ground line.
    const Model hook = model("vdx/hook.obj");
    const double ground = model("vdx/rgeardn.obj").lowest().z;
    const Vec claw = turned(hook.points.at(0), hook.pivots.at(0), pitchAxis, 65);
    EXPECT_NEAR(claw.z, ground, 0.15);

    // Air brake: turned by -60 degrees about pivot 0 at its front edge, its back rises.
    const Model brake = model("vdx/brake.obj");
    Vec back{0, 1e9, 0};
    for (const Vec& v : brake.vertices)
        if (v.y < back.y) back = v;
    EXPECT_GT(turned(back, brake.pivots.at(0), pitchAxis, -60).z - back.z, 1.0);

    // Stabilators turn about pivot 0 on the root of the spindle.
    for (const char* file : {"vdx/Relev.obj", "vdx/Lelev.obj"}) {
        const Model stab = model(file);
        Vec lo, hi;
        stab.bounds(lo, hi);
        const Vec p = stab.pivots.at(0);
        EXPECT_TRUE(p.y > lo.y && p.y < hi.y) << file;
        EXPECT_LT(std::min(std::fabs(p.x - lo.x), std::fabs(p.x - hi.x)), 0.1) << file << " pivot not at the root";
    }
}

TEST_F(FighterModels, LegsStandLevelOnTheirReferencePoints) {
    const Model noseUp = model("vdx/fgearup.obj"), noseDown = model("vdx/fgeardn.obj");
    const Vec join = noseUp.pivots.at(1);
    const double noseBottom = noseDown.lowest().z + join.z;
    for (const char* file : {"vdx/lgeardn.obj", "vdx/rgeardn.obj"}) {
        SCOPED_TRACE(file);
        const Model leg = model(file);
        ASSERT_EQ(leg.pivots.size(), 3u);
        const Vec pivot = leg.pivots[0], axle = leg.pivots[1], bottom = leg.pivots[2];
        // The swing is measured from a vertical leg: pivot above axle above wheel bottom.
        EXPECT_NEAR(pivot.x, axle.x, 0.001);
        EXPECT_NEAR(pivot.y, axle.y, 0.001);
        EXPECT_NEAR(bottom.y, axle.y, 0.001);
        EXPECT_GT(pivot.z, axle.z + 0.1);
        EXPECT_NEAR(leg.lowest().z, bottom.z, 0.01) << "wheel bottom point off the tyre";
        // Unloaded the nose wheels stand higher by what the main legs give
        // more than the nose leg under a 17 t aircraft: about 0.19 m against 0.07.
        EXPECT_NEAR(noseBottom - 0.12, bottom.z, 0.02) << "not level when loaded";
        // The landing gear takes the leg's arm along the aircraft from its offset.
        ASSERT_TRUE(leg.hasOffset);
        EXPECT_NEAR(norm(leg.offset), std::fabs(pivot.y), 0.01);
    }
    ASSERT_EQ(noseDown.pivots.size(), 4u);
    EXPECT_NEAR(norm(noseDown.pivots[0]), 0.0, 1e-6) << "the sliding strut hangs from the upper leg's pivot 1";
    EXPECT_NEAR(noseDown.lowest().z, noseDown.pivots[2].z, 0.01);
    EXPECT_GT(norm(noseDown.pivots[3] - noseDown.pivots[2]), 0.15) << "no strut travel";
    ASSERT_TRUE(noseDown.hasOffset);
    EXPECT_NEAR(norm(noseDown.offset), join.y, 0.01);
}

// The seat is turned back 20 degrees about its pivot 0 and placed at the
// fuselage's pivot 1; the body sits at the seat's pivot 9; the head turns
// about its joint by the flight input's rest pitch. The pilot's eyes must
// then be where the cockpit camera is.
TEST_F(FighterModels, SeatedPilotLooksFromTheCockpitEye) {
    const Model fuselage = model("vdx/fuselage.obj");
    const Model seat = model("es/mk14/main.obj");
    const Model head = model("pilot/head.obj");
    EXPECT_NEAR(norm(fuselage.pivots.at(0)), 0.0, 1e-6) << "reference point off the origin";
    EXPECT_NEAR(norm(seat.pivots.at(0)), 0.0, 1e-6);
    const Vec x{1, 0, 0};
    const Vec seatAt = fuselage.pivots.at(1);
    const Vec bodyAt = seatAt + turned(seat.pivots.at(9), seat.pivots[0], x, 20);
    const Vec eye = bodyAt + turned(turned(head.points.at(0), head.pivots.at(0), x, -20), {0, 0, 0}, x, 20);
    const Vec cockpitEye = fuselage.pivots.at(2);
    EXPECT_LT(norm(eye - cockpitEye), 0.02);
    // The gun fires from the nose, ahead of the pilot.
    EXPECT_GT(fuselage.points.at(0).y, cockpitEye.y + 2.0);
}

}  // namespace
