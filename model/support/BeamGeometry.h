#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// Geometry helpers of the track model shared by the support shapes and renderers.

// The frames at both ends of a beam from 'from' to 'to': the start frame stands at 'from'
// with local -z pointing at 'to' and rolled by roll (radians) about that axis; the end frame
// is the start frame moved by the length along local -z. Answers the end frame.
vx3d::Matrix4 computeBeamTransform(const vx3d::Vector3& from, const vx3d::Vector3& to, float roll,
                                   vx3d::Matrix4* startFrameOut, vx3d::Matrix4* endFrameOut,
                                   vx3d::Vector3* midpointOut, float* lengthOut);

// The elevation in radians of the frame's forward axis (local -z) above the horizontal.
float getForwardPitch(const vx3d::Matrix4& frame);

// The unit direction for an elevation and heading in degrees (heading 0 points along -z,
// 90 along +x); (1, 0, 0) when it has no usable length. The fourth component is 0.
vx3d::Vector4 directionFromAngles(float elevationDegrees, float headingDegrees);
