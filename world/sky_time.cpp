// The calendar, the sun's declination by a low-precision solar formula, the
// moon's age and phase, and the celestial frame that turns with latitude and
// clock time.
#include <cmath>

#include "platform/platform.h"
#include "world/sky.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;
constexpr double kDegreesPerRadian = 57.29578778;
constexpr double kMoonDegreesPerDay = 360.0 / 29.530588853;  // away from the sun
constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Reduces an angle in radians to 0 .. 2 pi.
double norm(double a) {
    double r = std::fmod(a, 2.0 * kPi);
    if (r < 0.0) r += 2.0 * kPi;
    return r;
}

int32_t clampInt(int32_t v, int32_t low, int32_t high) {
    return v < low ? low : (v > high ? high : v);
}

}  // namespace

int32_t daysInMonth(int32_t year, int32_t month) {
    month = clampInt(month, 1, 12);
    if (month == 2 && year % 4 == 0) return 29;
    return kMonthDays[month - 1];
}

int32_t dayOfYearOf(int32_t year, int32_t month, int32_t day) {
    month = clampInt(month, 1, 12);
    int32_t days = 0;
    for (int32_t m = 1; m < month; ++m) days += daysInMonth(year, m);
    return days + day - 1;
}

int32_t moonSlotOfAge(double age) {
    if (age >= 14.4 && age <= 15.5) return 16;
    if (age >= 1.0 && age <= 15.0) {
        for (int n = 1; n <= 13; ++n)
            if (1.0 + 1.1538461 * (n - 1) <= age && age < 1.0 + 1.1538461 * n) return n + 3;
        return 3;
    }
    // Each waning picture covers [start, end): an age on a boundary belongs to
    // the later picture instead of falling between the two.
    for (int j = 0; 15.0 + 1.45 * j < 35.0; ++j)
        if (15.0 + 1.45 * j <= age && age < 15.0 + 1.45 * (j + 1)) return 16 + j;
    return 3;
}

Sky::Sky() {
    identity(celestialFrame);
    for (StarRecord& s : stars) s = StarRecord();
    for (StarRecord& s : catalogue) s = StarRecord();
}

void Sky::setPlaceAndDate(float newLongitude, float newLatitude, int32_t newYear,
                          int32_t newMonth, int32_t newDay) {
    longitude = newLongitude;
    latitude = newLatitude;
    year = newYear;
    month = clampInt(newMonth, 1, 12);
    day = clampInt(newDay, 1, daysInMonth(year, month));
    dayOfYear = dayOfYearOf(year, month, day);
    turnStarField();
}

void Sky::setDateToday() {
    int32_t y = year, m = month, d = day;
    if (!platform::localDate(y, m, d)) return;
    setPlaceAndDate(longitude, latitude, y, m, d);
}

void Sky::nextDay() {
    int32_t y = year, m = month, d = day + 1;
    if (d > daysInMonth(y, m)) {
        d = 1;
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    setPlaceAndDate(longitude, latitude, y, m, d);
}

void Sky::setClock(int32_t newHour, int32_t newMinute) {
    hour = newHour;
    minute = newMinute;
}

double Sky::sunDeclination() const {
    const int32_t h = static_cast<int32_t>(hour + minute / 60.0);
    const int32_t whole = 367 * year - 7 * (year + (month + 9) / 12) / 4 + 275 * month / 9;
    const double n = whole + day - 730531.5 + h / 24.0;  // days from 1 January 2000, 12:00
    const double L = norm((280.461 + 0.9856474 * n) * kRadiansPerDegree);
    const double g = norm((357.528 + 0.9856003 * n) * kRadiansPerDegree);
    const double lambda =
        norm(L + (1.915 * std::sin(g) + 0.02 * std::sin(2.0 * g)) * kRadiansPerDegree);
    const double epsilon = (23.439 - 0.0000004 * n) * kRadiansPerDegree;
    return std::asin(std::sin(epsilon) * std::sin(lambda)) * 180.0 / kPi;
}

Vector3 Sky::sunPosition() const {
    const Vector3 p = rotateVectorAboutX(Vector3(0.0f, kSkyRadius, 0.0f),
                                         static_cast<float>(sunDeclination()));
    return transformPoint(celestialFrame, p);
}

double Sky::sunElevation() const {
    Vector3 p = sunPosition();
    normalize(p);
    const double horizontal = std::sqrt(static_cast<double>(p.x) * p.x + static_cast<double>(p.y) * p.y);
    return std::atan2(horizontal, -static_cast<double>(p.z)) * kDegreesPerRadian - 90.0;
}

double Sky::lunarAge() const {
    const int32_t a = (12 - month) / 10;
    const int32_t y = year - a;
    const int64_t k1 = static_cast<int64_t>(365.25 * (y + 4712));
    const int64_t k2 = static_cast<int64_t>(30.6 * ((month + 9) % 12) + 0.5);
    const int64_t k3 = static_cast<int64_t>(std::floor(std::floor(y / 100 + 49.0) * 0.75) - 38);
    int64_t j = k1 + k2 + day + 59;
    if (j > 2299160) j -= k3;
    double v = (static_cast<double>(j) - 2451550.1) / 29.530588853;
    v -= std::floor(v);
    return v * 29.53;
}

double Sky::moonDeclination() const {
    return sunDeclination() + 6.0 * std::sin(dayOfYear / 29.53);
}

// The moon leaves the sun by a full turn a synodic month: opposite it when
// full, a quarter turn east of it at first quarter and west at last.
Vector3 Sky::moonPosition() const {
    Vector3 p = rotateVectorAboutZ(Vector3(0.0f, kSkyRadius, 0.0f),
                                   static_cast<float>(kMoonDegreesPerDay * lunarAge() - moonOffset));
    p = rotateVectorAboutX(p, static_cast<float>(moonDeclination()));
    return transformPoint(celestialFrame, p);
}

// The pole tilts from the zenith to the latitude's height in the north; the
// clock turns the sky about it (the sun due south at 12:00).
void Sky::updateCelestialFrame() {
    identity(celestialFrame);
    rotate(celestialFrame, 90.0f - latitude, -1.0f, 0.0f, 0.0f);
    rotate(celestialFrame, -(hour * 15.0f + minute * 0.25f), 0.0f, 0.0f, 1.0f);
}

void Sky::updateMoonSlot() { moonSlot = moonSlotOfAge(lunarAge()); }

// The sun moves about a degree a day along the stars: the catalogue turns
// by the date so that the clock alone then places both.
void Sky::turnStarField() {
    identity(celestialFrame);
    rotate(celestialFrame, -(dayOfYear / 365.25f * 360.0f - 80.0f), 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < kMaxStars; ++i) {
        stars[i] = catalogue[i];
        stars[i].position = transformPoint(celestialFrame, catalogue[i].position);
    }
    updateCelestialFrame();
}
