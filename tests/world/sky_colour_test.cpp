// Which colours of the table the sky takes: the row by the sun's height
// (morning rows before 13:00, evening rows after), the entry by elevation.
#include <gtest/gtest.h>

#include "world/sky.h"

namespace {

// Row r, entry k holds (r / 24, k / 15, 0.5): a colour read back tells the
// fractional row and entry it came from.
class SkyColourChoice : public ::testing::Test {
protected:
    void SetUp() override {
        for (int r = 0; r < kSkyHourRows; ++r)
            for (int k = 0; k < kSkyColoursPerRow; ++k)
                sky.colourTable[r][k] = Vector3(r / 24.0f, k / 15.0f, 0.5f);
        // At the pole the sun's elevation is its declination at any hour.
        sky.latitude = 90.0f;
    }
    void atDate(int month, int day) { sky.setPlaceAndDate(127.0f, 90.0f, 2003, month, day); }
    double rowAt(int hour) {
        sky.setClock(hour, 0);
        sky.updateCelestialFrame();
        return sky.colourAt(hour, 0, 30.0f).x * 24.0;
    }
    Sky sky;
};

TEST_F(SkyColourChoice, SunOnTheHorizonTakesTheSunriseOrSunsetRow) {
    atDate(3, 21);  // the sun within 0.2 degrees of the equator
    EXPECT_NEAR(rowAt(6), 6.0, 0.05);
    EXPECT_NEAR(rowAt(12), 6.0, 0.05);
    EXPECT_NEAR(rowAt(13), 18.0, 0.05);
    EXPECT_NEAR(rowAt(18), 18.0, 0.05);
}

// Midsummer at the pole: the sun 23.44 degrees up, 1.56 rows past sunrise
// and before sunset.
TEST_F(SkyColourChoice, RowsFollowTheSunsHeight) {
    atDate(6, 21);
    EXPECT_NEAR(rowAt(9), 6.0 + 23.44 / 15.0, 0.05);
    EXPECT_NEAR(rowAt(15), 18.0 - 23.44 / 15.0, 0.05);
    atDate(12, 21);
    EXPECT_NEAR(rowAt(9), 6.0 - 23.44 / 15.0, 0.05);
    EXPECT_NEAR(rowAt(20), 18.0 + 23.44 / 15.0, 0.05);
}

TEST_F(SkyColourChoice, ElevationBlendsNeighbouringEntries) {
    atDate(3, 21);
    struct Case {
        float elevation;
        float entry;  // fractional
    } cases[] = {{0.0f, 0.0f}, {3.0f, 0.5f}, {6.0f, 1.0f}, {45.0f, 7.5f}, {87.0f, 14.5f}, {90.0f, 15.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(sky.colourAt(6, 0, c.elevation).y * 15.0f, c.entry, 1e-4) << c.elevation;
    for (float outside : {-0.5f, 90.5f, -90.0f}) {
        const Vector3 c = sky.colourAt(6, 0, outside);
        EXPECT_EQ(c.x + c.y + c.z, 0.0f) << outside;
    }
}

TEST_F(SkyColourChoice, HorizonColourIsTheStoredClocksEntryZero) {
    atDate(3, 21);
    sky.update(15, 30);
    const Vector3 h = sky.horizonColour();
    EXPECT_NEAR(h.x * 24.0f, 18.0f, 0.03f);
    EXPECT_EQ(h.y, 0.0f);
    // The dome's rows take the colours of their elevations.
    EXPECT_NEAR(sky.dome[7][0].colour.y, 0.0f, 1e-6);
    EXPECT_NEAR(sky.dome[3][19].colour.y, 1.0f, 1e-5);
    EXPECT_NEAR(sky.dome[0][10].colour.y * 15.0f, 10 * 4.736842f / 6.0f, 1e-3);
}

}  // namespace
