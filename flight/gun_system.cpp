/*
 * Flies the gun's rounds as point masses. fire takes a free slot, turns the aircraft's forward
 * axis by a random dispersion and starts the round at the muzzle with the aircraft's velocity
 * added. advance then integrates each live round in substeps through stepRound, under gravity and
 * a drag coefficient chosen by Mach from a table picked by cross-section. predict flies one
 * undispersed round through the same integrator, stores where it passes each range mark in
 * per-mark ring buffers, and picks the sight points from them. configure fills the range marks
 * that predict relies on and clears all state through reset.
 */
#include "flight/gun_system.h"

#include <cmath>

#include "flight/atmosphere.h"
#include "math/matrix4.h"
#include "math/random_generator.h"
#include "scene/model.h"

namespace {

// Grains to kilograms: 150 grains gives about 0.00972 kg.
constexpr double kKilogramsPerGrain = 6.479891e-05;
constexpr double kPi = 3.14159265358979323846;
constexpr float kSpeedOfSoundForDrag = 331.46f;  // m/s, fixed for the drag table
constexpr float kDefaultStep = 0.01f;            // s
constexpr float kDefaultLifetime = 1.5f;         // s
constexpr float kPredictStep = 0.01f;            // s
constexpr float kPredictHorizon = 5.5f;          // s
// Bounds the work of one advance however small the step.
constexpr int kMaxSubsteps = 1000;
const float kFixedRangeMarks[] = {300.0f, 600.0f, 900.0f};  // m

// Drag coefficients: C0 below M1, half a sine up to the peak at M2, then
// straight lines to C3 at M3 and C4 at M4.
struct DragTable {
    // A 12.7 mm calibre has a 0.0001267 m^2 cross-section, so its key is trunc(12.67) = 12.
    int key;  // trunc(cross-section m^2 x 100000)
    float c0, m1, peak, m2, c3, m3, c4, m4;
};
const DragTable kDragTables[] = {
    {4, 0.158f, 0.7f, 0.378f, 1.05f, 0.28f, 2.0f, 0.24f, 2.5f},
    {12, 0.111f, 0.75f, 0.38f, 1.25f, 0.342f, 2.0f, 0.295f, 3.0f},
    {314, 0.111f, 0.75f, 0.378f, 1.25f, 0.322f, 2.0f, 0.285f, 3.0f},
};

// Calibres without a table of their own take the one nearest in size.
const DragTable& dragTableFor(float crossSection) {
    // The strict comparison keeps the earlier table on a tie: key 163 sits 151 from both 12 and
    // 314 and takes the table for 12.
    const double key = std::trunc(double(crossSection) * 100000.0);
    const DragTable* best = &kDragTables[0];
    for (const DragTable& t : kDragTables)
        if (std::fabs(key - t.key) < std::fabs(key - best->key)) best = &t;
    return *best;
}

// The world point is relative to the model's position, so adding the two places the muzzle in the
// world.
Vector3 muzzleOf(const Model& model) { return add(model.position, model.worldPoints[0]); }

// Gravity and drag on a round (N) and the acceleration they give it (m/s^2).
// A round at rest or without mass feels no drag.
Vector3 accelerationOf(const GunSystem& gun, const Vector3& velocity, float density,
                       Vector3& force) {
    const Ammunition& ammo = gun.ammunition;
    const Vector3 gravity(0.0f, 0.0f, -kGravity);
    force = scale(gravity, ammo.mass);
    const double speed = length(velocity);
    // The negated tests also send a NaN speed or mass to the gravity-only case, with force left as
    // the weight.
    if (!(speed > 0.0) || !(ammo.mass > 0.0f)) return gravity;
    // Drag is 0.5 rho v^2 Cd A. Mach uses a fixed speed of sound at every altitude, while density
    // follows altitude.
    const double dragMagnitude = speed * speed * 0.5 * density *
                                 gun.dragCoefficient(float(speed / kSpeedOfSoundForDrag)) *
                                 ammo.crossSection;
    // Scaling velocity by -drag/speed points the drag against the motion with exactly
    // dragMagnitude.
    force = add(force, scale(velocity, -dragMagnitude / speed));
    return scale(force, 1.0 / ammo.mass);
}

// One step of h seconds: velocity from the acceleration at the start, the
// position along the matching parabola.
void stepRound(const GunSystem& gun, Projectile& p, float density, double h) {
    // accelerationOf writes forceNext, so after the step each Next field matches its current
    // field.
    const Vector3 a = accelerationOf(gun, p.velocity, density, p.forceNext);
    p.velocityNext = add(p.velocity, scale(a, h));
    p.positionNext = add(p.position, add(scale(p.velocity, h), scale(a, 0.5 * h * h)));
    p.force = p.forceNext;
    p.velocity = p.velocityNext;
    p.position = p.positionNext;
}

// Density (kg/m^3) at the aircraft's altitude: one value for every round.
float airDensity(const Model* model) {
    // Without a model, density is taken at altitude 0.
    return standardAtmosphere(model != nullptr ? model->position.z : 0.0f);
}

void record(SightHistory& history, const Vector3& point, double stamp) {
    history.points[history.next] = point;
    history.stamps[history.next] = stamp;
    // Ring buffer: after 255 entries the oldest is overwritten and count stays at 255.
    history.next = (history.next + 1) % kSightHistory;
    if (history.count < kSightHistory) ++history.count;
}

}  // namespace

Ammunition makeAmmunition(float muzzleSpeed, float formFactor, float grains, float calibreMm,
                          float dispersion) {
    Ammunition a;
    a.muzzleSpeed = muzzleSpeed;
    a.formFactor = formFactor;
    a.mass = float(grains * kKilogramsPerGrain);
    const double radius = calibreMm * 0.001 * 0.5;
    a.crossSection = float(kPi * radius * radius);
    a.dispersion = dispersion;
    return a;
}

void GunSystem::configure(Model* model_, float step_, int32_t projectiles,
                          const Ammunition& ammunition_, float lifetime_,
                          RandomGenerator* random_) {
    model = model_;
    step = step_;
    projectilesLeft = projectiles > 0 ? projectiles : 0;
    ammunition = ammunition_;
    // Only a negative lifetime takes the default. Zero is kept and retires each round at its first
    // advance past its firing time.
    lifetime = lifetime_ >= 0.0f ? lifetime_ : kDefaultLifetime;
    random = random_;
    rangeMarkCount = 0;
    for (float mark : kFixedRangeMarks) rangeMarks[rangeMarkCount++] = mark;
    // This makes four marks, and predict overwrites index 3.
    rangeMarks[rangeMarkCount++] = 0.0f;  // the target's distance, set by predict
    reset();
}

void GunSystem::reset() {
    for (Projectile& p : projectiles) p = Projectile();
    for (SightHistory& h : histories) h = SightHistory();
    for (Vector3& s : sightPoints) s = Vector3();
}

float GunSystem::dispersionAngle(float x) const {
    // Arc-minutes over 60 give degrees. x = 0 gives 0; x = ±3 gives 1 - e^-4.5 ≈ 0.989 of the
    // dispersion, so 3 arc-minutes becomes about 0.049 degrees.
    return float(ammunition.dispersion * (1.0 - std::exp(-double(x) * x / 2.0)) / 60.0);
}

bool GunSystem::fire(double time, float lead) {
    if (projectilesLeft < 1 || model == nullptr) return false;
    Projectile* slot = nullptr;
    for (Projectile& p : projectiles)
        if (!p.active) {
            slot = &p;
            break;
        }
    // With all 100 slots busy the shot fails, and no round is spent.
    if (slot == nullptr) return false;

    Vector3 direction = model->worldAxes[0];
    if (random != nullptr) {
        Vector3 a(random->next() - 0.5f, random->next() - 0.5f, random->next() - 0.5f);
        normalize(a);
        const float angle = dispersionAngle(random->next() * 6.0f - 3.0f);
        // The axis is perpendicular to the boresight, so the turn tilts the round off it in a
        // random direction.
        const Vector3 axis = cross(direction, a);
        // rotateVector leaves the direction alone when a lies along it.
        direction = rotateVector(direction, angle, axis.x, axis.y, axis.z);
        normalize(direction);
    }

    Projectile& p = *slot;
    p = Projectile();
    p.active = true;
    p.velocity = p.velocityNext =
        add(scale(direction, ammunition.muzzleSpeed), model->velocity);
    p.position = muzzleOf(*model);
    if (lead > 0.0f) p.position = add(p.position, scale(p.velocity, lead));
    p.positionNext = p.position;
    // Stamping the round's own firing time lets the next advance carry it from there to the
    // frame's time.
    p.lastUpdate = p.fireTime = time;
    --projectilesLeft;
    return true;
}

void GunSystem::advance(double time) {
    const float density = airDensity(model);
    const double maxStep = step > 0.0f ? step : kDefaultStep;
    for (Projectile& p : projectiles) {
        if (!p.active) continue;
        const double dt = time - p.lastUpdate;
        // A step that is not forward leaves lastUpdate alone; lastUpdate moves before the lifetime
        // check, so a retired round is stamped too.
        if (!(dt > 0.0)) continue;
        p.lastUpdate = time;
        if (time - p.fireTime > lifetime) {
            p.active = false;
            continue;
        }
        // The step is a float: 0.01f lies a hair under 0.01 s.
        const double wanted = std::ceil(dt / maxStep - 1e-6);
        // The cap sets the work: a 20 s gap at 0.01 s wants 2000 substeps, gets 1000, and so h is
        // 0.02 s.
        const int substeps = wanted < 1.0 ? 1 : wanted > kMaxSubsteps ? kMaxSubsteps : int(wanted);
        const double h = dt / substeps;
        for (int i = 0; i < substeps; ++i) stepRound(*this, p, density, h);
    }
}

void GunSystem::predict(double time, float targetDistance) {
    if (model == nullptr || rangeMarkCount < 1) return;
    const int marks = rangeMarkCount < kMaxRangeMarks ? rangeMarkCount : kMaxRangeMarks;
    rangeMarks[marks - 1] = targetDistance;

    const float density = airDensity(model);
    const Vector3 muzzle = muzzleOf(*model);
    Projectile round;
    round.position = muzzle;
    round.velocity = add(scale(model->worldAxes[0], ammunition.muzzleSpeed), model->velocity);

    bool reached[kMaxRangeMarks] = {};
    int left = marks;
    // 5.5 / 0.01 + 0.5 rounds to 550 steps; the loop also stops once every mark is passed.
    const int steps = int(kPredictHorizon / kPredictStep + 0.5f);
    for (int n = 1; n <= steps && left > 0; ++n) {
        stepRound(*this, round, density, kPredictStep);
        const double flown = length(subtract(round.position, muzzle));
        for (int i = 0; i < marks; ++i) {
            // Distance is straight-line from the muzzle. Each mark is recorded once, at the first
            // step at or past it; a NaN mark is never reached.
            if (reached[i] || !(flown >= rangeMarks[i])) continue;
            reached[i] = true;
            --left;
            // With time 10 s, a mark passed on step 80 is stamped 10.8 s, the moment a round fired
            // now would be there.
            record(histories[i], round.position, time + n * double(kPredictStep));
        }
    }

    for (int i = 0; i < marks; ++i) {
        const SightHistory& h = histories[i];
        int nearest = -1;
        // At time 10 s, a mark with 0.8 s of flight has its nearest stamp in the entry recorded at
        // 9.2 s. That entry shows where a round fired then is now. An empty history leaves its
        // sight point unchanged.
        for (int e = 0; e < h.count; ++e)
            if (nearest < 0 ||
                std::fabs(h.stamps[e] - time) < std::fabs(h.stamps[nearest] - time))
                nearest = e;
        if (nearest >= 0) sightPoints[i] = h.points[nearest];
    }
}

float GunSystem::dragCoefficient(float mach) const {
    const DragTable& t = dragTableFor(ammunition.crossSection);
    double c;
    // The negated test sends a NaN Mach to c0.
    if (!(mach >= t.m1)) {
        c = t.c0;
    } else if (mach < t.m2) {
        // The phase runs from 270 to 450 degrees, so the sine rises from -1 to 1. For key 12 at
        // Mach 1.0 the phase is 360 and c is 0.111 + 0.269 × 0.5 = 0.2455.
        const double phase = (mach - t.m1) / (t.m2 - t.m1) * 180.0 + 270.0;
        c = t.c0 + (t.peak - t.c0) * 0.5 * (1.0 + std::sin(phase * kRadiansPerDegree));
    } else if (mach < t.m3) {
        c = t.peak + (t.c3 - t.peak) * (mach - t.m2) / (t.m3 - t.m2);
    } else if (mach < t.m4) {
        c = t.c3 + (t.c4 - t.c3) * (mach - t.m3) / (t.m4 - t.m3);
    } else {
        // Past the table the round keeps its last coefficient.
        c = t.c4;
    }
    // Any coefficient below 0.001 falls back to c0.
    return c < 0.001 ? t.c0 : float(c);
}
