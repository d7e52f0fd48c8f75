#include "flight/atmosphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Density (kg/m^3) and speed of sound (m/s) worked out by hand from the
// English-unit tables: h = altitude x 3.281 ft, density = p / (1718 T) x
// 515.4, speed of sound = sqrt(1.4 x 1718 T) / 3.281.
TEST(Atmosphere, DensityAndSpeedOfSoundInEachLayer) {
    struct Case {
        const char* name;
        float metres;
        float density;
        float speedOfSound;
    };
    const Case cases[] = {
        // T 518.6 R, p 2116: 2116 / (1718 x 518.6) x 515.4 = 1.224065;
        // sqrt(1.4 x 1718 x 518.6) / 3.281 = 1116.83 / 3.281 = 340.397.
        {"sea level", 0.0f, 1.224065f, 340.397f},
        // 36091 ft, still the first rule: T = 518.6 - 3.56 x 36.091 = 390.116,
        // p = 2116 x (390.116 / 518.6)^5.256 = 473.882.
        {"11 km", 11000.0f, 0.364417f, 295.234f},
        // 39372 ft, the second rule: T 389.98, p = 473.1376 x
        // e^((36000 - 39372) / 20805.434) = 402.346.
        {"12 km", 12000.0f, 0.309513f, 295.182f},
        // 98430 ft, the third rule: T = 389.98 + 16085 x 1.645 / 1000 =
        // 416.440, p = 51.969 x (416.44 / 389.98)^-11.388 = 24.608.
        {"30 km", 30000.0f, 0.0177273f, 305.032f},
        // Either side of 36152 ft: 36150.06 ft by the first rule (T 389.906,
        // p 472.542), 36153.34 ft by the second (p = 473.1376 x
        // e^(-153.34 / 20805.434) = 469.663): the tables jump by 0.6 % there.
        {"just below the tropopause", 11018.0f, 0.363581f, 295.154f},
        {"just above the tropopause", 11019.0f, 0.361298f, 295.182f},
        // Either side of 82345 ft: 82343.26 ft by the second rule (p 51.005),
        // 82346.54 ft by the third (T 389.9825, p 51.965).
        {"just below 82345 ft", 25097.0f, 0.0392368f, 295.182f},
        {"just above 82345 ft", 25098.0f, 0.0399750f, 295.183f},
        // -1640.5 ft: T = 524.440, p = 2116 x (524.44 / 518.6)^5.256 = 2244.28.
        {"below the sea", -500.0f, 1.283817f, 342.308f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float speedOfSound = 0.0f;
        const float density = standardAtmosphere(c.metres, &speedOfSound);
        EXPECT_NEAR(density, c.density, c.density * 2e-5f);
        EXPECT_NEAR(speedOfSound, c.speedOfSound, 2e-3f);
        EXPECT_FLOAT_EQ(standardAtmosphere(c.metres), density);
    }
}

TEST(Atmosphere, MachNumberAndUnitFactors) {
    // 340.397 m/s is Mach 1 at sea level; 295.182 m/s at 12 km.
    EXPECT_NEAR(machNumber(340.397f, 0.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(machNumber(590.364f, 12000.0f), 2.0f, 1e-4f);
    EXPECT_EQ(machNumber(0.0f, 5000.0f), 0.0f);

    struct Case {
        const char* name;
        float (*convert)(float);
        float in, out;
    };
    const Case cases[] = {
        {"metres to feet", metresToFeet, 1000.0f, 3280.8f},
        {"vertical metres to feet", metresToFeetVertical, 1000.0f, 3281.0f},
        {"feet to metres", feetToMetres, 1000.0f, 304.8f},
        {"knots to m/s", knotsToMetresPerSecond, 100.0f, 51.44f},
        {"m/s to knots", metresPerSecondToKnots, 100.0f, 194.4f},
        {"lbf to N", poundsForceToNewtons, 1000.0f, 4448.222f},
        {"lb to kg", poundsToKilograms, 1000.0f, 453.6f},
        {"kg to lb", kilogramsToPounds, 1000.0f, 2204.62f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.convert(c.in), c.out) << c.name;
}

TEST(Atmosphere, WildAltitudesGiveNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float metres : {nan, inf, -inf, 1e30f, -1e30f}) {
        SCOPED_TRACE(metres);
        float speedOfSound = 0.0f;
        const float density = standardAtmosphere(metres, &speedOfSound);
        EXPECT_TRUE(std::isfinite(density));
        EXPECT_GE(density, 0.0f);
        EXPECT_TRUE(std::isfinite(speedOfSound));
        EXPECT_GT(speedOfSound, 0.0f);
        EXPECT_TRUE(std::isfinite(machNumber(300.0f, metres)));
    }
}

}  // namespace
