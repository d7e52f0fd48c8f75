// The sky's calendar, sun, moon and star field, checked against the
// calendar, published almanac values and the textbook alt-azimuth formula.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/platform.h"
#include "support/gl_test_context.h"
#include "world/sky.h"
#include "world/sky_fixture.h"

namespace {

using skytest::azimuthOf;
using skytest::elevationOf;

struct Date {
    int year, month, day;
};

TEST(SkyCalendar, DayOfYearCountsFromTheFirstOfJanuary) {
    struct Case {
        Date date;
        int expected;
    } cases[] = {
        {{2004, 1, 1}, 0},    {{2004, 12, 31}, 365}, {{2003, 12, 31}, 364},
        {{2003, 3, 1}, 59},   {{2004, 3, 1}, 60},    {{2003, 8, 20}, 231},
    };
    for (const Case& c : cases) {
        Sky sky;
        sky.setPlaceAndDate(127.0f, 37.5f, c.date.year, c.date.month, c.date.day);
        EXPECT_EQ(sky.dayOfYear, c.expected) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
}

TEST(SkyCalendar, NextDayCarriesIntoTheMonthAndTheYear) {
    struct Case {
        Date from, to;
    } cases[] = {
        {{2004, 2, 28}, {2004, 2, 29}}, {{2003, 2, 28}, {2003, 3, 1}},
        {{2004, 2, 29}, {2004, 3, 1}},  {{2003, 12, 31}, {2004, 1, 1}},
        {{2003, 4, 30}, {2003, 5, 1}},  {{2003, 8, 20}, {2003, 8, 21}},
    };
    for (const Case& c : cases) {
        Sky sky;
        sky.setPlaceAndDate(127.0f, 37.5f, c.from.year, c.from.month, c.from.day);
        sky.nextDay();
        EXPECT_EQ(sky.year, c.to.year);
        EXPECT_EQ(sky.month, c.to.month);
        EXPECT_EQ(sky.day, c.to.day);
        EXPECT_EQ(sky.dayOfYear, dayOfYearOf(c.to.year, c.to.month, c.to.day));
    }
}

// The computer's calendar, as the test sets it: noon UTC is the same date
// in every time zone within eleven hours.
TEST(SkyCalendar, TodayComesFromTheCalendar) {
    platform::headless::enable(testsupport::allModes());
    struct Case {
        int64_t seconds;
        Date date;
    } cases[] = {
        {1078056000, {2004, 2, 29}},  // 2004-02-29 12:00 UTC
        {1072872000, {2003, 12, 31}},
        {1061380800, {2003, 8, 20}},
    };
    for (const Case& c : cases) {
        platform::headless::setCalendarSeconds(c.seconds);
        Sky sky;
        sky.setDateToday();
        EXPECT_EQ(sky.year, c.date.year);
        EXPECT_EQ(sky.month, c.date.month);
        EXPECT_EQ(sky.day, c.date.day);
        EXPECT_EQ(sky.dayOfYear, dayOfYearOf(c.date.year, c.date.month, c.date.day));
    }
    platform::headless::disable();
}

// Almanac declinations of the sun at 12:00 UT.
TEST(SkySun, DeclinationFollowsTheAlmanac) {
    struct Case {
        Date date;
        double declination;
    } cases[] = {
        {{2003, 3, 21}, 0.2},   {{2003, 6, 21}, 23.44}, {{2003, 9, 23}, -0.1},
        {{2003, 12, 22}, -23.44}, {{2003, 8, 20}, 12.4}, {{2004, 2, 1}, -17.1},
    };
    for (const Case& c : cases) {
        Sky sky;
        sky.setPlaceAndDate(127.0f, 37.5f, c.date.year, c.date.month, c.date.day);
        sky.setClock(12, 0);
        EXPECT_NEAR(sky.sunDeclination(), c.declination, 0.35) << c.date.month << "-" << c.date.day;
    }
}

// At the pole the frame holds the hour angle alone: 12:00 turns the sky by
// 180 degrees, 18:00 by 270, both taken negatively.
TEST(SkySun, ClockTurnsTheFrameByFifteenDegreesAnHour) {
    struct Case {
        int hour, minute;
        Vector3 expected;  // where the celestial +y axis goes
    } cases[] = {
        {12, 0, Vector3(0.0f, -1.0f, 0.0f)},
        {18, 0, Vector3(-1.0f, 0.0f, 0.0f)},
        {6, 0, Vector3(1.0f, 0.0f, 0.0f)},
        {0, 0, Vector3(0.0f, 1.0f, 0.0f)},
        {13, 30, Vector3(-0.38268343f, -0.92387953f, 0.0f)},
    };
    for (const Case& c : cases) {
        Sky sky;
        sky.latitude = 90.0f;
        sky.setClock(c.hour, c.minute);
        sky.updateCelestialFrame();
        const Vector3 p = transformPoint(sky.celestialFrame, Vector3(0.0f, 1.0f, 0.0f));
        EXPECT_NEAR(p.x, c.expected.x, 1e-5) << c.hour << ":" << c.minute;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5) << c.hour << ":" << c.minute;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5) << c.hour << ":" << c.minute;
    }
}

// The sun stands due south at noon at 90 - latitude + declination, rises in
// the east and sets in the west.
TEST(SkySun, NoonSouthMorningEastEveningWest) {
    Sky sky;
    sky.setPlaceAndDate(127.0f, 37.5f, 2003, 6, 21);
    sky.setClock(12, 0);
    sky.updateCelestialFrame();
    Vector3 p = sky.sunPosition();
    EXPECT_NEAR(length(p), 300.0, 0.01);
    EXPECT_NEAR(azimuthOf(p), 180.0, 0.01);
    EXPECT_NEAR(sky.sunElevation(), 90.0 - 37.5 + 23.44, 0.4);
    EXPECT_NEAR(elevationOf(p), sky.sunElevation(), 1e-3);

    sky.setPlaceAndDate(127.0f, 37.5f, 2003, 3, 21);
    sky.setClock(6, 0);
    sky.updateCelestialFrame();
    EXPECT_NEAR(sky.sunElevation(), 0.0, 0.5);
    EXPECT_NEAR(azimuthOf(sky.sunPosition()), 90.0, 0.5);
    sky.setClock(18, 0);
    sky.updateCelestialFrame();
    EXPECT_NEAR(sky.sunElevation(), 0.0, 0.5);
    EXPECT_NEAR(azimuthOf(sky.sunPosition()), 270.0, 0.5);
    sky.setClock(0, 0);
    sky.updateCelestialFrame();
    EXPECT_NEAR(sky.sunElevation(), -(90.0 - 37.5), 0.5);
}

// Published new and full moons; the formula works in whole days.
TEST(SkyMoon, AgeFollowsPublishedPhases) {
    struct Case {
        Date date;
        double age;
    } cases[] = {
        {{2003, 8, 12}, 14.8},  // full moon
        {{2003, 8, 28}, 0.6},   // a day after the new moon of 27 August
        {{2024, 1, 25}, 14.8},  // full moon
        {{2024, 1, 18}, 7.4},   // first quarter
        {{2000, 1, 21}, 14.8},  // full moon (total eclipse)
    };
    for (const Case& c : cases) {
        Sky sky;
        sky.setPlaceAndDate(127.0f, 37.5f, c.date.year, c.date.month, c.date.day);
        EXPECT_NEAR(sky.lunarAge(), c.age, 1.2) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
}

// Full moon opposite the sun, quarters a quarter turn away from it (the
// moon's path starts 15 degrees behind the sun).
TEST(SkyMoon, StandsAwayFromTheSunByItsPhase) {
    struct Case {
        Date date;
        double angle;  // degrees between sun and moon
    } cases[] = {
        {{2003, 8, 12}, 165.0},  // full
        {{2003, 8, 5}, 75.0},    // first quarter
        {{2003, 8, 20}, 105.0},  // last quarter
        {{2003, 8, 28}, 8.0},    // new
    };
    for (const Case& c : cases) {
        Sky sky;
        sky.setPlaceAndDate(127.0f, 37.5f, c.date.year, c.date.month, c.date.day);
        sky.setClock(12, 0);
        sky.updateCelestialFrame();
        const double angle = angleBetween(sky.sunPosition(), sky.moonPosition()) * 180.0 / skytest::kPi;
        EXPECT_NEAR(angle, c.angle, 12.0) << c.date.month << "-" << c.date.day;
    }
}

TEST(SkyMoon, PhaseSlotsAtTheirBoundaries) {
    struct Case {
        double age;
        int slot;
    } cases[] = {
        {0.5, 3},   {1.0, 4},    {2.2, 5},    {14.0, 15},  {14.4, 16},
        {15.0, 16}, {15.5, 16},  {16.0, 16},  {16.5, 17},  {29.5, 26},
        // a waning picture starts exactly at its lower bound
        {15.0 + 1.45 * 3, 19}, {15.0 + 1.45 * 7, 23},
    };
    for (const Case& c : cases) EXPECT_EQ(moonSlotOfAge(c.age), c.slot) << c.age;
}

// Every age of a month gives a picture the sky list holds.
TEST(SkyMoon, EveryAgeGivesAListedSlot) {
    for (double age = 0.0; age < 29.531; age += 0.01) {
        const int slot = moonSlotOfAge(age);
        EXPECT_TRUE(slot == 3 || (slot >= 4 && slot <= 26)) << age;
    }
}

const char* const kStars =
    "# h m s d m s mag\n"
    "5 55 10.3 7 24 25 0.50\n"     // Betelgeuse
    "11 3 43.7 61 45 3 1.79\n"     // Dubhe
    "2 31 49.1 89 15 51 2.02\n"    // Polaris
    "5 14 32.3 -8 -12 -6 0.13\n";  // Rigel

struct Star {
    double ra, dec;
};
const Star kBetelgeuse{88.79, 7.41}, kDubhe{165.93, 61.75}, kPolaris{37.95, 89.26},
    kRigel{78.63, -8.20};

// The local sidereal time (degrees) when the clock shows local solar time:
// the sun's mean longitude plus the hour angle of the mean sun.
double siderealTime(int daysFromJ2000Noon, double clockHours) {
    const double sunMean = std::fmod(280.461 + 0.9856474 * daysFromJ2000Noon, 360.0);
    return sunMean + (clockHours - 12.0) * 15.0;
}

class SkyStarField : public ::testing::Test {
protected:
    void SetUp() override {
        skytest::ScratchFile file(kStars);
        ASSERT_TRUE(readStarCatalogue(file.path(), sky.catalogue, sky.starCount));
        ASSERT_EQ(sky.starCount, 4);
    }
    Vector3 starDirection(int i) const {
        return transformPoint(sky.celestialFrame, sky.stars[i].position);
    }
    void expectAt(int i, const Star& star, double lst, const char* name) const {
        double az = 0, el = 0;
        skytest::starAltAz(star.ra, star.dec, 37.5, lst, az, el);
        const Vector3 d = starDirection(i);
        double diff = std::fabs(azimuthOf(d) - az);
        if (diff > 180.0) diff = 360.0 - diff;
        EXPECT_LT(diff, 4.0) << name << " azimuth " << azimuthOf(d) << " expected " << az;
        EXPECT_NEAR(elevationOf(d), el, 3.0) << name;
    }
    Sky sky;
};

// 15 January 2003, 21:00 at 37.5 north: Orion high in the south-east,
// Betelgeuse east of Rigel, the Plough low in the north-east.
TEST_F(SkyStarField, WinterEveningStandsAsTheRealSky) {
    sky.setPlaceAndDate(127.0f, 37.5f, 2003, 1, 15);
    sky.setClock(21, 0);
    sky.updateCelestialFrame();
    const double lst = siderealTime(366 + 365 + 365 + 14, 21.0);
    expectAt(0, kBetelgeuse, lst, "Betelgeuse");
    expectAt(1, kDubhe, lst, "Dubhe");
    expectAt(3, kRigel, lst, "Rigel");
    const double orion = azimuthOf(starDirection(0));
    EXPECT_GT(orion, 120.0);
    EXPECT_LT(orion, 190.0);
    EXPECT_GT(starDirection(1).y, 0.0f);  // the Plough north of the observer
    EXPECT_LT(azimuthOf(starDirection(0)), azimuthOf(starDirection(3)));  // Betelgeuse to the east
}

TEST_F(SkyStarField, PolarisStaysNorthAtTheLatitude) {
    sky.setPlaceAndDate(127.0f, 37.5f, 2003, 8, 20);
    for (int hour = 0; hour < 24; hour += 3) {
        sky.setClock(hour, 20);
        sky.updateCelestialFrame();
        const Vector3 d = starDirection(2);
        double az = azimuthOf(d);
        if (az > 180.0) az -= 360.0;
        EXPECT_NEAR(az, 0.0, 1.0) << hour;
        EXPECT_NEAR(elevationOf(d), 37.5, 1.0) << hour;
    }
}

TEST_F(SkyStarField, SummerNightMatchesTheAlmanacToo) {
    sky.setPlaceAndDate(127.0f, 37.5f, 2003, 8, 20);
    sky.setClock(2, 0);
    sky.updateCelestialFrame();
    const double lst = siderealTime(366 + 365 + 365 + 231, 2.0);
    expectAt(0, kBetelgeuse, lst, "Betelgeuse");
    expectAt(1, kDubhe, lst, "Dubhe");
}

}  // namespace
