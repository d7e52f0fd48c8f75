// Swings one part of a model about one of its pivots between two angles at a
// fixed rate when toggled (the canopy, the arresting hook). Each move starts
// at a simulation time; advance poses the part for the time given.
#pragma once

#include <cstdint>

struct Model;

struct PartActuator {
    uint8_t moving = 0;
    float startTime = 0.0f;  // s
    float rate = 0.0f;       // degrees per second
    float minAngle = 0.0f;   // degrees, the closed end
    float maxAngle = 0.0f;   // degrees, the open end
    uint8_t positive = 0;    // 1: turned by +angle, 0: by -angle
    uint8_t opening = 0;     // 1: the current or last move opens
    float angle = 0.0f;      // degrees, last applied
    int32_t pivotIndex = 0;
    Model* part = nullptr;

    // Stores the values and sets angle to minAngle; the part is not posed.
    void setup(Model* part, int32_t pivotIndex, float minAngle, float maxAngle, float rate,
               bool positive);
    // Starts a move at time (s), the other way from the last one. False
    // without a part; true and nothing changed while a move is under way.
    bool toggle(float time);
    // Poses the part for time (s) while a move is under way: minAngle plus
    // the angle swept when opening, maxAngle minus it when closing; the move
    // ends once the sweep covers maxAngle - minAngle. False, doing nothing,
    // without a part or a move.
    bool advance(float time);
};
