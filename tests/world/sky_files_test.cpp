// Reading the sky colour file and the star catalogue, good and bad, and
// loading a sky whose files are all missing.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "support/gl_test_context.h"
#include "world/sky.h"
#include "world/sky_fixture.h"

namespace {

using skytest::ScratchFile;

// Each channel is compared within 1e-5, which absorbs the float rounding of the n / 255 values the
// tests expect.
void expectColour(const Vector3& c, float r, float g, float b, const char* what) {
    EXPECT_NEAR(c.x, r, 1e-5) << what;
    EXPECT_NEAR(c.y, g, 1e-5) << what;
    EXPECT_NEAR(c.z, b, 1e-5) << what;
}

// Rows are counted by their "t" lines; rows 0..5 and 22..24 lose 26 of 255.
std::string rowsWith(int rows, const char* colourLine) {
    // Each row is a "t" line numbered r + 100, so the number never matches its place, followed by
    // the colour line; for example rowsWith(2, "c 1 2 3\n") gives "t 100\nc 1 2 3\nt 101\nc 1 2
    // 3\n", and an empty colour line gives rows with no entries.
    std::string text;
    for (int r = 0; r < rows; ++r) text += "t " + std::to_string(r + 100) + "\n" + colourLine;
    return text;
}

TEST(SkyColourFile, NightRowsAreDarkenedAndClampedAtBlack) {
    // Blue 300 exceeds 255, so it reads as 1.0 in both night and day rows; on night rows red 26 -
    // 26 = 0 and green 30 - 26 = 4.
    ScratchFile file(rowsWith(25, "c 26 30 300\n"));
    SkyColourTable table = {};
    float latitude = 10.0f;
    ASSERT_TRUE(readSkyColours(file.path(), table, latitude));
    // With no "l" line in the file, the latitude passed in comes back unchanged.
    EXPECT_EQ(latitude, 10.0f);
    for (int row : {0, 5, 22, 23, 24}) expectColour(table[row][0], 0.0f, 4 / 255.0f, 1.0f, "night");
    for (int row : {6, 12, 18, 21}) expectColour(table[row][0], 26 / 255.0f, 30 / 255.0f, 1.0f, "day");

    // On night row 23, 3 - 26 and 0 - 26 are negative and give 0; the day row keeps 3, 0 and 25.
    ScratchFile below(rowsWith(25, "c 3 0 25\n"));
    ASSERT_TRUE(readSkyColours(below.path(), table, latitude));
    expectColour(table[23][0], 0.0f, 0.0f, 0.0f, "below 26 clamps at black");
    expectColour(table[12][0], 3 / 255.0f, 0.0f, 25 / 255.0f, "day row kept");
}

// Rows are numbered by their place, not by the number on the "t" line.
TEST(SkyColourFile, Row23Of26StoresBlack) {
    // Twenty-three rows with no colours come first, so "t 7" opens row 23, a night row, where 26 -
    // 26 stores black.
    ScratchFile file(rowsWith(23, "") + "t 7\nc 26 26 26\n");
    SkyColourTable table = {};
    // Both entries are preset to white, so a stored black can be told from an untouched entry, and
    // row 7 can be shown to stay white.
    table[23][0] = Vector3(1, 1, 1);
    table[7][0] = Vector3(1, 1, 1);
    float latitude = 0.0f;
    ASSERT_TRUE(readSkyColours(file.path(), table, latitude));
    expectColour(table[23][0], 0.0f, 0.0f, 0.0f, "row 23");
    expectColour(table[7][0], 1.0f, 1.0f, 1.0f, "row 7 untouched");
}

TEST(SkyColourFile, LimitsAndBadLinesAreIgnored) {
    // This colour comes before any "t" line, so it lands in no row; table[0][0] is instead the
    // first colour of row 0, 100 - 26 = 74.
    std::string text = "c 1 1 1\n";  // before any row
    text += "t 0\n";
    for (int k = 0; k < 17; ++k) text += "c 100 100 " + std::to_string(100 + k) + "\n";
    // The lines with "x", "nan" or only two numbers take no entry, so 50 60 70 becomes entry 0 of
    // night row 1: 24, 34 and 44.
    text += "t 1\nc 200 x 200\nc nan 1 1\nc 200 200\nc 50 60 70\n";
    // A bare "t" still starts a row, which carries rows 2 to 29, past row 24; the read still
    // succeeds.
    for (int r = 2; r < 30; ++r) text += "t\nc 90 90 90\n";
    SkyColourTable table = {};
    float latitude = 0.0f;
    ScratchFile file(text);
    ASSERT_TRUE(readSkyColours(file.path(), table, latitude));
    expectColour(table[0][0], 74 / 255.0f, 74 / 255.0f, 74 / 255.0f, "first colour of row 0");
    // The 16th colour, 115 - 26 = 89, is still in place after a 17th colour line.
    expectColour(table[0][15], 74 / 255.0f, 74 / 255.0f, 89 / 255.0f, "16th colour kept");
    expectColour(table[1][0], 24 / 255.0f, 34 / 255.0f, 44 / 255.0f, "bad lines take no entry");
    expectColour(table[1][1], 0.0f, 0.0f, 0.0f, "entry after");
    expectColour(table[24][0], 64 / 255.0f, 64 / 255.0f, 64 / 255.0f, "row 24");
}

// -45.5 and 90 are kept, 95, -91 and nan give 37.5, and an unparsable value leaves the 12 passed
// in.
TEST(SkyColourFile, LatitudeLineInRangeOrDefault) {
    struct Case {
        const char* line;
        float latitude;
    } cases[] = {
        {"l -45.5\n", -45.5f}, {"l 90\n", 90.0f}, {"l 95\n", 37.5f},
        {"l -91\n", 37.5f},    {"l nan\n", 37.5f}, {"l north\n", 12.0f},
    };
    for (const Case& c : cases) {
        ScratchFile file(c.line);
        SkyColourTable table = {};
        float latitude = 12.0f;
        ASSERT_TRUE(readSkyColours(file.path(), table, latitude));
        EXPECT_EQ(latitude, c.latitude) << c.line;
    }
}

TEST(SkyColourFile, MissingFileChangesNothing) {
    SkyColourTable table = {};
    table[3][4] = Vector3(0.5f, 0.5f, 0.5f);
    float latitude = 12.0f;
    // A file that cannot be opened makes the read return false and leaves both outputs as they
    // were.
    EXPECT_FALSE(readSkyColours("/nonexistent/skycolor.ini", table, latitude));
    EXPECT_EQ(latitude, 12.0f);
    expectColour(table[3][4], 0.5f, 0.5f, 0.5f, "kept");
}

TEST(SkyStarFile, DeclinationSignFromAnyField) {
    struct Case {
        float d, m, s;
        float expected;
    } cases[] = {
        {-0.0f, 30.0f, 0.0f, 0.5f},  {0.0f, -30.0f, 0.0f, -0.5f}, {-0.0f, -30.0f, -0.0f, -0.5f},
        {-12.0f, 30.0f, 36.0f, -12.51f}, {12.0f, 30.0f, 36.0f, 12.51f}, {0.0f, 0.0f, -36.0f, -0.01f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(declinationOf(c.d, c.m, c.s), c.expected, 1e-4) << c.d << " " << c.m << " " << c.s;
}

TEST(SkyStarFile, StarsArePlacedByRightAscensionAndDeclination) {
    // Each star line holds seven numbers: right ascension h m s, declination d m s, and magnitude.
    // Only the first four lines qualify.
    ScratchFile file(
        "# comment 1 2 3\n"
        "6 0 0 0 0 0 0\n"      // on the equator at 90 degrees
        "0 0 0 90 0 0 8\n"     // the pole, brightness 0
        "12 0 0 -0 30 0 4\n"   // half a degree north
        "12 0 0 0 -30 0 4\n"   // half a degree south
        "x 1 2 3 4 5 6\n"
        "1 2 3 4 5 6\n"        // six numbers: not a star
        "1 2 3 4 5 6 inf\n"
        "  3 0 0 0 0 0 0\n");  // does not begin with a digit
    StarRecord stars[kMaxStars];
    // The count starts at -1 to show that the read replaces it.
    int32_t count = -1;
    ASSERT_TRUE(readStarCatalogue(file.path(), stars, count));
    ASSERT_EQ(count, 4);
    // A right ascension of 6 h, or 90 degrees, on the equator is placed at (-300, 0, 0).
    EXPECT_NEAR(stars[0].position.x, -300.0f, 1e-3);
    EXPECT_NEAR(stars[0].position.y, 0.0f, 1e-3);
    EXPECT_NEAR(stars[0].position.z, 0.0f, 1e-3);
    // The stars with magnitudes 0, 4 and 8 give colours 1, 0.5 and 0, which fit 1 - magnitude / 8.
    EXPECT_NEAR(stars[0].red, 1.0f, 1e-6);
    EXPECT_NEAR(stars[0].size, 1.5f, 1e-6);
    EXPECT_NEAR(stars[1].position.z, 300.0f, 1e-3);
    EXPECT_NEAR(stars[1].green, 0.0f, 1e-6);
    EXPECT_NEAR(stars[2].position.z, 300.0f * std::sin(0.5 * skytest::kPi / 180.0), 1e-3);
    EXPECT_NEAR(stars[3].position.z, -300.0f * std::sin(0.5 * skytest::kPi / 180.0), 1e-3);
    EXPECT_NEAR(stars[2].blue, 0.5f, 1e-6);
}

TEST(SkyStarFile, TheTwoHundredAndFiftyFirstStarIsIgnored) {
    std::string text;
    for (int i = 0; i < 250; ++i) text += "1 0 0 10 0 0 2\n";
    // This 251st star, at -70 degrees, would be the only one with negative z. Every stored z is
    // positive, so it is never stored.
    text += "1 0 0 -70 0 0 -1\n";
    ScratchFile file(text);
    StarRecord stars[kMaxStars];
    int32_t count = 0;
    ASSERT_TRUE(readStarCatalogue(file.path(), stars, count));
    EXPECT_EQ(count, 250);
    for (const StarRecord& s : stars) EXPECT_GT(s.position.z, 0.0f);
}

TEST(SkyStarFile, MissingFileChangesNothing) {
    StarRecord stars[kMaxStars];
    int32_t count = 7;
    EXPECT_FALSE(readStarCatalogue("/nonexistent/stardata.ini", stars, count));
    // When the read fails, the count keeps the 7 it came in with.
    EXPECT_EQ(count, 7);
}

// In a folder without a data tree: black colours, random stars that show,
// the latitude as it was, and the texture list reported missing.
TEST(SkyLoad, MissingFilesLeaveABlackSkyWithRandomStars) {
    testsupport::GlTestContext gl;
    ASSERT_TRUE(gl.ok());
    // The working directory is saved so it can be restored. Running from the empty mkdtemp folder
    // means no relative data path resolves.
    const std::string previous = std::filesystem::current_path().string();
    char name[] = "/tmp/sky-empty-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    std::filesystem::current_path(name);
    {
        // The inner scope destroys the Sky before the directory is restored and removed.
        Sky sky;
        sky.latitude = 20.0f;
        EXPECT_FALSE(sky.load(nullptr, nullptr, nullptr, nullptr, 12, 0));
        EXPECT_EQ(sky.hasView, 0);
        EXPECT_EQ(sky.latitude, 20.0f);
        for (int r = 0; r < kSkyHourRows; ++r)
            for (int k = 0; k < kSkyColoursPerRow; ++k)
                expectColour(sky.colourTable[r][k], 0.0f, 0.0f, 0.0f, "black table");
        expectColour(sky.horizonColour(), 0.0f, 0.0f, 0.0f, "horizon");
        // With no catalogue, every slot is filled with a random star at radius 300.
        EXPECT_EQ(sky.starCount, kMaxStars);
        for (const StarRecord& s : sky.catalogue) EXPECT_NEAR(length(s.position), 300.0, 0.01);
        EXPECT_EQ(sky.textures.count, 0);
        EXPECT_FALSE(sky.drawDome());
        EXPECT_FALSE(sky.drawSun());
        EXPECT_FALSE(sky.drawMoon());
        EXPECT_FALSE(sky.drawStars());
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(name);
    // Exactly one message box appears, and it names the sky texture list, although every sky file
    // is missing.
    ASSERT_EQ(platform::headless::messageBoxes().size(), 1u);
    EXPECT_NE(platform::headless::messageBoxes()[0].text.find("data/etc/sky.ini"), std::string::npos);
}

}  // namespace
