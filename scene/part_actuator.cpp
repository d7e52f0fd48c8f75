#include "scene/part_actuator.h"

#include "scene/model.h"

void PartActuator::setup(Model* movedPart, int32_t pivot, float closedAngle, float openAngle,
                         float degreesPerSecond, bool turnsPositive) {
    part = movedPart;
    pivotIndex = pivot;
    minAngle = closedAngle;
    maxAngle = openAngle;
    rate = degreesPerSecond;
    positive = turnsPositive ? 1 : 0;
    angle = minAngle;
}

bool PartActuator::toggle(float time) {
    if (part == nullptr) return false;
    if (moving != 0) return true;
    startTime = time;
    moving = 1;
    opening = opening != 0 ? 0 : 1;
    return true;
}

bool PartActuator::advance(float time) {
    if (part == nullptr || moving == 0) return false;
    const float moved = (time - startTime) * rate;
    angle = moved;
    // Checked on the distance moved, so a frame at the start time (a paused
    // clock) ends the move at once at its starting end.
    if (moved >= maxAngle || moved <= minAngle) moving = 0;
    if (opening == 0) angle = maxAngle - moved;
    if (angle > maxAngle) angle = maxAngle;
    if (angle < minAngle) angle = minAngle;
    part->resetMatrices();
    part->selectPivot(pivotIndex);
    part->rotatePitch(positive != 0 ? angle : -angle);
    return true;
}
