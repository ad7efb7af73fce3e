#pragma once
#include "engine/math/Matrix4.h"

class TrackDocument;

// Helpers of the track and ride renderers over track distances (metres) and track frames
// (x across the track, y up, travel along -z).

// Splits [a, b] into count equal steps no shorter than nominalStep and shorter than twice it
// (step is signed, (b - a) / count). No distance gives 0 steps of 0; a distance up to the
// nominal step one step of the whole distance. A step that is not positive or not finite
// gives one step, a non-finite distance none, and the count is capped at kMaxStepCount.
constexpr int kMaxStepCount = 100000;
void computeStepCount(double a, double b, double nominalStep, int& count, double& step);

// Samples [a, b] ten times a metre (both ends included) and sets steep when the track's
// forward direction anywhere there is within 0.125 of vertical (horizontal part below 0.125).
void hasSteepSpot(const TrackDocument& document, double a, double b, bool& steep);

// Keeps the frame's origin; the rotation becomes the heading of the frame's forward direction
// f (turned about y) tilted about its own x axis by atan(f.y). The roll is dropped.
void buildFrameFromDirection(vx3d::Matrix4& frame);
