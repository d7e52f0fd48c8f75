// The sky: the date, clock and place that set the sun, the moon and the
// turning star field, and the drawing of the dome, sun, moon and stars with
// colours taken from a table of measured sky colours. The colour at the
// horizon is also the fog colour and the terrain's tint.
#pragma once

#include <cstdint>

#include "math/matrix4.h"
#include "math/random_generator.h"
#include "math/vector3.h"
#include "media/texture_library.h"
#include "world/sky_tables.h"

struct RenderContext;

constexpr int kDomeColumns = 20;  // azimuth steps of 18 degrees
constexpr int kDomeRows = 20;     // elevation steps of 90 / 19 degrees
constexpr float kDomeRadius = 85000.0f;  // m
constexpr float kDomeRowStep = 4.736842f;  // degrees

struct DomeVertex {
    Vector3 position;  // m from the eye
    Vector3 colour;    // red, green, blue 0..1
};

// Days from 1 January (0) to the date; February has 29 days in years
// divisible by 4.
int32_t dayOfYearOf(int32_t year, int32_t month, int32_t day);
int32_t daysInMonth(int32_t year, int32_t month);
// The moon-phase slot of the sky texture list for a lunar age in days: 16 full,
// 4..15 waxing, 17..26 waning, 3 (the plain point) for the youngest moon.
int32_t moonSlotOfAge(double age);

struct Sky {
    // ---- time of day, sun and moon (world/sky_time.cpp)
    int32_t moonSlot = 17;
    float latitude = kDefaultLatitude;  // degrees, north positive
    float longitude = 127.0f;           // degrees; kept, not used
    int32_t dayOfYear = 90;
    int32_t hour = 12;
    int32_t minute = 0;
    int32_t year = 2003;
    int32_t day = 20;
    int32_t month = 8;
    float moonOffset = 15.0f;  // degrees taken off the moon's angle along its path
    Matrix4 celestialFrame;    // celestial directions to world directions

    // ---- dome, stars and colours (world/sky_colour.cpp, sky_stars.cpp, sky_draw.cpp)
    int32_t starCount = 0;
    RandomGenerator random;  // random stars only
    int32_t wireframe = 0;
    DomeVertex dome[kDomeColumns][kDomeRows];  // [azimuth column][elevation row]
    SkyColourTable colourTable = {};           // black until a colour file is read
    StarRecord stars[kMaxStars];               // the catalogue turned by the date
    StarRecord catalogue[kMaxStars];           // as read
    int32_t hasView = 0;
    const Vector3* cameraPosition = nullptr;
    const Vector3* cameraData1 = nullptr;  // kept for the camera's other values
    const Vector3* cameraData2 = nullptr;
    RenderContext* renderContext = nullptr;
    TextureLibrary textures;  // "data/etc/sky.ini": 1 sun, 3 star, 4..28 moon phases

    Sky();
    Sky(const Sky&) = delete;
    Sky& operator=(const Sky&) = delete;

    void setPlaceAndDate(float longitude, float latitude, int32_t year, int32_t month,
                         int32_t day);
    // Today's date from the computer's calendar.
    void setDateToday();
    void nextDay();
    void setClock(int32_t hour, int32_t minute);

    double sunDeclination() const;  // degrees
    Vector3 sunPosition() const;    // world direction, 300 long
    double sunElevation() const;    // degrees, -90..90
    double lunarAge() const;        // days
    double moonDeclination() const; // degrees
    Vector3 moonPosition() const;   // world direction, 300 long
    void updateCelestialFrame();
    void updateMoonSlot();
    // Turns the catalogue into stars for the date, then sets the frame for the clock.
    void turnStarField();

    // Stores the clock and the view (hasView when all four pointers are
    // given), reads the colour file and the star catalogue (random stars
    // when it is missing), builds the dome and loads the sky textures.
    // True when the texture list was read.
    bool load(const Vector3* cameraPosition, const Vector3* cameraData1,
              const Vector3* cameraData2, RenderContext* renderContext, int32_t hour,
              int32_t minute);
    void makeRandomStars();
    // Per frame, before drawing: dome colours, celestial frame and moon slot.
    void update(int32_t hour, int32_t minute);
    Vector3 colourAt(int32_t hour, int32_t minute, float elevation) const;
    Vector3 horizonColour() const;

    // Each true when it drew something; all false without a view.
    bool drawDome();
    bool drawMoon();
    bool drawSun();
    bool drawStars();
    // The roll in degrees (counter-clockwise as seen) that turns a moon
    // picture's lit limb toward the sun; waxing pictures are lit on the
    // right, waning ones on the left.
    float moonRoll() const;
};
