#pragma once
#include "engine/math/Matrix4.h"

namespace vx3d {

// The general 4x4 inverse (cofactors, in double). A singular matrix (determinant 0 or not
// finite) leaves out untouched and answers false.
bool invertGeneral(const Matrix4& matrix, Matrix4& out);

} // namespace vx3d
