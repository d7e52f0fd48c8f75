// The head-up display: text readouts, heading tape, readout boxes, ground
// warning, pitch ladder, flight-path marker, waypoint cue and gunsight, all
// laid out on the 1024 x 768 canvas and scaled to the window, in the HUD
// colour. Every line and text is drawn over a thin contrasting outline so
// the HUD reads on a bright sky and over snow as well as over dark ground.
//
// World loading makes the one Hud and sets it up; the flight frame gives it
// the radar altitude every frame and calls its drawing operations; the
// flight input changes its colour, brightness, display switch and active
// waypoint.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hud/transform2d.h"
#include "math/vector3.h"

struct GunSystem;
struct Model;
struct RenderContext;

constexpr int kMaxWaypoints = 28;

// Time to go, in whole hours (at most 99), minutes and seconds.
struct TimeToGo {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// Distance (m) at horizontal speed (m/s). Below a crawl, or for a value
// that is not a number, 0:0:0; anything beyond 99 hours shows 99 hours.
TimeToGo timeToGo(double distance, double speed);
// The altitude readout: "R" and feet above the ground while the radar
// altitude (m) lies strictly between 0 and 1524, else the barometric
// altitude (ft).
std::string altitudeText(float radarAltitude, float altitudeFeet);
// Distance (m) in nautical miles and the waypoint number.
std::string waypointText(double distance, int number);
std::string timeText(const TimeToGo& t);
// The cross of the ground warning blinks 0.2 s on, 0.2 s off; it is off
// exactly at its start and at every 0.2 s boundary.
bool groundWarningLit(uint32_t millisecondsSinceStart);
// Heading (degrees) of a horizontal direction brought to 180..540: north
// is 360, and so are the headings below 180 raised by a turn.
float tapeHeading(float x, float y);

struct HudLine {
    float x0, y0, x1, y1;
};

// One mark of the heading tape: a tick, and for the tens its label.
struct TapeMark {
    float x = 0.0f;
    bool labelled = false;
    std::string label;
};

struct Hud {
    // ---- text and waypoint cue
    std::vector<Vector3> waypoints;  // m, world; z is ignored
    int32_t activeWaypoint = 0;
    const Model* aircraft = nullptr;  // position, horizontal heading, velocity
    RenderContext* textContext = nullptr;
    float screenWidth = 1024.0f;  // pixels
    float screenHeight = 768.0f;
    float fieldOfView = 45.0f;    // degrees, vertical
    float radarAltitude = 0.0f;   // m above the ground
    float red = 0.0f, green = 1.0f, blue = 0.0f;
    uint8_t fighterLayout = 0;
    uint8_t displayOn = 1;  // I and O switch the symbols off and on
    // Developer counters stepped by the keys 1, 2 and 3, shown by the debug overlay.
    int32_t debugCounters[3] = {0, 0, 0};

    // ---- the panel element under the HUD (canvas rectangle, pictures)
    float elementRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // x0, y0, x1, y1
    GLuint elementTexture = 0;

    // ---- the HUD window (canvas) and its centre mark (pixels)
    float windowRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // x0, y0, x1, y1
    float centreX = 0.0f;
    float centreY = 0.0f;

    // ---- pitch ladder
    GLuint ladderTexture = 0;
    float ladderHalfSpan = 1.0f / 38.0f;
    float ladderMargin = 0.054f;
    int ladderCorners[4][2] = {};  // pixels: (x0, y0), (x1, y0), (x1, y1), (x0, y1)
    float ladderOffsetX = 0.0f;    // pixels
    float ladderOffsetY = 0.0f;
    Transform2d transform2d;

    // ---- flight-path marker
    float markerOffsetY = 0.0f;  // pixels
    float markerScale = 0.31f;
    GLuint markerTexture = 0;
    float markerTexCoords[4][2] = {};

    // ---- heading tape
    float tapeHalfRange = 19.0f;  // degrees either side
    float tapeHalfWidth = 0.0f;   // pixels
    float tapeCenterX = 0.0f;
    float tapeRightX = 0.0f;
    float tapeLeftX = 0.0f;
    float tapeY = 0.0f;

    // ---- gunsight: the target, the gun's sight points and range marks
    const Model* target = nullptr;
    const GunSystem* gun = nullptr;
    // Canvas position of the range readout, pipper and mark radii, tick
    // length, target box half-size (canvas units) and the farthest range
    // (km) the sight shows.
    float sightReadoutX = 569.0f, sightReadoutY = 301.0f;
    float pipperRadius = 12.0f, markRadius = 4.0f, tickLength = 7.0f, targetBox = 6.0f;
    float sightRangeKm = 2.5f;

    // ---- the HUD glass
    GLuint glassTexture = 0;

    // ---- the layout in canvas units and window-width factors, from which
    // the pixel values above follow the window size
    float ladderCanvas[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float ladderOffsetXFactor = 0.0f;
    float ladderOffsetYFactor = 0.0f;
    float markerOffsetYFactor = 0.0f;
    float centreCanvas[2] = {512.0f, 384.0f};
    float tapeCanvas[3] = {512.0f, 0.0f, 0.0f};  // centre x, base line y, half width

    // ---- the ground warning's blink starts with its first showing
    bool warningStarted = false;
    uint32_t warningStart = 0;  // ms

    // The 3D view the symbols that stand on world points are projected with.
    double viewModel[16] = {};
    double viewProjection[16] = {};
    int viewPort[4] = {0, 0, 1, 1};
    bool viewCaptured = false;
    // Pixels by which the caller moved the HUD window's symbols (the cockpit
    // view's head offsets): world points stay where the view puts them.
    float shiftX = 0.0f;
    float shiftY = 0.0f;

    // ---- set-up (hud.cpp)
    void setup(float width, float height, float fov, RenderContext* context, const Model* model,
               int colourIndex);
    // A new window size: every pixel value of the layout follows it.
    void setScreenSize(float width, float height);
    void relayout();
    void setFieldOfView(float degrees) { fieldOfView = degrees; }
    void setMarkerOffsetY(float factor);
    void setLadderOffsetX(float factor);
    void setElement(float x0, float y0, float x1, float y1, GLuint picture);
    // The HUD window and the ladder: corners and centre height in canvas units.
    void setWindowAndLadder(float x0, float y0, float x1, float y1, float cornerX0,
                            float cornerY0, float cornerX1, float cornerY1, GLuint picture,
                            float halfSpan, float centreHeight, float margin, float offsetYFactor);
    void setCentreMark(float x, float y);  // canvas units
    void setMarker(float left, float right, float top, float bottom, GLuint texture);
    void setGunsight(const Model* targetModel, float readoutX, float readoutY, float pipper,
                     float mark, float tick, float box, float rangeKm);
    void setTape(float centerX, float y, float halfWidth, float halfRange, uint8_t fighter);

    void clearWaypoints();
    // False, adding nothing, once the list holds kMaxWaypoints.
    bool addWaypoint(const Vector3& point);
    void nextWaypoint();
    void previousWaypoint();

    // 0 green, 1 yellow, 2 black, 3 white, 4 red.
    void setColourIndex(int index);
    // Adds delta to every colour component, each kept within 0..1.
    void adjustBrightness(float delta);

    // ---- geometry
    float scaleX() const { return screenWidth / 1024.0f; }
    float scaleY() const { return screenHeight / 768.0f; }
    float xs(float v) const { return scaleX() * v; }
    float ys(float v) const { return scaleY() * v; }
    // A canvas point in whole window pixels.
    void canvasPoint(float x, float y, int& px, int& py) const;
    // Pixels on the window of a direction turned by the angle (degrees, held
    // within 80 either way; not a number counts as 0) from the view's axis.
    float headOffsetX(float yawDegrees) const;
    float headOffsetY(float pitchDegrees) const;
    // Degrees of the waypoint as the aircraft sees it: 180 dead ahead,
    // 0..180 to the left, -180..0 to the right.
    float relativeBearing(const Vector3& position, const Vector3& heading,
                          const Vector3& waypoint) const;
    // The active waypoint's distance (m) and time to go from the aircraft.
    double waypointDistance() const;
    TimeToGo waypointTimeToGo() const;

    // Keeps the current GL matrices and viewport for projecting world points.
    void captureView();
    // Window pixel (y downwards) of a world point in front of the eye.
    bool project(const Vector3& world, float& sx, float& sy) const;

    // ---- text (hud_text.cpp)
    void drawCockpitText(float airspeed, float altitude, float gLoad, float mach, float offsetX,
                         float offsetY, int rpm, float angleOfAttack, float verticalSpeed);
    void drawHudText(float airspeed, float altitude, float gLoad, float mach, float offsetX,
                     float offsetY, float angleOfAttack, float verticalSpeed);
    void drawWaypointCue();

    // ---- heading tape (heading_tape.cpp)
    float tapeX(float d) const;
    // The ticks and labels of the tape at heading h (degrees, 180..540).
    std::vector<TapeMark> tapeMarks(float h) const;
    // x of the waypoint marker at heading h and bearing b (both 180..540).
    float waypointMarkX(float h, float b, float relative) const;
    // Moved by (dx, dy) pixels; false, drawing nothing, without an aircraft.
    bool drawHeadingTape(float dx, float dy);

    // ---- boxes and ground warning (hud_boxes.cpp)
    void drawReadoutBoxes();
    void drawGroundWarning(uint32_t nowMilliseconds);
    void drawCentreMark();
    // The panel element and the HUD glass: pictures on the window (current
    // projection in window pixels); the glass over the HUD window grown by
    // the margins (canvas units) and moved by (dx, dy) pixels, tinted in the
    // HUD colour or white.
    void drawElement();
    void drawGlass(float left, float top, float right, float bottom, float dx, float dy,
                   bool tinted);

    // ---- pitch ladder and flight-path marker
    // Texture window of the ladder at a pitch (degrees): v at the top and bottom.
    void ladderWindow(float pitch, float& vTop, float& vBottom) const;
    // The four mapped corners of the ladder and of the marker.
    void ladderQuad(float roll, float angleOfAttack, float sideslip, int out[4][2]);
    void markerQuad(float angleOfAttack, float sideslip, int out[4][2]);
    void drawPitchLadder(float pitch, float roll, float angleOfAttack, float sideslip);
    void drawFlightPathMarker(float angleOfAttack, float sideslip);

    // ---- gunsight (gunsight.cpp)
    void drawGunsight();

    // ---- drawing helpers (hud.cpp)
    // Lines in the HUD colour over their outline, in the current projection.
    void drawLines(const std::vector<HudLine>& lines) const;
    void drawCircle(float cx, float cy, float radius, std::vector<HudLine>& out) const;
    // Text on window pixels (y from the top), over its outline.
    void printText(float x, float y, const char* text, float scaleX, float scaleY) const;
    // The outline's colour: dark under a light HUD colour, light under a dark one.
    void outlineColour(float rgba[4]) const;
    // A picture through four window points, in the HUD colour, blended.
    void drawTurnedPicture(GLuint texture, const int corners[4][2], const float texCoords[4][2]) const;
};
