// Flight-test cards: the real fighter flown through the manoeuvres whose
// published figures for this class of aircraft it must show, each at three
// frame times, which must give the same flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "flight_cards/flight_rig.h"

namespace cards {
namespace {

// Each card is flown once per frame time (1/200, 1/60 and 1/20 s), each time on a fresh FlightRig;
// the first flight, at 1/200 s, is the reference that the agreeing figures are compared against.
constexpr std::array<float, 3> kFrameTimes = {1.0f / 200.0f, 1.0f / 60.0f, 1.0f / 20.0f};

// The figures one flight of a card produced, by name.
using Figures = std::map<std::string, double>;

// A figure passes only when low <= value <= high, both ends included. A bound naming a figure the
// flight did not produce stops the test at that frame time.
struct Bound {
    std::string figure;
    double low;
    double high;
};

// fly gets a newly built rig and returns the figures it measured. Every name in agreeing is read
// with at(), so each must be produced at all three frame times, whether or not it also has a
// bound.
struct Card {
    std::string name;
    std::function<Figures(FlightRig&)> fly;
    std::vector<Bound> bounds;
    // Figures that must agree within 3 % between the frame times.
    std::vector<std::string> agreeing;
};

// Holds a height (m) with the trim, as a pilot flying level does: the trim
// acts after the stick's dead band and shaping, so small corrections work.
// Its gain falls with the dynamic pressure; the same pilot at any frame time.
struct AltitudeHold {
    // The integral and the output are both clamped to ±50, the stick range, so a long climb error
    // cannot wind the trim further than that.
    PiController trim{0.4f, 0.15f, -50.0f, 50.0f};
    float target = 0.0f;  // m
    // Returns the trim setting to apply this frame. It turns the height error into a wanted climb
    // rate, then drives the climb-rate error through the PI term using the rig's frame time, so
    // the integral grows by the same amount per second at any frame time.
    float update(FlightRig& rig) {
        // 0.15 m/s per metre of error: 20 m low asks for 3 m/s up, and any error past about 67 m
        // asks for the 10 m/s limit.
        const float wantedClimb = std::clamp(0.15f * (target - rig.height()), -10.0f, 10.0f);
        const float knots = std::max(100.0f, rig.knots());
        // The gain scales with (230/knots)²: 1 at 230 kn and 0.25 at 460 kn. The 100 kn floor caps
        // it at 5.29 near the stall.
        const float schedule = (230.0f / knots) * (230.0f / knots);
        return trim.update((wantedClimb - rig.climbRate()) * schedule, rig.frameTime());
    }
};

// After 20 s braked at idle, records idle rpm. It then goes to full throttle and measures the time
// until rpm first reaches 95 %. If rpm never gets there within 15 s, -1 is returned, which fails
// the 3 to 6 s bound.
Figures spool(FlightRig& rig) {
    rig.placeOnGround();
    Figures f;
    rig.fly(20.0, [](FlightRig&) { return Controls{0, 0, 0, 0, true}; });
    f["idle rpm %"] = rig.aircraft.rpmPercent();
    double reached = -1.0;
    const double start = rig.time;
    rig.fly(15.0, [](FlightRig&) { return Controls{0, 0, 0, 100, true}; },
            [&](FlightRig& r) {
                // The first crossing is kept and the watch then returns false, so fly stops on
                // that frame instead of flying the full 15 s.
                if (reached < 0.0 && r.aircraft.rpmPercent() >= 95.0f) reached = r.time - start;
                return reached < 0.0;
            });
    f["seconds to 95 %"] = reached;
    return f;
}

// What a few seconds of flight from level at 230 kn show: the mean climb
// rate (m/s) and the change of speed (kn).
struct TrimTrial {
    double climb = 0.0;
    double speedChange = 0.0;
};

// Each trial starts afresh from level flight at 500 m and 230 kn with the engine settled at the
// throttle. It flies 4 s with neutral stick and averages the climb rate over every frame, so
// trials with different settings can be compared.
TrimTrial tryTrim(FlightRig& rig, float trim, float throttle, float pitch) {
    rig.placeAloft(500.0f, 230.0f, throttle, pitch);
    rig.aircraft.setPitchTrim(trim);
    const float knots0 = rig.knots();
    TrimTrial trial;
    long samples = 0;
    rig.fly(4.0, [&](FlightRig&) { return Controls{0, 0, 0, throttle, false}; }, [&](FlightRig& r) {
        trial.climb += r.climbRate();
        ++samples;
        return true;
    });
    trial.climb /= std::max(1L, samples);
    trial.speedChange = rig.knots() - knots0;
    return trial;
}

// Searches up to 8 rounds for the trim and throttle that give zero mean climb and no speed change.
// It then flies the result hands-off for 60 s and reports how far height, speed and angle of
// attack wander.
Figures trim(FlightRig& rig) {
    // Trim, throttle and the attitude of level flight found by short trial
    // flights from level at 230 kn, then set once.
    float trimSetting = 0.0f, throttle = 60.0f, pitch = 5.0f;
    for (int round = 0; round < 8; ++round) {
        const TrimTrial base = tryTrim(rig, trimSetting, throttle, pitch);
        const TrimTrial moreTrim = tryTrim(rig, trimSetting + 0.5f, throttle, pitch);
        const TrimTrial moreThrottle = tryTrim(rig, trimSetting, throttle + 5.0f, pitch);
        // One Newton step on the two unknowns.
        const double a = (moreTrim.climb - base.climb) / 0.5, b = (moreThrottle.climb - base.climb) / 5.0;
        const double c = (moreTrim.speedChange - base.speedChange) / 0.5,
                     d = (moreThrottle.speedChange - base.speedChange) / 5.0;
        // This is the determinant of [[a, b], [c, d]]. When it is nearly zero, the two controls
        // cannot be told apart and the search keeps its current settings.
        const double det = a * d - b * c;
        if (std::fabs(det) < 1e-9) break;
        // Cramer's rule for the step that cancels (climb, speedChange). Example: with a = 2, b =
        // 0, c = 0, d = 1 and a trial climbing 1 m/s, the trim changes by -0.5.
        trimSetting += static_cast<float>((-base.climb * d + base.speedChange * b) / det);
        throttle = std::clamp(throttle + static_cast<float>((base.climb * c - base.speedChange * a) / det), 0.0f, 100.0f);
        // The new settings are flown for 3 s, and the angle of attack they settle to becomes the
        // nose-up pitch at which the next round's trials are placed.
        rig.placeAloft(500.0f, 230.0f, throttle, pitch);
        rig.aircraft.setPitchTrim(trimSetting);
        rig.fly(3.0, [&](FlightRig&) { return Controls{0, 0, 0, throttle, false}; });
        pitch = rig.aircraft.angleOfAttack;
    }
    // The check flight starts from the found settings. Deviations are the largest absolute
    // departure from the starting height and speed; the angle of attack is kept as a low/high
    // range.
    rig.placeAloft(500.0f, 230.0f, throttle, pitch);
    rig.aircraft.setPitchTrim(trimSetting);
    const float height0 = rig.height();
    const float knots0 = rig.knots();
    Figures f;
    double heightDeviation = 0.0, knotsDeviation = 0.0, aoaLow = 90.0, aoaHigh = -90.0;
    rig.fly(60.0, [&](FlightRig&) { return Controls{0, 0, 0, throttle, false}; },
            [&](FlightRig& r) {
                heightDeviation = std::max<double>(heightDeviation, std::fabs(r.height() - height0));
                knotsDeviation = std::max<double>(knotsDeviation, std::fabs(r.knots() - knots0));
                aoaLow = std::min<double>(aoaLow, r.aircraft.angleOfAttack);
                aoaHigh = std::max<double>(aoaHigh, r.aircraft.angleOfAttack);
                return true;
            });
    f["trim"] = trimSetting;
    f["throttle"] = throttle;
    f["angle of attack low"] = aoaLow;
    f["angle of attack high"] = aoaHigh;
    f["height change m"] = heightDeviation;
    f["speed change kn"] = knotsDeviation;
    return f;
}

// Starts at 90 % of the envelope speed with full throttle and holds the height for 150 s. The
// ratio divides the final speed by the envelope speed at the final height, not at the target.
Figures levelSpeed(FlightRig& rig, float height) {
    rig.placeAloft(height, rig.envelopeKnots(height) * 0.9f, 100.0f);
    AltitudeHold hold;
    hold.target = height;
    rig.fly(150.0, [&](FlightRig& r) { return Controls{0, 0, 0, 100, false, hold.update(r)}; });
    Figures f;
    f["speed over envelope"] = rig.knots() / rig.envelopeKnots(rig.height());
    return f;
}

// Slows at idle holding height until the wing stalls, then lets go.
Figures stall(FlightRig& rig, bool flaps) {
    rig.placeAloft(3000.0f, 200.0f, 0.0f, 6.0f);
    if (flaps) {
        // After toggling, the flap angle is set straight to flaps.travel, so the slow-down happens
        // with the flaps fully down from its first frame.
        rig.aircraft.toggleFlaps();
        rig.aircraft.flaps.angle = rig.aircraft.flaps.travel;
    }
    AltitudeHold hold;
    hold.target = rig.height();
    // The wing's lift peaks at this angle of attack: past it, it has stalled.
    const float stallAngle = 35.0f - rig.aircraft.incidence;
    double stallKnots = -1.0;
    // At idle the hold keeps adding trim as the speed bleeds away. The watch stops on the first
    // frame past the stall angle and records the speed then; if no stall occurs, -1 remains and
    // fails the bound.
    rig.fly(150.0, [&](FlightRig& r) { return Controls{0, 0, 0, 0, false, hold.update(r)}; },
            [&](FlightRig& r) {
                if (r.aircraft.angleOfAttack > stallAngle) stallKnots = r.knots();
                return stallKnots < 0.0;
            });
    Figures f;
    f["stall knots"] = stallKnots;
    const float pitchAtStall = rig.pitchAngle();
    double lowestPitch = pitchAtStall, recovered = -1.0;
    const double released = rig.time;
    // Trim 0.0 is set every frame (not NaN), so the held trim is removed and the stick is neutral.
    // No drop below 20 degrees within 8 s reports 99, which fails the 5 s bound.
    rig.fly(8.0, [](FlightRig&) { return Controls{0, 0, 0, 0, false, 0.0f}; }, [&](FlightRig& r) {
        lowestPitch = std::min<double>(lowestPitch, r.pitchAngle());
        // Recovered once the wing is back on the straight part of its lift curve.
        if (recovered < 0.0 && r.aircraft.angleOfAttack < 20.0f) recovered = r.time - released;
        return true;
    });
    f["nose drop degrees"] = pitchAtStall - lowestPitch;
    f["seconds to recover"] = recovered < 0.0 ? 99.0 : recovered;
    return f;
}

Figures roll(FlightRig& rig) {
    // Full right stick at 10000 ft and 350 kn. rig.time counts from the rig's first frame and
    // nothing is flown before this, so the time recorded is the time since the stick moved.
    rig.placeAloft(feetToMetres(10000.0f), 350.0f, 80.0f);
    const float pitch0 = rig.pitchAngle();
    const float heading0 = rig.aircraft.heading;
    double reached = -1.0, pitchChange = 0.0;
    rig.fly(4.0, [](FlightRig&) { return Controls{50, 0, 0, 80, false}; },
            [&](FlightRig& r) {
                pitchChange = std::max<double>(pitchChange, std::fabs(r.pitchAngle() - pitch0));
                if (reached < 0.0 && r.bankAngle() >= 90.0f) reached = r.time;
                return reached < 0.0;
            });
    Figures f;
    f["seconds to 90 degrees"] = reached < 0.0 ? 99.0 : reached;
    f["pitch change degrees"] = pitchChange;
    float turn = std::fabs(rig.aircraft.heading - heading0);
    // Folds the difference across north, so headings of 359 and 1 degrees give 2 rather than 358.
    f["heading change degrees"] = std::min(turn, 360.0f - turn);
    f["sideslip degrees"] = std::fabs(rig.aircraft.sideslip);
    return f;
}

Figures sustainedTurn(FlightRig& rig) {
    // Mach 0.8 at a sound speed of 340.3 m/s, about 272 m/s; the card accepts Mach 0.76 to 0.84 at
    // 300 m.
    const float speed = 0.8f * 340.3f;
    rig.placeAloft(300.0f, metresPerSecondToKnots(speed), 100.0f);
    // Back stick holds the speed (more pull, more drag); bank holds the height.
    PiController pull{1.5f, 1.0f, -50.0f, 50.0f};
    // The input is the climb rate plus 0.1 times the metres above 300 m. Climbing or being high
    // asks for more bank, in the range 0 to 85 degrees.
    PiController bank{3.0f, 0.5f, 0.0f, 85.0f};
    // Proportional only: 2 units of stick per degree of bank error, clamped to the default ±50.
    PiController rollStick{2.0f, 0.0f};
    double loadSum = 0.0;
    long samples = 0;
    auto pilot = [&](FlightRig& r) {
        // This is positive when faster than the target, so the pull grows as the speed rises; 10
        // kn fast gives an error of 10.
        const float speedError = (metresPerSecondToKnots(speed) - r.knots()) * -1.0f;
        const float wantedBank = bank.update(r.climbRate() + 0.1f * (r.height() - 300.0f), r.frameTime());
        Controls c;
        c.pitch = pull.update(speedError, r.frameTime());
        c.roll = rollStick.update(wantedBank - r.bankAngle(), r.frameTime());
        c.throttle = 100.0f;
        return c;
    };
    // 30 s lets the three controllers settle; the load is then averaged over every frame of the
    // next 10 s.
    rig.fly(30.0, pilot);
    rig.fly(10.0, pilot, [&](FlightRig& r) {
        loadSum += r.aircraft.gLoad;
        ++samples;
        return true;
    });
    Figures f;
    f["load held g"] = samples > 0 ? loadSum / samples : 0.0;
    f["speed mach"] = rig.mach();
    return f;
}

Figures takeoff(FlightRig& rig) {
    rig.placeOnGround();
    // Flaps are toggled but not forced to full travel as in the stall. The aircraft then sits
    // braked for 4 s before the brake is released and full throttle is applied.
    rig.aircraft.toggleFlaps();
    rig.fly(4.0, [](FlightRig&) { return Controls{0, 0, 0, 0, true}; });
    const Vector3 start = rig.aircraft.position;
    double liftOffKnots = -1.0, roll = 0.0, groundPitch = -90.0;
    rig.fly(60.0, [](FlightRig& r) {
        Controls c;
        c.throttle = 100.0f;
        // Rotate at 130 kn toward 10 degrees of pitch.
        if (r.knots() >= 130.0f) c.pitch = std::clamp(4.0f * (10.0f - r.pitchAngle()), -50.0f, 50.0f);
        return c;
    }, [&](FlightRig& r) {
        // Any wheel force counts as touching. Lift-off needs no force and more than 3 m of height,
        // about a metre above the 1.96 m resting placement, so a brief skip off the ground does
        // not count.
        const bool touching = r.gear.noseForce > 0.0f || r.gear.leftForce > 0.0f || r.gear.rightForce > 0.0f;
        if (touching) groundPitch = std::max<double>(groundPitch, r.pitchAngle());
        if (!touching && r.height() > 3.0f) {
            liftOffKnots = r.knots();
            // The ground roll is the straight-line distance from the braked starting point.
            roll = length(subtract(r.aircraft.position, start));
            return false;
        }
        return true;
    });
    Figures f;
    f["lift-off knots"] = liftOffKnots;
    f["ground roll m"] = roll;
    f["pitch on the ground degrees"] = groundPitch;
    return f;
}

Figures atRest(FlightRig& rig) {
    rig.placeOnGround();
    rig.fly(3.0, [](FlightRig&) { return Controls{0, 0, 0, 0, true}; });
    // Each extreme starts beyond any plausible value, so the first frame replaces it.
    double highest = -1e9, lowest = 1e9, worstPitch = 0.0, worstBank = 0.0, gLow = 9.0, gHigh = -9.0;
    rig.fly(5.0, [](FlightRig&) { return Controls{0, 0, 0, 0, true}; }, [&](FlightRig& r) {
        highest = std::max<double>(highest, r.height());
        lowest = std::min<double>(lowest, r.height());
        worstPitch = std::max<double>(worstPitch, std::fabs(r.pitchAngle()));
        worstBank = std::max<double>(worstBank, std::fabs(r.bankAngle()));
        gLow = std::min<double>(gLow, r.aircraft.gLoad);
        gHigh = std::max<double>(gHigh, r.aircraft.gLoad);
        return true;
    });
    Figures f;
    f["resting height m"] = rig.height();
    f["height wander m"] = highest - lowest;
    f["pitch degrees"] = worstPitch;
    f["bank degrees"] = worstBank;
    f["speed braked m/s"] = length(rig.aircraft.velocity);
    f["g load low"] = gLow;
    f["g load high"] = gHigh;
    double releasedAttitude = 0.0;
    // Default Controls release the brake and leave the trim alone. This shows whether the aircraft
    // stays level once unbraked.
    rig.fly(5.0, [](FlightRig&) { return Controls{}; }, [&](FlightRig& r) {
        releasedAttitude = std::max<double>(releasedAttitude,
                                            std::max(std::fabs(r.pitchAngle()), std::fabs(r.bankAngle())));
        return true;
    });
    f["attitude after release degrees"] = releasedAttitude;
    return f;
}

Figures touchdown(FlightRig& rig) {
    rig.placeOnGround();
    const float restHeight = rig.height();
    // 140 kn, 3 m/s down, just above the ground, flaps down, gear down.
    rig.aircraft.toggleFlaps();
    rig.aircraft.flaps.angle = rig.aircraft.flaps.travel;
    // The velocity points along the fuselage's first world axis at 140 kn, with the vertical part
    // then overwritten to 3 m/s down. The aircraft is placed 0.6 m above its resting height.
    rig.root().velocity = scale(rig.root().worldAxes[0], knotsToMetresPerSecond(140.0f));
    rig.root().velocity.z = -3.0f;
    Vector3 p = rig.aircraft.position;
    rig.root().setPosition(p.x, p.y, restHeight + 0.6f);
    rig.aircraft.firstStep = true;
    double contact = -1.0, arrested = -1.0, peakAfter = -1e9, worstMain = 0.0, worstNose = 0.0;
    rig.fly(3.0, [](FlightRig&) { return Controls{0, 0, 0, 40, false}; }, [&](FlightRig& r) {
        // Only the main wheels mark contact. Arrest is the first frame after contact with the
        // descent slower than 0.3 m/s. Without an arrest, peakAfter stays at -1e9 and the bounce
        // fails the -1 m bound.
        const bool touching = r.gear.leftForce > 0.0f || r.gear.rightForce > 0.0f;
        if (contact < 0.0 && touching) contact = r.time;
        if (contact >= 0.0) {
            if (arrested < 0.0 && r.climbRate() > -0.3f) arrested = r.time - contact;
            if (arrested >= 0.0) peakAfter = std::max<double>(peakAfter, r.height());
        }
        // Compressions are tracked over the whole 3 s, both before and after contact.
        worstMain = std::max<double>(worstMain, std::max(r.gear.leftCompression, r.gear.rightCompression));
        worstNose = std::max<double>(worstNose, r.gear.noseCompression);
        return true;
    });
    Figures f;
    f["seconds to arrest"] = arrested < 0.0 ? 99.0 : arrested;
    f["bounce m"] = peakAfter - restHeight;
    f["main compression m"] = worstMain;
    f["nose compression m"] = worstNose;
    return f;
}

Figures fuel(FlightRig& rig) {
    rig.placeAloft(150.0f, 500.0f, 100.0f);
    rig.aircraft.fuelMass = 60.0f;  // kg: the last minute of a full tank
    AltitudeHold hold;
    hold.target = 150.0f;
    // Read once at the start, before any fuel has burned.
    const float flow = rig.aircraft.fuelFlow();
    double emptyAt = -1.0;
    rig.fly(90.0, [&](FlightRig& r) { return Controls{0, 0, 0, 100, false, hold.update(r)}; },
            [&](FlightRig& r) {
                if (emptyAt < 0.0 && r.aircraft.fuelMass <= 0.0f) emptyAt = r.time;
                // Flying continues 10 s past empty, so the last figure is the rpm 10 s after the
                // fuel ran out; otherwise it stops at 90 s.
                return emptyAt < 0.0 || r.time < emptyAt + 10.0;
            });
    Figures f;
    f["flow lb/h"] = flow;
    f["seconds to empty"] = emptyAt;
    f["flow at empty"] = rig.aircraft.fuelFlow();
    f["rpm 10 s after empty"] = rig.aircraft.rpmPercent();
    return f;
}

const std::vector<Card>& allCards() {
    // kg/s at full rpm, sea level: 10000 lb/h x 0.4536 / 3600.
    const double fullBurn = 10000.0 * 0.4536 / 3600.0;
    // Built once on first call. The order gives each card's test parameter index. A figure listed
    // only in agreeing, such as resting height, is compared between frame times but has no bound.
    static const std::vector<Card> cards = {
        {"spool", spool, {{"idle rpm %", 53, 57}, {"seconds to 95 %", 3, 6}}, {"idle rpm %", "seconds to 95 %"}},
        {"trim", trim,
         {{"angle of attack low", 4, 8}, {"angle of attack high", 4, 8}, {"height change m", 0, 100},
          {"speed change kn", 0, 10}},
         {"angle of attack low"}},
        {"level speed at sea level", [](FlightRig& r) { return levelSpeed(r, 150.0f); },
         {{"speed over envelope", 0.95, 1.05}}, {"speed over envelope"}},
        {"level speed at 10000 ft", [](FlightRig& r) { return levelSpeed(r, feetToMetres(10000.0f)); },
         {{"speed over envelope", 0.95, 1.05}}, {"speed over envelope"}},
        {"stall clean", [](FlightRig& r) { return stall(r, false); },
         {{"stall knots", 115, 150}, {"nose drop degrees", 2, 90}, {"seconds to recover", 0, 5}}, {"stall knots"}},
        {"stall with flaps", [](FlightRig& r) { return stall(r, true); },
         {{"stall knots", 95, 130}, {"nose drop degrees", 2, 90}, {"seconds to recover", 0, 5}}, {"stall knots"}},
        {"roll", roll,
         {{"seconds to 90 degrees", 0, 2}, {"pitch change degrees", 0, 10}, {"heading change degrees", 0, 15},
          {"sideslip degrees", 0, 5}},
         {"seconds to 90 degrees"}},
        {"sustained turn", sustainedTurn, {{"load held g", 6, 8.5}, {"speed mach", 0.76, 0.84}}, {"load held g"}},
        {"takeoff", takeoff,
         {{"lift-off knots", 130, 170}, {"ground roll m", 300, 1200}, {"pitch on the ground degrees", -5, 15}},
         {"lift-off knots", "ground roll m"}},
        {"at rest", atRest,
         {{"height wander m", 0, 0.01}, {"pitch degrees", 0, 1}, {"bank degrees", 0, 1}, {"speed braked m/s", 0, 0.05},
          {"g load low", 0.95, 1.05}, {"g load high", 0.95, 1.05}, {"attitude after release degrees", 0, 1}},
         {"resting height m"}},
        {"touchdown", touchdown,
         {{"seconds to arrest", 0, 0.5}, {"bounce m", -1, 0.3}, {"main compression m", 0, 0.3}, {"nose compression m", 0, 0.3}},
         {}},
        {"fuel", fuel,
         {{"flow lb/h", 9900, 10100}, {"seconds to empty", 60.0 / fullBurn * 0.97, 60.0 / fullBurn * 1.03},
          {"flow at empty", 0, 0}, {"rpm 10 s after empty", 0, 90}},
         {"seconds to empty"}},
    };
    return cards;
}

class FlightCard : public ::testing::TestWithParam<size_t> {};

// A card that fails its bounds at one frame time still flies the rest, because the bound checks
// use EXPECT. A missing rig or a missing figure ends the test through ASSERT.
TEST_P(FlightCard, ShowsThePublishedFiguresAtEveryFrameTime) {
    const Card& card = allCards()[GetParam()];
    std::vector<Figures> flights;
    for (float frameTime : kFrameTimes) {
        FlightRig rig(frameTime);
        ASSERT_TRUE(rig.ready());
        flights.push_back(card.fly(rig));
        const Figures& f = flights.back();
        for (const auto& [name, value] : f)
            std::printf("%-26s 1/%-4.0f %-28s %10.3f\n", card.name.c_str(), 1.0f / frameTime,
                        name.c_str(), value);
        for (const Bound& b : card.bounds) {
            ASSERT_TRUE(f.count(b.figure)) << b.figure;
            const double v = f.at(b.figure);
            EXPECT_TRUE(v >= b.low && v <= b.high && std::isfinite(v))
                << card.name << " at 1/" << 1.0f / frameTime << " s: " << b.figure << " = " << v
                << ", wanted " << b.low << " to " << b.high;
        }
    }
    // Each agreeing figure must lie within 3 % of its 1/200 s value. A reference of 5.0 allows
    // ±0.15; a reference of 0 allows no difference at all.
    for (const std::string& name : card.agreeing) {
        const double reference = flights[0].at(name);
        for (size_t i = 1; i < flights.size(); ++i)
            EXPECT_NEAR(flights[i].at(name), reference, std::fabs(reference) * 0.03)
                << card.name << ": " << name << " at 1/" << 1.0f / kFrameTimes[i] << " s";
    }
}

// Test names may hold only letters, digits and underscores, so every other character becomes an
// underscore; "level speed at 10000 ft" becomes level_speed_at_10000_ft.
std::string cardName(const ::testing::TestParamInfo<size_t>& info) {
    std::string name = allCards()[info.param].name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Range is half-open, so the parameters 0 to size-1 give one test per card.
INSTANTIATE_TEST_SUITE_P(Cards, FlightCard, ::testing::Range<size_t>(0, allCards().size()), cardName);

}  // namespace
}  // namespace cards
