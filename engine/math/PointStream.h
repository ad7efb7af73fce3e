#pragma once
#include <cstring>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace vx3d {

// Reads point i of a strided vertex array (three floats every strideBytes bytes), through the
// matrix when one is given. Copies the bytes, so the array needs no float alignment.
class PointStream {
public:
    PointStream(const Matrix4* matrix, const void* first, int strideBytes)
        : matrix_(matrix), bytes_(static_cast<const unsigned char*>(first)), stride_(strideBytes) {}

    Vector3 operator[](int i) const {
        float xyz[3];
        std::memcpy(xyz, bytes_ + static_cast<long>(i) * stride_, sizeof(xyz));
        const Vector3 p(xyz[0], xyz[1], xyz[2]);
        return matrix_ ? matrix_->transformPoint(p) : p;
    }

private:
    const Matrix4* matrix_;
    const unsigned char* bytes_;
    int stride_;
};

} // namespace vx3d
