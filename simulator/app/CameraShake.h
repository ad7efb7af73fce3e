#pragma once
#include "engine/math/Matrix4.h"

// The onboard camera's rattle: a random walk of two small angles (radians) that persists from
// frame to frame and grows with the square of the train's speed (m/s).
struct CameraShake {
    static constexpr float kLimitX = 0.01f;
    static constexpr float kLimitY = 0.0005f;

    // Draws two numbers from the project's random source, then pre-rotates view by the angles:
    // x about X, y about Y and again about Z.
    void add(vx3d::Matrix4& view, float speed, float strength);

    float x = 0.0f;
    float y = 0.0f;
};
