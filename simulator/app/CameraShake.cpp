/*
 * Adds a random step scaled by speed squared times strength to each stored angle, clamps both so
 * the walk stays bounded, then turns the view by the results.
 */
#include "simulator/app/CameraShake.h"

#include <algorithm>

#include "engine/platform/Random.h"

void CameraShake::add(vx3d::Matrix4& view, float speed, float strength) {
    const int r1 = vx3d::randomNumber();
    const int r2 = vx3d::randomNumber();
    const float energy = speed * speed * strength;
    x += static_cast<float>(r1 - 16383) / 16383.0f * energy * 0.00001f;
    y += static_cast<float>(r2 - 16383) / 16383.0f * energy * 0.00002f;
    x = std::clamp(x, -kLimitX, kLimitX);
    y = std::clamp(y, -kLimitY, kLimitY);
    view.preRotateX(x);
    view.preRotateY(y);
    view.preRotateZ(y);
}
