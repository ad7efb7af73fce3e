#pragma once

namespace vx3d {

// A homogeneous point or the result of a full 4x4 transform (w is the fourth row's value).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

} // namespace vx3d
