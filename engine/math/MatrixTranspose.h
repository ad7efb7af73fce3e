#pragma once
#include <utility>

#include "engine/math/Matrix4.h"

namespace vx3d {

// The matrix mirrored about its diagonal: row r, column c becomes row c, column r. For a pure
// rotation this is its inverse, which takes a world direction into the rotation's own frame.
inline Matrix4 transposed(const Matrix4& matrix) {
    Matrix4 out = matrix;
    for (int row = 0; row < 4; ++row) {
        for (int column = row + 1; column < 4; ++column) {
            std::swap(out.m[column * 4 + row], out.m[row * 4 + column]);
        }
    }
    return out;
}

} // namespace vx3d
