/*
 * Builds the matrix that projects geometry from a light onto a plane: the plane-light dot product
 * times the identity, minus the product of light and plane, stored column by column.
 */
#include "engine/render/OpenGLTools.h"

namespace vx3d::opengltools {

void buildShadowMatrix(Matrix4& out, const float plane[4], const float light[4]) {
    const float s = plane[0] * light[0] + plane[1] * light[1] + plane[2] * light[2] + plane[3] * light[3];
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            const float element = -light[row] * plane[column];
            // For the plane y = 0 and light (0, 1, 0, 0), s is 1 and the whole y row becomes 0,
            // which flattens heights.
            out[column * 4 + row] = row == column ? s + element : element;
        }
    }
}

} // namespace vx3d::opengltools
