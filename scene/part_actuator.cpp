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
    // The move ends on the angle swept, not on where the part is: a frame at
    // the start time (a paused clock) leaves it under way at its starting end.
    const float travel = maxAngle - minAngle;
    float swept = (time - startTime) * rate;
    if (swept < 0.0f) swept = 0.0f;
    if (swept >= travel) {
        swept = travel;
        moving = 0;
    }
    angle = opening != 0 ? minAngle + swept : maxAngle - swept;
    if (angle > maxAngle) angle = maxAngle;
    if (angle < minAngle) angle = minAngle;
    part->resetMatrices();
    part->selectPivot(pivotIndex);
    part->rotatePitch(positive != 0 ? angle : -angle);
    return true;
}
