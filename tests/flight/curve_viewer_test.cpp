#include "flight/curve_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "flight/aero_curve.h"
#include "flight/curve_set.h"
#include "render/render_context.h"
#include "support/feedback.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

// A tent from (0, -1) up to (5, 1) and down to (10, -1), framed by exactly
// its own ranges. Sample k lies at x = k / 10, so on the canvas it stands at
// 284 + 5k across and 100 + 200 (1 - y) down: k 0 at (284, 500), k 25 (y 0)
// at (409, 300), k 50 at (534, 100), k 80 (y -0.2) at (684, 340).
const char* const kTentFile =
    "Nam: tent\n"
    "xMax:  10\n"
    "xMin:  0\n"
    "yMax:  1\n"
    "yMin:  -1\n"
    "Pto:   3\n"
    "AP 0 -1\n"
    "AP 5 1\n"
    "AP 10 -1\n";

struct CanvasPoint {
    float x, y;
};

bool isColour(const feedback::Vertex& v, float r, float g, float b) {
    return std::fabs(v.colour[0] - r) < 0.01f && std::fabs(v.colour[1] - g) < 0.01f &&
           std::fabs(v.colour[2] - b) < 0.01f;
}

std::vector<feedback::Primitive> linesOf(const std::vector<feedback::Primitive>& sent, float r,
                                         float g, float b) {
    std::vector<feedback::Primitive> out;
    for (const feedback::Primitive& p : sent)
        if (p.token == GL_LINE_TOKEN && isColour(p.vertices[0], r, g, b)) out.push_back(p);
    return out;
}

// A printed glyph: its window box (y upwards) and the character its cell holds.
struct Glyph {
    float left, bottom, right, top;
    char character;
};

// Glyphs in drawing order; the two triangles of a quad share their box. The
// cell of a glyph of font 0, style 0, is its character minus 32, numbered
// row by row from the top of the 16 x 16 picture.
std::vector<Glyph> glyphsOf(const std::vector<feedback::Primitive>& sent) {
    std::vector<Glyph> out;
    for (const feedback::Primitive& p : sent) {
        if (p.token != GL_POLYGON_TOKEN) continue;
        Glyph g{1e9f, 1e9f, -1e9f, -1e9f, 0};
        float s = 1e9f, t = -1e9f;
        for (const feedback::Vertex& v : p.vertices) {
            g.left = std::min(g.left, v.x);
            g.bottom = std::min(g.bottom, v.y);
            g.right = std::max(g.right, v.x);
            g.top = std::max(g.top, v.y);
            s = std::min(s, v.tex[0]);
            t = std::max(t, v.tex[1]);
        }
        const int column = static_cast<int>(std::lround(s * 16.0f));
        const int row = static_cast<int>(std::lround((1.0f - t) * 16.0f));
        g.character = static_cast<char>(32 + row * 16 + column);
        if (!out.empty() && std::fabs(out.back().left - g.left) < 1e-3f &&
            std::fabs(out.back().bottom - g.bottom) < 1e-3f)
            continue;
        out.push_back(g);
    }
    return out;
}

// One printed string: glyphs following each other on one baseline.
struct Label {
    std::string text;
    float left, bottom;
};

std::vector<Label> labelsOf(const std::vector<Glyph>& glyphs) {
    std::vector<Label> out;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        // The pen moves on by less than a glyph's width.
        const bool follows = i > 0 && std::fabs(glyphs[i - 1].bottom - g.bottom) < 1e-3f &&
                             g.left > glyphs[i - 1].left && g.left < glyphs[i - 1].right;
        if (!follows) out.push_back({"", g.left, g.bottom});
        out.back().text += g.character;
    }
    return out;
}

const Label* findLabel(const std::vector<Label>& labels, const std::string& text) {
    for (const Label& l : labels)
        if (l.text == text) return &l;
    return nullptr;
}

// A window of the given size with the program's fonts, in a working folder
// where the test writes its own curves.
struct ViewerWindow {
    testsupport::TempWorkingDir dir;
    testsupport::GlTestContext gl;
    RenderContext rc;
    int width, height;

    ViewerWindow(int w, int h) : gl(w, h), width(w), height(h) {
        rc.setSize(w, h);
        glViewport(0, 0, w, h);
        rc.loadFontBitmaps();
        rc.buildFonts(0);
    }

    // Where a canvas point lands in the window, y upwards as feedback gives it.
    float windowX(float x) const { return x * width / 1024.0f; }
    float windowY(float y) const { return height - y * height / 768.0f; }
    // Where a label printed at a canvas point starts: whole pixels.
    float textX(float x) const { return std::trunc(x * width / 1024.0f); }
    float textY(float y) const { return height - std::trunc(y * height / 768.0f); }
};

TEST(CurveViewerPlot, DrawsTheStripMarkerAndLabelsWhereTheCanvasPutsThem) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1024, 768}, Size{640, 480}, Size{800, 300}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        ViewerWindow w(size.width, size.height);
        ASSERT_TRUE(w.gl.ok());
        w.dir.writeFile("tent.cuv", kTentFile);
        AeroCurve tent;
        ASSERT_TRUE(tent.load("tent.cuv"));
        // The flight's last lookup: x 8 gives y -0.2 on the falling side,
        // marked at (684, 340).
        EXPECT_FLOAT_EQ(tent.evaluate(8.0f), -0.2f);

        const auto sent = feedback::capture([&] { drawCurvePlot(w.rc, &tent); });
        EXPECT_EQ(tent.getLastInput(), 8.0f);

        const auto strip = linesOf(sent, 1.0f, 0.0f, 0.0f);
        ASSERT_EQ(strip.size(), 100u);
        struct Sample {
            int k;
            CanvasPoint at;
        };
        const Sample samples[] = {
            {0, {284, 500}}, {25, {409, 300}}, {50, {534, 100}}, {80, {684, 340}}, {100, {784, 500}}};
        for (const Sample& s : samples) {
            // Sample k starts segment k and ends segment k - 1.
            const feedback::Vertex& v =
                s.k < 100 ? strip[s.k].vertices[0] : strip[s.k - 1].vertices[1];
            EXPECT_NEAR(v.x, w.windowX(s.at.x), 0.01f) << "sample " << s.k;
            EXPECT_NEAR(v.y, w.windowY(s.at.y), 0.01f) << "sample " << s.k;
        }

        // The marker: a yellow cross centred on (684, 340).
        const auto marker = linesOf(sent, 1.0f, 1.0f, 0.0f);
        ASSERT_EQ(marker.size(), 2u);
        for (const feedback::Primitive& line : marker) {
            const float cx = (line.vertices[0].x + line.vertices[1].x) / 2.0f;
            const float cy = (line.vertices[0].y + line.vertices[1].y) / 2.0f;
            EXPECT_NEAR(cx, w.windowX(684), 0.01f);
            EXPECT_NEAR(cy, w.windowY(340), 0.01f);
            const float length = std::hypot(line.vertices[0].x - line.vertices[1].x,
                                            line.vertices[0].y - line.vertices[1].y);
            EXPECT_GT(length, 4.0f * w.height / 768.0f);
            EXPECT_LT(length, 30.0f * w.width / 1024.0f);
        }

        // Labels: the range ends, the marked x and y beside the marker, the name.
        const auto labels = labelsOf(glyphsOf(sent));
        struct Expected {
            const char* text;
            CanvasPoint at;
        };
        const Expected expected[] = {
            {"1.00", {184, 108}},     {"-1.00", {184, 508}},       {"0.00", {284, 532}},
            {"10.00", {724, 532}},    {"Curv Name: Nam: tent", {284, 76}},
            {"x=8.0", {694, 330}},    {"y=-0.20", {694, 350}},
        };
        EXPECT_EQ(labels.size(), std::size(expected));
        for (const Expected& e : expected) {
            const Label* label = findLabel(labels, e.text);
            ASSERT_NE(label, nullptr) << e.text;
            EXPECT_NEAR(label->left, w.textX(e.at.x), 0.01f) << e.text;
            EXPECT_NEAR(label->bottom, w.textY(e.at.y), 0.01f) << e.text;
        }
    }
}

TEST(CurveViewerPlot, LeavesLightingOffAndGivesEveryStateBack) {
    ViewerWindow w(640, 480);
    ASSERT_TRUE(w.gl.ok());
    w.dir.writeFile("tent.cuv", kTentFile);
    AeroCurve tent;
    ASSERT_TRUE(tent.load("tent.cuv"));

    // A scene's state: lit, textured, fogged, blended, with its own colour,
    // line width and projection.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1.5, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(3, 4, -5);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_FOG);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
    glLineWidth(3.0f);
    GLfloat projection[16], modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);

    const auto sent = feedback::capture([&] { drawCurvePlot(w.rc, &tent); });
    // Lit, the strip would take its colour from the light, not red.
    EXPECT_EQ(linesOf(sent, 1.0f, 0.0f, 0.0f).size(), 100u);

    for (GLenum cap : {GL_LIGHTING, GL_TEXTURE_2D, GL_FOG, GL_DEPTH_TEST, GL_BLEND})
        EXPECT_TRUE(glIsEnabled(cap)) << cap;
    GLfloat colour[4], width = 0, after[16];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.2f);
    EXPECT_FLOAT_EQ(colour[1], 0.3f);
    EXPECT_FLOAT_EQ(colour[2], 0.4f);
    EXPECT_FLOAT_EQ(colour[3], 0.5f);
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 3.0f);
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], projection[i]) << i;
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], modelview[i]) << i;
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(CurveViewerPlot, DrawsNothingForNoCurveAndNothingNonFiniteForAZeroRange) {
    ViewerWindow w(640, 480);
    ASSERT_TRUE(w.gl.ok());
    AeroCurve unloaded;
    EXPECT_TRUE(feedback::capture([&] { drawCurvePlot(w.rc, nullptr); }).empty());
    EXPECT_TRUE(feedback::capture([&] { drawCurvePlot(w.rc, &unloaded); }).empty());
    // The default ranges are all 0: the plot collapses onto the middle line
    // y 300 and the marker onto the box's middle (534, 300).
    w.dir.writeFile("flat.cuv", "Nam: flat\nPto:   2\nAP 0 0\nAP 1 0.5\n");
    AeroCurve flat;
    ASSERT_TRUE(flat.load("flat.cuv"));
    const auto sent = feedback::capture([&] { drawCurvePlot(w.rc, &flat); });
    const auto strip = linesOf(sent, 1.0f, 0.0f, 0.0f);
    ASSERT_EQ(strip.size(), 100u);
    for (const feedback::Primitive& line : strip)
        for (const feedback::Vertex& v : line.vertices) {
            EXPECT_NEAR(v.y, w.windowY(300), 0.01f);
            EXPECT_GE(v.x, w.windowX(284) - 0.01f);
            EXPECT_LE(v.x, w.windowX(784) + 0.01f);
        }
    const auto marker = linesOf(sent, 1.0f, 1.0f, 0.0f);
    ASSERT_EQ(marker.size(), 2u);
    EXPECT_NEAR((marker[0].vertices[0].x + marker[0].vertices[1].x) / 2, w.windowX(534), 0.01f);
    EXPECT_NEAR((marker[0].vertices[0].y + marker[0].vertices[1].y) / 2, w.windowY(300), 0.01f);
}

TEST(CurveViewerPlot, MarksAnInputOutsideThePlotAtItsEdge) {
    ViewerWindow w(1024, 768);
    ASSERT_TRUE(w.gl.ok());
    w.dir.writeFile("tent.cuv", kTentFile);
    AeroCurve tent;
    ASSERT_TRUE(tent.load("tent.cuv"));
    struct Case {
        float input;
        CanvasPoint marker;
        const char* xLabel;
    };
    // Outside its points the tent is 0: y 0 stands at 300.
    const Case cases[] = {
        {-1e30f, {284, 300}, nullptr},
        {25.0f, {784, 300}, "x=25.0"},
        {NAN, {784, 300}, "x=nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        tent.evaluate(c.input);
        const auto sent = feedback::capture([&] { drawCurvePlot(w.rc, &tent); });
        const auto marker = linesOf(sent, 1.0f, 1.0f, 0.0f);
        ASSERT_EQ(marker.size(), 2u);
        EXPECT_NEAR((marker[0].vertices[0].x + marker[0].vertices[1].x) / 2,
                    w.windowX(c.marker.x), 0.01f);
        EXPECT_NEAR((marker[0].vertices[0].y + marker[0].vertices[1].y) / 2,
                    w.windowY(c.marker.y), 0.01f);
        if (c.xLabel != nullptr) {
            EXPECT_NE(findLabel(labelsOf(glyphsOf(sent)), c.xLabel), nullptr);
        }
    }
}

TEST(CurveViewer, ShowsTheNineCurvesOfTheFlightByIndex) {
    ViewerWindow w(800, 600);
    ASSERT_TRUE(w.gl.ok());
    loadCurves();
    struct Case {
        int index;
        const char* name;  // null: nothing drawn
    };
    const Case cases[] = {
        {-1, nullptr},
        {0, "Curv Name: Name: merl wing-body lift coefficient"},
        {1, "Curv Name: Name: merl tail lift coefficient"},
        {2, "Curv Name: Name: merl pitching-moment coefficient"},
        {3, "Curv Name: Name: Thrust fraction against rpm"},
        {4, "Curv Name: Name: Thrust ratio against altitude"},
        {5, "Curv Name: Name: Fuel flow ratio against altitude"},
        {6, "Curv Name: Name: Vardex pitching-moment coefficient"},
        {7, "Curv Name: Name: Vardex wing-body lift coefficient"},
        {8, "Curv Name: Name: Vardex specific excess power, sea level"},
        {9, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const auto sent = feedback::capture([&] { drawCurveViewer(w.rc, c.index); });
        if (c.name == nullptr) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        EXPECT_EQ(linesOf(sent, 1.0f, 0.0f, 0.0f).size(), 100u);
        EXPECT_NE(findLabel(labelsOf(glyphsOf(sent)), c.name), nullptr);
        glClearColor(0.1f, 0.15f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        drawCurveViewer(w.rc, c.index);
        w.gl.saveScreenshot(("curve_viewer_view_" + std::to_string(c.index)).c_str());
    }
    unloadCurves();
    for (int i = 0; i < kCurveViewCount; ++i)
        EXPECT_TRUE(feedback::capture([&] { drawCurveViewer(w.rc, i); }).empty()) << i;
}

// Counts the pixels of a colour inside a window box (y from the top).
int countPixels(const testsupport::Picture& p, int x0, int y0, int x1, int y1,
                bool (*match)(const unsigned char*)) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x)
            if (match(p.at(x, y))) ++n;
    return n;
}

bool isRed(const unsigned char* c) { return c[0] > 200 && c[1] < 60 && c[2] < 60; }
bool isYellow(const unsigned char* c) { return c[0] > 200 && c[1] > 200 && c[2] < 60; }

TEST(CurveViewer, PaintsTheFighterLiftCurveOnScreen) {
    ViewerWindow w(1024, 768);
    ASSERT_TRUE(w.gl.ok());
    loadCurves();
    AeroCurve* lift = aeroCurves[VardexLiftCurve];
    ASSERT_TRUE(lift != nullptr && lift->isLoaded());
    // Cruise: wing angle 5.3 gives CL 0.318.
    lift->evaluate(5.3f);
    glClearColor(0.1f, 0.15f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCurveViewer(w.rc, 7);
    glFinish();
    const testsupport::Picture picture = testsupport::readPicture(1024, 768, false);
    testsupport::saveScreenshot(picture, "curve_viewer_fighter_lift");
    unloadCurves();

    // The strip runs the width of the box: red in each fifth of it, none
    // outside the box, and about a line's worth of pixels in all.
    for (int fifth = 0; fifth < 5; ++fifth)
        EXPECT_GT(countPixels(picture, 284 + fifth * 100, 90, 384 + fifth * 100, 510, isRed), 20)
            << fifth;
    EXPECT_EQ(countPixels(picture, 0, 0, 280, 768, isRed), 0);
    EXPECT_EQ(countPixels(picture, 789, 0, 1024, 768, isRed), 0);
    const int red = countPixels(picture, 0, 0, 1024, 768, isRed);
    EXPECT_GT(red, 500);
    EXPECT_LT(red, 3000);
    // The stall peak CLmax = yMax sits on the box's top edge near x = 35:
    // 284 + 500 x (35 + 180) / 365 = 578.5.
    EXPECT_GT(countPixels(picture, 570, 98, 588, 104, isRed), 0);
    // The marker at wing angle 5.3, CL 0.318: x 284 + 500 x 185.3 / 365 = 537.8,
    // y 100 + 400 x (1.75 - 0.318) / 3.0 = 290.9.
    EXPECT_GT(countPixels(picture, 530, 283, 546, 299, isYellow), 10);
    EXPECT_LT(countPixels(picture, 0, 0, 1024, 768, isYellow), 2000);
}

}  // namespace
