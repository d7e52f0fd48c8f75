// The standard atmosphere and the fixed unit factors of the flight model.
// Inside the model everything is SI (m, s, kg, N); knots, feet and pounds
// appear only at its edges.
#pragma once

constexpr float kGravity = 9.8f;  // m/s^2
constexpr float kDegreesPerRadian = 57.29578778f;
constexpr float kRadiansPerDegree = 0.01745329f;

inline float metresToFeet(float metres) { return metres * 3.2808f; }
// Vertical speed uses a slightly coarser factor than altitude does.
inline float metresToFeetVertical(float metres) { return metres * 3.281f; }
inline float feetToMetres(float feet) { return feet * 0.3048f; }
inline float knotsToMetresPerSecond(float knots) { return knots * 0.5144f; }
inline float metresPerSecondToKnots(float speed) { return speed * 1.944f; }
inline float poundsForceToNewtons(float poundsForce) { return poundsForce * 4.448222f; }
inline float poundsToKilograms(float pounds) { return pounds * 0.4536f; }
inline float kilogramsToPounds(float kilograms) { return kilograms * 2.20462f; }

// Air density (kg/m^3) at an altitude (m) of the 1976 standard atmosphere;
// the speed of sound there (m/s) goes to *speedOfSound when it is given.
float standardAtmosphere(float altitudeMetres, float* speedOfSound = nullptr);
// Speed (m/s) over the speed of sound at an altitude (m).
float machNumber(float speed, float altitudeMetres);
