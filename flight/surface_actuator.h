// A slow control surface (speed brake, trailing-edge flaps) that runs at a
// fixed rate to the end its pilot last commanded.
#pragma once

#include <cstdint>

struct SurfaceActuator {
    float travel = 0.0f;       // end angle, degrees
    float rate = 0.0f;         // degrees per second; its magnitude is used
    uint8_t positiveTurn = 0;  // 1: the part turns by +angle, 0: by -angle
    float angle = 0.0f;        // degrees, 0 when retracted
    float spare = 0.0f;
    float area = 0.0f;         // m^2, for the lift and drag it makes
    uint8_t deploy = 0;        // 1: toward travel, 0: toward 0
    uint8_t settled = 1;       // the angle has reached the commanded end

    SurfaceActuator() = default;
    SurfaceActuator(float travel_, float rate_, bool positiveTurn_, float area_)
        : travel(travel_), rate(rate_), positiveTurn(positiveTurn_ ? 1 : 0), area(area_) {}

    // Reverses the command from wherever the surface is.
    void toggle();
    // Moves the angle by |rate| x dt (s) toward the commanded end, settling
    // there. True when the parts must be posed: the surface moved, including
    // on the step that settles it.
    bool step(float dt);
};
