#pragma once
#include "engine/math/Vector3.h"

// The level of detail of a track piece, shared by every make: d = the squared eye-space
// distance of the piece's centre times the camera's detail factor, compared with the squares
// of 18, 38, 58, 90 and 160 m. thresholdCount (1 to 5) says how many of those a make uses:
// 3 gives levels 0 to 3, 5 gives levels 0 to 5. A negative factor (the camera's draw-all
// pass) always gives level 0.
constexpr int kMaxDetailThresholds = 5;
int computeDetailLevel(const vx3d::Vector3& eyePosition, float detailFactor, int thresholdCount);
