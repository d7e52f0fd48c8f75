/*
 * Runs a slow surface toward its commanded end. toggle flips the command and unsettles it, and
 * step moves it until it lands exactly on that end.
 */
#include "flight/surface_actuator.h"

#include <algorithm>
#include <cmath>

void SurfaceActuator::toggle() {
    deploy = deploy ? 0 : 1;
    settled = 0;
}

bool SurfaceActuator::step(float dt) {
    if (settled) return false;
    const float move = dt > 0.0f && std::isfinite(dt) ? std::fabs(rate) * dt : 0.0f;
    const float end = deploy ? travel : 0.0f;
    if (deploy)
        angle = std::min(angle + move, end);
    else
        angle = std::max(angle - move, end);
    if (angle == end) settled = 1;
    return true;
}
