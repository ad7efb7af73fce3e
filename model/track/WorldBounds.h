#pragma once
#include "engine/math/Vector3.h"

// The box every track lives in, in metres: x and z within -220..220, y within 0..150.
inline constexpr float kWorldHalfExtent = 220.0f;
inline constexpr float kWorldHeight = 150.0f;

// Moves point into the world box shrunk by margin on every side: x and z into
// -(220 - margin)..(220 - margin), y into margin..(150 - margin). A non-finite coordinate
// lands on the lower bound, so what comes out is always finite.
void clampToWorldBounds(vx3d::Vector3& point, float margin);
