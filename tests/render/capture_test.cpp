#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "render/render_context.h"
#include "shell/interface_setup.h"
#include "shell/main_loop.h"
#include "support/app_runner.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

uint32_t le(const std::string& bytes, size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

// A pattern that shows orientation: a dull blue screen, a red 10 x 10
// square in the lower-left corner and a green one in the upper-right.
void drawPattern(int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 10, 10);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(width - 10, height - 10, 10, 10);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// The BGR pixel at column x of file row `row` (rows bottom first).
Rgb filePixel(const std::string& file, size_t pixelsAt, size_t stride, int x, int row) {
    const size_t i = pixelsAt + stride * row + 3 * x;
    return {static_cast<uint8_t>(file[i + 2]), static_cast<uint8_t>(file[i + 1]),
            static_cast<uint8_t>(file[i])};
}

TEST(Capture, writesTheColourBufferBottomRowFirst) {
    struct Case {
        int width, height;
        bool asBmp;
    };
    // 250 is no multiple of 4: the rows must not be read or written skewed.
    const Case cases[] = {{800, 600, true}, {250, 60, true}, {250, 60, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.width) + (k.asBmp ? " bmp" : " tga"));
        testsupport::GlTestContext gl(k.width, k.height);
        ASSERT_TRUE(gl.ok());
        testsupport::TempWorkingDir dir;
        RenderContext rc;
        rc.setSize(k.width, k.height);
        drawPattern(k.width, k.height);
        rc.capture(k.asBmp);
        ASSERT_TRUE(rc.writeRequestedCapture());

        const std::string name = k.asBmp ? "capture_000000.bmp" : "capture_000000.tga";
        const std::string file = dir.readFile(name);
        size_t pixelsAt = 18;
        size_t stride = 3 * k.width;
        if (k.asBmp) {
            pixelsAt = 54;
            stride = (stride + 3) / 4 * 4;
            const size_t imageSize = stride * k.height;
            ASSERT_EQ(file.size(), 54 + imageSize);
            EXPECT_EQ(file.substr(0, 2), "BM");
            const std::vector<std::vector<uint32_t>> fields = {
                {2, 4, static_cast<uint32_t>(54 + imageSize)},
                {6, 4, 0},
                {10, 4, 54},
                {14, 4, 40},
                {18, 4, static_cast<uint32_t>(k.width)},
                {22, 4, static_cast<uint32_t>(k.height)},
                {26, 2, 1},
                {28, 2, 24},
                {30, 4, 0},
                {34, 4, static_cast<uint32_t>(imageSize)},
                {38, 4, 0},
                {42, 4, 0},
                {46, 4, 0},
                {50, 4, 0}};
            for (const auto& f : fields)
                EXPECT_EQ(le(file, f[0], static_cast<int>(f[1])), f[2]) << "offset " << f[0];
        } else {
            ASSERT_EQ(file.size(), 18 + stride * k.height);
            const std::string header = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            EXPECT_EQ(file.substr(0, 12), header);
            EXPECT_EQ(le(file, 12, 2), static_cast<uint32_t>(k.width));
            EXPECT_EQ(le(file, 14, 2), static_cast<uint32_t>(k.height));
            EXPECT_EQ(file[16], 24);
            EXPECT_EQ(file[17], 0);
        }
        const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{51, 102, 153};
        EXPECT_EQ(filePixel(file, pixelsAt, stride, 0, 0), red);
        EXPECT_EQ(filePixel(file, pixelsAt, stride, 9, 9), red);
        EXPECT_EQ(filePixel(file, pixelsAt, stride, 10, 9), blue);
        EXPECT_EQ(filePixel(file, pixelsAt, stride, k.width - 1, k.height - 1), green);
        EXPECT_EQ(filePixel(file, pixelsAt, stride, k.width - 10, k.height - 10), green);
        EXPECT_EQ(filePixel(file, pixelsAt, stride, k.width - 11, k.height - 10), blue);
        EXPECT_EQ(filePixel(file, pixelsAt, stride, k.width / 2, k.height / 2), blue);
    }
}

TEST(Capture, takesTheFirstFreeNumberOfItsKind) {
    testsupport::GlTestContext gl(64, 48);
    ASSERT_TRUE(gl.ok());
    testsupport::TempWorkingDir dir;
    RenderContext rc;
    rc.setSize(64, 48);
    dir.writeFile("capture_000000.bmp", "taken");
    dir.writeFile("capture_000001.bmp", "taken");
    dir.writeFile("capture_000003.bmp", "taken");
    drawPattern(64, 48);

    rc.capture(true);
    ASSERT_TRUE(rc.writeRequestedCapture());
    EXPECT_EQ(dir.readFile("capture_000002.bmp").size(), 54u + 64 * 48 * 3);
    EXPECT_EQ(dir.readFile("capture_000001.bmp"), "taken");
    rc.capture(true);
    ASSERT_TRUE(rc.writeRequestedCapture());
    EXPECT_TRUE(dir.fileExists("capture_000004.bmp"));
    rc.capture(false);
    ASSERT_TRUE(rc.writeRequestedCapture());
    EXPECT_EQ(dir.readFile("capture_000000.tga").size(), 18u + 64 * 48 * 3);
}

// The first free name points into a folder that does not exist.
TEST(Capture, aFileThatCannotBeMadeEndsTheCaptureQuietly) {
    testsupport::GlTestContext gl(64, 48);
    ASSERT_TRUE(gl.ok());
    testsupport::TempWorkingDir dir;
    RenderContext rc;
    rc.setSize(64, 48);
    std::filesystem::create_symlink("missing/capture.bmp", "capture_000000.bmp");
    platform::headless::clearMessageBoxes();

    rc.capture(true);
    EXPECT_FALSE(rc.writeRequestedCapture());
    EXPECT_FALSE(dir.fileExists("missing"));
    EXPECT_FALSE(dir.fileExists("capture_000001.bmp"));
    EXPECT_TRUE(platform::headless::messageBoxes().empty());
    // The request is spent: later frames do not try again.
    std::filesystem::remove("capture_000000.bmp");
    EXPECT_FALSE(rc.writeRequestedCapture());
    EXPECT_FALSE(dir.fileExists("capture_000000.bmp"));
}

// Frames write nothing until a capture is asked for, then one file, once;
// asking twice before a frame still gives one file, of the kind last asked.
TEST(Capture, oneRequestGivesOneFileFromTheNextFrame) {
    testsupport::GlTestContext gl(64, 48);
    ASSERT_TRUE(gl.ok());
    testsupport::TempWorkingDir dir;
    RenderContext rc;
    rc.setSize(64, 48);
    drawPattern(64, 48);

    EXPECT_FALSE(rc.writeRequestedCapture());
    rc.capture(true);
    rc.capture(false);
    EXPECT_FALSE(dir.fileExists("capture_000000.tga"));
    EXPECT_TRUE(rc.writeRequestedCapture());
    EXPECT_FALSE(rc.writeRequestedCapture());
    EXPECT_TRUE(dir.fileExists("capture_000000.tga"));
    EXPECT_FALSE(dir.fileExists("capture_000001.tga"));
    EXPECT_FALSE(dir.fileExists("capture_000000.bmp"));
}

TEST(Capture, readPixelCountsRowsFromTheTop) {
    testsupport::GlTestContext gl(64, 48);
    ASSERT_TRUE(gl.ok());
    RenderContext rc;
    rc.setSize(64, 48);
    // Window rows 18..27 (from the bottom) red, the rest black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 18, 64, 10);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    struct Case {
        int x, y;
        int red;
    };
    // y reads window row 48 - y; y = 0 and x = 64 are outside and read black.
    const Case cases[] = {{5, 30, 255}, {5, 21, 255}, {5, 20, 0}, {5, 31, 0},
                          {63, 25, 255}, {64, 25, 0}, {5, 0, 0}};
    for (const Case& k : cases) {
        unsigned char out[3] = {7, 7, 7};
        rc.readPixel(k.x, k.y, out);
        EXPECT_EQ(out[0], k.red) << k.x << "," << k.y;
        EXPECT_EQ(out[1], 0) << k.x << "," << k.y;
        EXPECT_EQ(out[2], 0) << k.x << "," << k.y;
    }
}

// A capture file of the program's window (a width that needs no row
// padding) as a picture; empty when it is not a 24-bit BMP of that size.
testsupport::Picture bmpPicture(const std::string& file, int width, int height) {
    testsupport::Picture p;
    const size_t size = static_cast<size_t>(width) * height * 3;
    if (file.size() != 54 + size || file.substr(0, 2) != "BM" ||
        le(file, 18, 4) != static_cast<uint32_t>(width) ||
        le(file, 22, 4) != static_cast<uint32_t>(height) || le(file, 28, 2) != 24)
        return p;
    p.width = width;
    p.height = height;
    p.rgb.resize(size);
    for (size_t i = 0; i < size; i += 3) {
        p.rgb[i] = static_cast<uint8_t>(file[54 + i + 2]);
        p.rgb[i + 1] = static_cast<uint8_t>(file[54 + i + 1]);
        p.rgb[i + 2] = static_cast<uint8_t>(file[54 + i]);
    }
    return p;
}

int yellowPixels(const testsupport::Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* c = p.at(x, y);
            if (c[0] > 200 && c[1] > 200 && c[2] < c[0] - 90) ++n;
        }
    return n;
}

// The main menu's lines slide in from the left over 250 ms. A capture asked
// for 200 ms into the slide must hold the frame drawn then: lines 205 pixels
// short of their place, not a cleared buffer and not a later, settled frame.
TEST(Capture, theMainLoopWritesTheNextFrameBeforeItsSwap) {
    testsupport::TempWorkingDir dir;
    dir.writeFile("data/config.cfg", "/S:1024x768\n/V:80\n/C:1024x768\n");
    screenState = -1;
    platform::headless::setClock(100000);
    bool writtenAtOnce = true;
    bool writtenByTheFrame = false;
    bool writtenAgain = true;
    testsupport::runApp(testsupport::allModes(), [&](long pass) {
        if (pass == 0) {
            platform::headless::advanceClock(200);
            renderContext->capture(true);
            writtenAtOnce = dir.fileExists("capture_000000.bmp");
        }
        if (pass == 1) {
            writtenByTheFrame = dir.fileExists("capture_000000.bmp");
            platform::headless::advanceClock(300);
        }
        if (pass == 3) {
            writtenAgain = dir.fileExists("capture_000001.bmp");
            testsupport::pressKey(platform::vk::Escape);
        }
    });
    EXPECT_FALSE(writtenAtOnce);
    EXPECT_TRUE(writtenByTheFrame);
    EXPECT_FALSE(writtenAgain);

    const testsupport::Picture shot = bmpPicture(dir.readFile("capture_000000.bmp"), 1024, 768);
    ASSERT_EQ(shot.width, 1024);
    testsupport::saveScreenshot(shot, "capture_mid_slide");
    // "(F)LY SKY NOW", 13 glyphs of 24 pixels from 617 - 204.8, standing on
    // row 268; settled, the lines would reach 929.
    EXPECT_GT(yellowPixels(shot, 412, 236, 724, 268), 500);
    EXPECT_EQ(yellowPixels(shot, 740, 236, 1024, 460), 0);
}

}  // namespace
