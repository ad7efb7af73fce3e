/*
 * Gives a placed scene object its bounding sphere and marker colour, and hands the drawing of
 * normals and bounding box to the render object. Without a render object, the sphere shrinks to a
 * tiny one at the position and the drawing calls do nothing.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/VX3DRenderObject.h"
#include "model/scenery/SceneObject.h"
#include "model/scenery/SceneObjectInstance.h"

namespace {
constexpr float kMinRadius = 2.3841858e-7f;  // 2^-22
} // namespace

void SceneObjectInstance::getBoundingSphere(vx3d::Vector3& centre, float& radius) const {
    VX3DRenderObject* renderObject = object != nullptr ? object->getRenderObject() : nullptr;
    if (renderObject == nullptr) {
        centre = position;
        radius = kMinRadius;
        return;
    }
    const vx3d::Matrix4 placement = getPlacement();
    // Two opposite corners are enough: rotation and uniform scale keep the box centre halfway
    // between them and the other corners equally far from it. A box from (-1, -1, -1) to (1, 1, 1)
    // scaled by 2 gives half of sqrt(48), about 3.46.
    const vx3d::Vector3 a = placement.transformPoint(renderObject->boundingBox[0]);
    const vx3d::Vector3 b = placement.transformPoint(renderObject->boundingBox[1]);
    centre.set((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    radius = std::max(kMinRadius, static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz) * 0.5));
}

void SceneObjectInstance::getMarkerColor(uint8_t colour[4], int kind) {
    static const uint8_t colours[5][4] = {
        {0, 255, 0, 255}, {255, 0, 255, 255}, {255, 255, 0, 255}, {255, 0, 0, 255}, {0, 255, 255, 255},
    };
    const int row = kind >= 1 && kind <= 4 ? kind : 0;
    std::copy(colours[row], colours[row] + 4, colour);
}

void SceneObject::drawNormals() {
    if (VX3DRenderObject* r = getRenderObject()) {
        r->drawNormals();
    }
}

void SceneObject::drawBoundingBox() {
    if (VX3DRenderObject* r = getRenderObject()) {
        r->drawBoundingBox();
    }
}
