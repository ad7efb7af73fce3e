#pragma once
#include "engine/math/Matrix4.h"

// One sample of a segment's curve. frame carries the track frame without roll (X right,
// Y up, -Z forward); its translation is the node's position. Angles in radians, distances in
// metres from the segment start.
struct SplineNode {
    float pitch = 0.0f;     // turn about local X from the previous node's frame to this one
    float yaw = 0.0f;       // turn about local Y from the previous node's frame to this one
    float roll = 0.0f;      // bank at this node, relative to the segment's start frame
    float slope = 0.0f;     // sine of the tangent's slope, positive uphill
    float distance = 0.0f;  // arc distance from the segment start
    vx3d::Matrix4 frame;
};
