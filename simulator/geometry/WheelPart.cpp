/*
 * Turns model wheels by distance travelled. findWheelPart measures a wheel's radius and stores a
 * rate in time units per metre, and advance then adds distance times rate to the angle and shows
 * the node object at that time. The rate assumes keys already set to one turn over kWheelTurnTime,
 * so setupWheelRotationKeys has to run first. Copies hold their own references, and each must be
 * released explicitly.
 */
#include "simulator/geometry/WheelPart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/CountedReference.h"
#include "engine/math/Quaternion.h"
#include "engine/render/VX3DMovingNodeObject.h"
#include "engine/render/VX3DMovingObject.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "simulator/geometry/ModelHelpers.h"

namespace {

constexpr double kInverseTwoPi = 0.15915494309189535;
constexpr float kMinWheelRadius = 2.3841858e-7f;

} // namespace

WheelPart::WheelPart(const WheelPart& other)
    : node(vx3d::retainReference(other.node)), object(vx3d::retainReference(other.object)), rate(other.rate),
      angle(other.angle) {}

WheelPart& WheelPart::operator=(const WheelPart& other) {
    if (this != &other) {
        // Takes the new references before giving up the old ones: both parts may share a node
        // whose last reference would otherwise go.
        VX3DNode* newNode = vx3d::retainReference(other.node);
        VX3DMovingNodeObject* newObject = vx3d::retainReference(other.object);
        release();
        node = newNode;
        object = newObject;
        rate = other.rate;
        angle = other.angle;
    }
    return *this;
}

void WheelPart::clear() {
    node = nullptr;
    object = nullptr;
    rate = 0.0f;
    angle = 0.0f;
}

void WheelPart::release() {
    vx3d::releaseReference(node);
    vx3d::releaseReference(object);
    clear();
}

void WheelPart::advance(float d) {
    const float turned = std::fmod(d * rate + angle, kWheelTurnTime);
    // Converting NaN or infinity to an integer time is undefined: the wheel stays.
    if (!std::isfinite(d) || !std::isfinite(turned)) {
        return;
    }
    // fmod keeps the sign, so backward travel is wrapped up: at radius 0.5 the rate is about
    // 20861, and -1 m from angle 0 gives 44675.
    angle = turned < 0.0f ? turned + kWheelTurnTime : turned;
    if (object != nullptr) {
        // The object gets whole time units, while angle keeps the fraction so that short steps add
        // up.
        object->update(static_cast<int>(angle));
    }
}

bool findWheelPart(VX3DMovingObject* owner, VX3DMovingNodeObject* object, WheelPart& part) {
    auto* meshObject = dynamic_cast<VX3DMovingMeshNodeObject*>(object);
    VX3DMeshNode* node = meshObject != nullptr ? meshObject->meshNode : nullptr;
    if (node == nullptr || node->getName().rfind("WHEEL", 0) != 0 || node->mesh == nullptr ||
        node->rotationKeys.size() < 2) {
        return false;
    }
    VX3DNodeMatrixCache cache;
    node->getWorldMatrix(node->rotationKeys[0].time, cache);
    vx3d::Matrix4 turn = cache.worldMatrix;
    turn[12] = turn[13] = turn[14] = 0.0f;
    // Brings the turning axis onto x, so that the spread in y measures the wheel's diameter.
    vx3d::Quaternion toAxis;
    toAxis.setRotationBetween(node->rotationKeys[1].axis, vx3d::Vector3(1.0f, 0.0f, 0.0f), false);
    vx3d::Matrix4 axisTurn;
    toAxis.toMatrix(axisTurn);
    turn.multiplyRotation(axisTurn);

    WheelPart found;
    found.node = vx3d::retainReference<VX3DNode>(node);
    found.object = vx3d::retainReference(object);
    const VX3DMesh& mesh = *node->mesh;
    // Without a measurable radius the rate stays 0: the part is still filled, but the wheel never
    // turns.
    if (mesh.vertexCount >= 2) {
        float low = INFINITY;
        float high = -INFINITY;
        for (int v = 0; v < mesh.vertexCount; ++v) {
            const float y = turn.transformVector(mesh.vertices[static_cast<size_t>(v)].position).y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        const float radius = (high - low) * 0.5f;
        if (radius > kMinWheelRadius) {
            found.rate = static_cast<float>(1.0 / radius * kInverseTwoPi * kWheelTurnTime);
        }
    }
    found.angle = 0.0f;
    object->cache.dirty = true;
    if (owner != nullptr) {
        for (VX3DMovingNodeObject* each : owner->nodeObjects) {
            each->cache.dirty = true;
        }
    }
    part = found;  // gives the part's old references back
    // The destructor gives nothing back, so this local must; part took its own references in the
    // assignment.
    found.release();
    return true;
}
