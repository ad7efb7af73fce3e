/*
 * Builds a wheel's vertices and indices once in the constructor and afterwards only draws them.
 * Four rings of equal size go into one vertex array, and the index list refers to them by their
 * order, so ring order, index layout and the offsets in draw must change together. A side count of
 * 0 marks the empty wheel.
 */
#include "simulator/geometry/RenderWheel.h"

#include "engine/math/Matrix4.h"
#include "engine/render/GL.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/render/VertexArrayPool.h"
#include "simulator/geometry/RenderTube.h"

namespace {

constexpr int kMaxWheelSides = 16383;  // 4 * sides vertices must stay below 65536
constexpr int kFlatSide = TriMeshCreationObject::kRingFlatNormals;
constexpr int kFlatReversedSide = TriMeshCreationObject::kRingFlatNormals | TriMeshCreationObject::kRingReverse;

} // namespace

RenderWheel::RenderWheel(int sideCount, float radius, float width, float tiltAngle, float yawAngle, float uOffset,
                         float vOffset, float uScale, float vScale) {
    VX3DVertexFormat format;
    format.setPositionNormalTexCoord();
    vertexArray = vx3d::createVertexArray(format, 1);
    // The empty array is still compiled, and sides stays 0, which is what makes draw return early.
    if (sideCount < 3 || sideCount > kMaxWheelSides) {
        vertexArray->compile();
        return;
    }
    sides = sideCount;
    TriMeshCreationObject builder(format);

    vx3d::Matrix4 frame;
    frame.rotateY(yawAngle);
    frame.rotateX(tiltAngle);
    vx3d::Matrix4 front = frame;
    // Moving after the rotations shifts along the wheel's own axle, half the width each way.
    front.translate(0.0f, 0.0f, width * 0.5f);
    vx3d::Matrix4 back = frame;
    back.translate(0.0f, 0.0f, -width * 0.5f);
    const vx3d::Vector3 planeNormal(0.0f, 0.0f, 1.0f);
    const auto ring = [&](const vx3d::Matrix4& at, int flags) {
        builder.addRing(at, 0.0f, radius, 0.0f, 0.0f, flags, sides, uOffset, vOffset, uScale, vScale, 0.0f, planeNormal);
    };
    // Ring order fixes the vertex numbers: tread 0 to 2n - 1, front side from 2n, back side from
    // 3n. The sides repeat the positions because they need flat normals.
    ring(front, 0);
    ring(back, 0);
    ring(front, kFlatSide);
    ring(back, kFlatReversedSide);
    builder.copyToVertexArray(*vertexArray);
    vertexArray->compile();

    const int n = sides;
    // For n = 4 this gives 0 4 1 5 2 6 3 7, and the closing pair 0 4 makes 2n + 2 = 10 indices.
    for (int i = 0; i < n; ++i) {
        indices.append(static_cast<uint16_t>(i));
        indices.append(static_cast<uint16_t>(n + i));
    }
    indices.append(static_cast<uint16_t>(0));
    indices.append(static_cast<uint16_t>(n));
    // For n = 6 the front side becomes 12 13 17 14 16 15.
    for (int side = 2; side <= 3; ++side) {
        for (int i = 0; i < n; ++i) {
            indices.append(static_cast<uint16_t>(side * n + zigZagIndex(i, n)));
        }
    }
}

RenderWheel::~RenderWheel() {
    if (vertexArray != nullptr) {
        vertexArray->release();
    }
}

void RenderWheel::draw() const {
    if (sides == 0) {
        return;
    }
    // Positions and normals are on at rest only once a world walk or the program set them.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const uint8_t sets[8] = {1};
    vertexArray->bind(VX3DVertexArray::kBindNormal, 1, sets, true, 0, vertexArray->getCount());
    const int n = sides;
    glDrawElements(GL_TRIANGLE_STRIP, 2 * n + 2, GL_UNSIGNED_SHORT, indices.data());
    glDrawElements(GL_TRIANGLE_STRIP, n, GL_UNSIGNED_SHORT, indices.data() + 2 * n + 2);
    glDrawElements(GL_TRIANGLE_STRIP, n, GL_UNSIGNED_SHORT, indices.data() + 3 * n + 2);
    vertexArray->unbind(VX3DVertexArray::kBindNormal, 1, sets);
    // Texture coordinate arrays are switched per unit, so unit 0 is selected again before the
    // disable.
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
