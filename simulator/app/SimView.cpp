/*
 * Moves the ride's cameras and builds their view matrices. A move arrives in the camera's own
 * axes, is scaled by the elapsed milliseconds, turned into the outer frame by viewToWorld and
 * added to a position or an offset. The free camera is then also held inside the world box and
 * above the terrain. The base class versions do nothing, so a view overrides just the steps it
 * needs.
 */
#include "simulator/app/SimView.h"

#include <algorithm>

#include "model/document/TrackDocument.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/WorldBounds.h"

namespace {

constexpr float kFlyMetresPerMs = 0.01f;
constexpr float kFlyByMetresPerMs = 0.001f;
constexpr float kMarginWithTerrain = 0.0f;
constexpr float kMarginWithoutTerrain = 0.5f;
constexpr float kEyeAboveTerrain = 1.0f;  // metres

vx3d::Matrix4 viewRotation(const SimView& view) {
    vx3d::Matrix4 rotation;
    rotation.rotateX(view.pitch);
    rotation.rotateY(view.yaw);
    return rotation;
}

} // namespace

void SimView::move(TrackDocument*, const vx3d::Vector3&, uint32_t) {}
void SimView::clampAngles() {}
void SimView::getViewMatrix(vx3d::Matrix4&, vx3d::Vector3&) {}

vx3d::Vector3 viewToWorld(const SimView& view, const vx3d::Vector3& direction) {
    vx3d::Matrix4 inverse = viewRotation(view);
    // The view rotation leads from world to camera, so the way back needs its inverse; a pure
    // rotation allows the rigid one.
    inverse.invertRigid();
    return inverse.transformVector(direction);
}

void RideView::clampAngles() {
    yaw = std::clamp(yaw, -kYawLimit, kYawLimit);
    pitch = std::clamp(pitch, -kPitchLimit, kPitchLimit);
}

void FlyView::applyGroundRule(TrackDocument* document, vx3d::Vector3& point) {
    const TerrainMap* terrain = document != nullptr ? document->getTerrainMap() : nullptr;
    if (terrain == nullptr) {
        clampToWorldBounds(point, kMarginWithoutTerrain);
        return;
    }
    const float lowest = terrain->getHeight(point.x, point.z, nullptr) + kEyeAboveTerrain;
    clampToWorldBounds(point, kMarginWithTerrain);
    // Applied after the box clamp so that the terrain has the last word: at a terrain height of 12
    // the eye is at 13 or higher.
    point.y = std::max(point.y, lowest);
}

void FlyView::move(TrackDocument* document, const vx3d::Vector3& move, uint32_t ms) {
    // A move of length 1 over 16 ms covers 0.16 m, so speed does not depend on the frame rate.
    const vx3d::Vector3 step = viewToWorld(*this, move.scaled(static_cast<float>(ms) * kFlyMetresPerMs));
    position = vx3d::Vector3::sum(position, step);
    applyGroundRule(document, position);
}

void FlyView::getViewMatrix(vx3d::Matrix4& view, vx3d::Vector3& eye) {
    view = viewRotation(*this);
    view.translate(-position.x, -position.y, -position.z);
    eye = position;
}

void FlyByView::move(TrackDocument*, const vx3d::Vector3& move, uint32_t ms) {
    const vx3d::Vector3 step = viewToWorld(*this, move.scaled(static_cast<float>(ms) * kFlyByMetresPerMs));
    offset = vx3d::Vector3::sum(offset, step);
}

void TargetView::getViewMatrix(vx3d::Matrix4& view, vx3d::Vector3& eye) {
    eye = position;
    // Appended to the look rotation the caller has already put in view; resetting view here would
    // lose that rotation.
    view.translate(-position.x, -position.y, -position.z);
}
