/*
 * Places, drags and restores one scene object instance. Rotation, scale and the pivot's offset
 * live in orientation while position is kept apart, and getPlacement joins the two. Both
 * setTransform and moveBy end in anchorPivot, so the pivot stays at position while the model turns
 * or grows around it; a memento carries both values, which belong together.
 */
#include "model/scenery/SceneObjectInstance.h"

#include "engine/math/MathHelpers.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kScalePerDragUnit = 0.0033333334f;  // 1/300: a drag of 300 doubles or collapses

} // namespace

SceneObjectInstance::SceneObjectInstance(const vx3d::Vector3& position, const std::string& instanceName,
                                         const std::string& objectName, float scale, const vx3d::Vector3& pivot)
    : PickObject(instanceName), pivot(pivot), position(position), objectName(objectName) {
    orientation.m[0] = scale;
    orientation.m[5] = scale;
    orientation.m[10] = scale;
    orientation.translate(-pivot.x, -pivot.y, -pivot.z);
}

void SceneObjectInstance::anchorPivot() {
    // Clearing the translation first makes transformPoint yield R x pivot alone. With scale 3, no
    // rotation and pivot (2, 0, 0) that is (6, 0, 0), so the translation becomes (-6, 0, 0) and
    // the pivot lands on position.
    setMatrixTranslation(orientation, vx3d::Vector3());
    const vx3d::Vector3 p = orientation.transformPoint(pivot);
    setMatrixTranslation(orientation, vx3d::Vector3(-p.x, -p.y, -p.z));
}

void SceneObjectInstance::setTransform(const vx3d::Matrix4& matrix) {
    orientation = matrix;
    // The matrix's translation becomes the place of the pivot, not of the model's origin, so
    // passing the result of getPlacement back in shifts the model unless the pivot is zero.
    position.set(matrix.m[12], matrix.m[13], matrix.m[14]);
    anchorPivot();
}

vx3d::Matrix4 SceneObjectInstance::getPlacement() const {
    vx3d::Matrix4 placement = orientation;
    placement.m[12] += position.x;
    placement.m[13] += position.y;
    placement.m[14] += position.z;
    return placement;
}

PickMemento* SceneObjectInstance::createMemento() { return new SceneObjectPickMemento(orientation, position); }

void SceneObjectInstance::moveBy(const vx3d::Vector3& delta, int pickPoint, float dragA, float dragB) {
    setMatrixTranslation(orientation, vx3d::Vector3());
    const float amount = dragA + dragB;
    switch (pickPoint) {
        case -1:
        case 0:
            position = vx3d::Vector3::sum(position, delta);
            break;
        case 1:
            orientation.rotateXFull(amount * kDegreesToRadians);
            break;
        case 2:
            orientation.rotateYFull(amount * kDegreesToRadians);
            break;
        case 3:
            orientation.rotateZFull(amount * kDegreesToRadians);
            break;
        case 4: {
            // Each call multiplies the scale already there: two drags of 150 give 1.5 x 1.5 =
            // 2.25, not 2.
            const float k = 1.0f + amount * kScalePerDragUnit;
            vx3d::Matrix4 scale;
            scale.m[0] = k;
            scale.m[5] = k;
            scale.m[10] = k;
            orientation.multiplyInPlace(scale);
            break;
        }
        default:
            break;
    }
    anchorPivot();
}

void SceneObjectInstance::restoreMemento(const PickMemento* memento) {
    if (const auto* saved = dynamic_cast<const SceneObjectPickMemento*>(memento)) {
        orientation = saved->orientation;
        position = saved->position;
    }
}

vx3d::Vector3 SceneObjectInstance::getPickPoint(int index) const {
    static const vx3d::Vector3 kHandleOffsets[5] = {
        {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, 1.0f}, {-1.0f, 1.0f, -1.0f}, {1.0f, -1.0f, -1.0f}};
    // The offsets are added along the world axes, untouched by the instance's rotation or scale;
    // an index out of range answers the position itself.
    const vx3d::Vector3& offset = index >= 0 && index < 5 ? kHandleOffsets[index] : kHandleOffsets[0];
    return vx3d::Vector3::sum(position, offset);
}
