// A plot of one of the flight's curves over the scene, with a marker at the
// curve's last lookup, for tuning the flight model in flight.
#pragma once

class AeroCurve;
struct RenderContext;

constexpr int kCurveViewCount = 9;

// The curve shown by a view: 0 merl lift, 1 merl tail lift, 2 merl pitching
// moment, 3 thrust against rpm, 4 thrust ratio against altitude, 5 fuel flow
// against altitude, 6 fighter pitching moment, 7 fighter lift, 8 the spare
// curve. Null for any other index or before the curves are loaded.
AeroCurve* curveOfView(int viewIndex);

// Plots the curve of the view; nothing when it is null or not loaded.
void drawCurveViewer(RenderContext& rc, int viewIndex);

// Plots one curve on the 1024 x 768 canvas: a red strip of 101 samples over
// its declared x range in the box 284..784 x 100..500, a yellow marker at its
// last input, the range ends, the marked x and y and the curve's name. The
// last lookup stays where it was. All GL state comes back as it was.
void drawCurvePlot(RenderContext& rc, AeroCurve* curve);
