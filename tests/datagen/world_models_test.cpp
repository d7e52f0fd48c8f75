// The carrier and the airport buildings, read back as the model loader reads
// them and looked at from outside: faces that reach real vertices, a flat
// deck at the documented height, and no surface that shows its inside (the
// program culls back faces, so an inward wall is a hole in the picture).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "generated_tree.h"

namespace {

namespace fs = std::filesystem;

// Serves both as a position and as a direction; the zero default lets normal() start accumulating
// from it.
struct P3 {
    double x = 0, y = 0, z = 0;
};

// Vector helpers shared by the face checks, the deck probe and the renderer.
P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dotOf(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 crossOf(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double lengthOf(P3 a) { return std::sqrt(dotOf(a, a)); }

// Corners index ModelFile::vertices after the file's 1-based indices are shifted down; alpha is
// taken from the colour line in force when the face was read, and 1 means opaque.
struct Face {
    std::vector<int> corners;  // 0-based
    double alpha = 1;
};

// Every parse or range problem is appended to problems, and the tests require it to be empty
// before trusting the vertices and faces.
struct ModelFile {
    std::vector<P3> vertices;
    std::vector<Face> faces;
    std::vector<std::string> problems;

    // No bounds check is done; this is only meaningful once readModel has reported no "face index
    // out of range".
    P3 at(const Face& f, size_t i) const { return vertices[static_cast<size_t>(f.corners[i])]; }
    // Counter-clockwise corners give a normal pointing out of the solid; its length is twice the area.
    P3 normal(const Face& f) const {
        P3 n;
        // Newell's method sums a term over each edge, so a slightly non-planar polygon still gets
        // an averaged normal; for the square (0,0,0), (1,0,0), (1,1,0), (0,1,0) only the edge
        // (1,1)->(0,1) contributes, 1 x 2, which gives (0, 0, 2), twice the area of 1.
        for (size_t i = 0; i < f.corners.size(); ++i) {
            const P3 a = at(f, i), b = at(f, (i + 1) % f.corners.size());
            n.x += (a.y - b.y) * (a.z + b.z);
            n.y += (a.z - b.z) * (a.x + b.x);
            n.z += (a.x - b.x) * (a.y + b.y);
        }
        return n;
    }
    void bounds(P3& lo, P3& hi) const {
        // Starting from plus and minus 1e30 lets the first vertex set both corners; with no
        // vertices, lo stays above hi.
        lo = {1e30, 1e30, 1e30};
        hi = {-1e30, -1e30, -1e30};
        for (const P3& v : vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
    }
};

// Reads whitespace-separated numbers from `from` onward and stops at the first token that is not a
// number, so "1 2 x 3" gives {1, 2}.
std::vector<double> numbersAfter(const std::string& line, size_t from) {
    std::istringstream in(line.substr(from));
    std::vector<double> out;
    double v;
    while (in >> v) out.push_back(v);
    return out;
}

// The loader's line kinds: two-letter keywords read from the fourth
// character, one-letter ones from the third.
ModelFile readModel(const fs::path& path) {
    ModelFile m;
    std::ifstream in(path);
    // A missing file is noted, and the loop below then reads no lines.
    if (!in) m.problems.push_back("missing");
    double alpha = 1;  // of the colour in force
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = line.substr(0, 2);
        if (line.empty() || line[0] == '#') continue;
        if (key == "v ") {
            const std::vector<double> n = numbersAfter(line, 2);
            if (n.size() != 3) m.problems.push_back("vertex: " + line);
            // A malformed vertex is still stored, so every later vertex keeps the index that faces
            // refer to.
            m.vertices.push_back({n.size() > 0 ? n[0] : 0, n.size() > 1 ? n[1] : 0, n.size() > 2 ? n[2] : 0});
        } else if (key == "f ") {
            Face f;
            f.alpha = alpha;
            // "f 1 2 3" becomes corners 0, 1, 2.
            for (double v : numbersAfter(line, 2)) f.corners.push_back(static_cast<int>(v) - 1);
            m.faces.push_back(f);
        } else if (key == "C ") {
            const std::vector<double> n = numbersAfter(line, 2);
            const bool valid = n.size() == 4 && n[3] >= 0 && n[3] <= 1 &&
                               std::all_of(n.begin(), n.begin() + 3, [](double c) { return c >= 0 && c <= 255; });
            if (!valid) m.problems.push_back("colour: " + line);
            // Following faces take this alpha; an alpha of 0 or an invalid colour line counts as
            // opaque 1, so "C 255 0 0 0.5" makes the faces after it translucent.
            alpha = valid && n[3] != 0 ? n[3] : 1;
        } else if (key == "T2" || key == "T3" || key == "T4" || key == "T5" || key == "T6") {
            // A T2 line needs eight numbers, and T3 to T6 lines need nine.
            if (numbersAfter(line, 3).size() != (key == "T2" ? 8u : 9u)) m.problems.push_back("generation: " + line);
        } else if (key == "CG" || key == "EP" || key == "CO") {
            if (numbersAfter(line, 3).size() != 3) m.problems.push_back("point: " + line);
        } else if (key != "NT" && key != "KG" && key != "SC") {
            m.problems.push_back("unexpected line: " + line);
        }
    }
    for (const Face& f : m.faces) {
        // Faces are checked only after the whole file is read, so a face may refer to a vertex
        // that appears later in the file.
        if (f.corners.size() < 3 || f.corners.size() > 84) m.problems.push_back("face corner count");
        for (int c : f.corners)
            if (c < 0 || c >= static_cast<int>(m.vertices.size())) m.problems.push_back("face index out of range");
    }
    return m;
}

// The root is looked up once per suite, and every test then stops at SetUp if no generated tree
// was found.
class WorldModels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { root_ = generatedTreeRoot(); }
    void SetUp() override { ASSERT_FALSE(root_.empty()) << "no generated data tree"; }
    static ModelFile model(const std::string& relative) { return readModel(fs::path(root_) / relative); }

    static std::string root_;
};

std::string WorldModels::root_;

// Both the face-area test and the inside-view test run over these five models.
const char* const kModels[] = {"ships/carr.obj", "airport/tower.obj", "airport/hanger.obj", "airport/radarbase.obj",
                               "airport/radardome.obj"};

TEST_F(WorldModels, EveryFileReadsCleanlyAndEveryFaceHasArea) {
    for (const char* name : kModels) {
        SCOPED_TRACE(name);
        const ModelFile m = model(name);
        // gtest streams the message only when the assertion fails, so front() is never called on
        // an empty list.
        ASSERT_TRUE(m.problems.empty()) << m.problems.front();
        ASSERT_FALSE(m.faces.empty());
        for (const Face& f : m.faces) {
            // The loader lights a face with the normal of its first three corners.
            const P3 first = crossOf(m.at(f, 1) - m.at(f, 0), m.at(f, 2) - m.at(f, 0));
            const P3 whole = m.normal(f);
            // Collinear or repeated first corners would give a zero lighting normal.
            ASSERT_GT(lengthOf(first), 1e-6);
            EXPECT_GT(dotOf(first, whole), 0.9 * lengthOf(first) * lengthOf(whole)) << "first corners disagree";
        }
    }
}

// The highest face straight above or below (x, y): its height and whether it faces up.
bool topSurface(const ModelFile& m, double x, double y, double& z, bool& facesUp) {
    bool found = false;
    for (const Face& f : m.faces) {
        // Each face is split into a fan of triangles from corner 0, and every triangle is tested
        // in the x-y plane.
        for (size_t i = 1; i + 1 < f.corners.size(); ++i) {
            const P3 a = m.at(f, 0), b = m.at(f, i), c = m.at(f, i + 1);
            const double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
            // A triangle seen edge-on from above, such as a vertical wall, has a zero determinant
            // and cannot hold the point.
            if (std::fabs(det) < 1e-12) continue;
            // Cramer's rule gives the weights of b and c; with a=(0,0), b=(1,0), c=(0,1) and the
            // point (0.25, 0.5), det is 1, u is 0.25 and v is 0.5, and u+v=0.75 puts the point
            // inside.
            const double u = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / det;
            const double v = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / det;
            if (u < 0 || v < 0 || u + v > 1) continue;
            const double h = a.z + u * (b.z - a.z) + v * (c.z - a.z);
            if (!found || h > z) {
                z = h;
                // The up/down decision uses the normal of the whole face that owns the highest
                // triangle.
                facesUp = m.normal(f).z > 0;
                found = true;
            }
        }
    }
    return found;
}

TEST_F(WorldModels, CarrierIs332MetresWithAFlatDeck19MetresAboveTheWaterline) {
    const ModelFile m = model("ships/carr.obj");
    P3 lo, hi;
    m.bounds(lo, hi);
    EXPECT_NEAR(hi.y - lo.y, 332.0, 0.5) << "bow towards +y";
    EXPECT_NEAR(hi.y + lo.y, 0.0, 0.5) << "origin amidships";
    EXPECT_LT(lo.z, -5.0) << "the hull reaches into the water";
    EXPECT_GT(hi.x - lo.x, 60.0);
    EXPECT_LT(hi.x - lo.x, 90.0);
    // The middle of the deck, stern to bow, is open deck facing up at 19 m.
    for (double y = -162; y <= 162; y += 3)
        for (double x = -10; x <= 6; x += 2) {
            double z = 0;
            bool up = false;
            ASSERT_TRUE(topSurface(m, x, y, z, up)) << "no deck at " << x << ", " << y;
            EXPECT_NEAR(z, 19.0, 1e-3) << x << ", " << y;
            EXPECT_TRUE(up) << x << ", " << y;
        }
    // And every face lying at deck height faces up.
    double area = 0;
    for (const Face& f : m.faces) {
        bool onDeck = true;
        // A face counts as deck only if every one of its corners is within 1 mm of 19 m.
        for (size_t i = 0; i < f.corners.size(); ++i) onDeck = onDeck && std::fabs(m.at(f, i).z - 19.0) < 1e-3;
        if (!onDeck) continue;
        EXPECT_GT(m.normal(f).z, 0.0);
        // Half the Newell length is the face area, so the summed deck area must exceed 15000
        // square metres.
        area += lengthOf(m.normal(f)) * 0.5;
    }
    EXPECT_GT(area, 15000.0);
}

TEST_F(WorldModels, RadarDomeTurnsAboutItsOwnCentreOnTheRadarPlatform) {
    const ModelFile dome = model("airport/radardome.obj");
    const ModelFile base = model("airport/radarbase.obj");
    P3 lo, hi;
    dome.bounds(lo, hi);
    // The dome's footprint is centred on the x-y origin, which is the point it turns about.
    EXPECT_NEAR(lo.x + hi.x, 0.0, 0.05);
    EXPECT_NEAR(lo.y + hi.y, 0.0, 0.05);
    // Probes at 90% of half the dome's x width stay inside the rim's footprint.
    const double radius = (hi.x - lo.x) * 0.5 * 0.9;
    for (int i = 0; i < 8; ++i) {
        double z = 0;
        bool up = false;
        const double a = i * 3.14159265 / 4;
        ASSERT_TRUE(topSurface(base, radius * std::cos(a), radius * std::sin(a), z, up));
        EXPECT_TRUE(up);
        // At all eight probes 45 degrees apart, the platform under the rim must sit at the dome's
        // lowest z.
        EXPECT_NEAR(z, lo.z, 0.01) << "the dome's rim rests on the platform";
    }
}

// Orthographic views from around and above: at every pixel the nearest
// opaque surface must face the viewer. Translucent faces are seen through.
int pixelsShowingInsides(const ModelFile& m, double azimuthDeg, double elevationDeg) {
    const double az = azimuthDeg * 3.14159265 / 180, el = elevationDeg * 3.14159265 / 180;
    // d points from the viewer toward the model, downward for a positive elevation; r is
    // horizontal and u = r x d completes the screen axes.
    const P3 d{-std::cos(el) * std::cos(az), -std::cos(el) * std::sin(az), -std::sin(el)};
    const P3 r{-std::sin(az), std::cos(az), 0};
    const P3 u = crossOf(r, d);
    constexpr int kSize = 240;
    P3 lo, hi;
    m.bounds(lo, hi);
    const double extent = lengthOf(hi - lo);
    const P3 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    // Every point lies within half the bounding diagonal of mid, so spreading the diagonal over
    // kSize pixels keeps the whole model on screen from any direction.
    const double pixel = extent / kSize;
    // Separate depth buffers hold the nearest front-facing and back-facing surface at each pixel;
    // 1e30 means empty.
    std::vector<double> front(kSize * kSize, 1e30), back(kSize * kSize, 1e30);
    for (const Face& f : m.faces) {
        if (f.alpha != 1) continue;
        // A face is front-facing when its outward normal opposes the view direction.
        const bool facing = dotOf(m.normal(f), d) < 0;
        std::vector<double>& layer = facing ? front : back;
        auto screen = [&](const P3& p, double& sx, double& sy, double& depth) {
            const P3 q = p - mid;
            sx = dotOf(q, r) / pixel + kSize / 2.0;
            sy = dotOf(q, u) / pixel + kSize / 2.0;
            // Depth is measured along d, so a smaller value is nearer the viewer.
            depth = dotOf(q, d);
        };
        double x0, y0, z0;
        screen(m.at(f, 0), x0, y0, z0);
        for (size_t i = 1; i + 1 < f.corners.size(); ++i) {
            double x1, y1, z1, x2, y2, z2;
            screen(m.at(f, i), x1, y1, z1);
            screen(m.at(f, i + 1), x2, y2, z2);
            const double det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
            if (std::fabs(det) < 1e-9) continue;
            // The triangle's pixel bounding box is clamped to the image.
            const int px0 = std::max(0, static_cast<int>(std::floor(std::min({x0, x1, x2}))));
            const int px1 = std::min(kSize - 1, static_cast<int>(std::ceil(std::max({x0, x1, x2}))));
            const int py0 = std::max(0, static_cast<int>(std::floor(std::min({y0, y1, y2}))));
            const int py1 = std::min(kSize - 1, static_cast<int>(std::ceil(std::max({y0, y1, y2}))));
            for (int py = py0; py <= py1; ++py)
                for (int px = px0; px <= px1; ++px) {
                    // Coverage and depth are sampled at the pixel centre.
                    const double sx = px + 0.5, sy = py + 0.5;
                    const double a = ((sx - x0) * (y2 - y0) - (x2 - x0) * (sy - y0)) / det;
                    const double b = ((x1 - x0) * (sy - y0) - (sx - x0) * (y1 - y0)) / det;
                    if (a < 0 || b < 0 || a + b > 1) continue;
                    const double depth = z0 + a * (z1 - z0) + b * (z2 - z0);
                    double& slot = layer[static_cast<size_t>(py) * kSize + px];
                    slot = std::min(slot, depth);
                }
        }
    }
    int shown = 0;
    // A pixel counts when the nearest back face is more than 0.02 nearer than the nearest front
    // face, and this includes pixels where no front face exists at all; the margin absorbs depth
    // ties where faces meet.
    for (size_t i = 0; i < front.size(); ++i) shown += back[i] < front[i] - 0.02 ? 1 : 0;
    return shown;
}

TEST_F(WorldModels, NoSurfaceShowsItsInsideFromAnyViewAboveTheGround) {
    for (const char* name : kModels) {
        const ModelFile m = model(name);
        // Four elevations times twelve azimuths give 48 views of each model.
        for (double elevation : {8.0, 30.0, 60.0, 88.0})
            for (double azimuth = 0; azimuth < 360; azimuth += 30)
                EXPECT_EQ(pixelsShowingInsides(m, azimuth, elevation), 0)
                    << name << " seen from azimuth " << azimuth << ", elevation " << elevation;
    }
}

}  // namespace
