// One hour of simulated flight of the full carrier fighter (its model tree,
// landing gear and gun firing bursts) stepped at 60 frames per second with
// no drawing, beside the cost of one clear-and-swap frame at 1024 x 768.
//   ./build/bench/flight_model_bench [simulated seconds, default 3600]
// Run from the repository root after the data tree was generated.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench_support.h"
#include "flight/aircraft_setup.h"
#include "flight/curve_set.h"
#include "flight/flight_step.h"
#include "flight/gun_system.h"
#include "flight/landing_gear.h"
#include "flight/player_aircraft.h"
#include "math/random_generator.h"
#include "scene/model.h"
#include "shell/aircraft_loading.h"

int main(int argc, char** argv) {
    const double simulated = argc > 1 ? std::atof(argv[1]) : 3600.0;
    const double ceiling = bench::clearAndSwapRate(1024, 768, 2.0);

    auto folder = bench::enterWorkingFolder(2);
    bench::BenchWindow window(64, 64);
    loadAircraft();
    loadCurves();
    PlayerAircraft aircraft;
    LandingGear gear;
    setupAircraft(aircraft, VardexAircraft, fighterAircraftParts(), nullptr,
                  Vector3(240000.0f, -635071.0f, 3000.0f), 400.0f, 0.0f);
    configureFighterGear(gear, nullptr);
    RandomGenerator random;
    random.reset(1.0f, 2.0f);
    GunSystem gun;
    gun.configure(fighterParts[Fuselage], 0.01f, 444300,
                  makeAmmunition(1015.98f, 0.43f, 720.0f, 12.7f, 10.35f), 1.5f, &random);

    const double frame = 1.0 / 60.0;
    const long frames = std::lround(simulated / frame);
    const double start = bench::nowSeconds();
    for (long i = 1; i <= frames; ++i) {
        const double t = i * frame;
        // A gentle weave with a one-second burst every ten seconds.
        aircraft.setControls(static_cast<float>(20.0 * std::sin(t * 0.3)),
                             static_cast<float>(8.0 * std::sin(t * 0.2)), 0.0f, 85.0f, -1);
        gun.advance(t);
        gun.predict(t, 800.0f);
        if (std::fmod(t, 10.0) < 1.0) gun.fire(t, 0.0f);
        stepFlight(aircraft, &gear, t, false);
    }
    const double wall = bench::nowSeconds() - start;
    std::printf("simulated %.0f s at 60 frames/s (%ld frames): %.3f s wall (goal under 0.5 s for an hour)\n",
                simulated, frames, wall);
    std::printf("cost per frame (one sub-step):   %.2f us\n", 1e6 * wall / frames);
    std::printf("clear-and-swap frame 1024x768:   %.2f us\n", 1e6 / ceiling);
    std::printf("final height %.0f m, speed %.0f kn, fuel %.0f kg\n", aircraft.position.z,
                aircraft.airspeedKnots(), aircraft.fuelMass);
    unloadCurves();
    unloadAircraft();
    return 0;
}
