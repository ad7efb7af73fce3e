/*
 * Runs the perspective view: it builds the camera matrix, loads it with the projection into GL and
 * converts between pixels and world points. The conversions use the matrices saved by the last
 * setupProjection outside picking, so they follow a camera move only after the next set-up. While
 * riding, the ride matrix replaces the free camera and the steering methods do nothing.
 */
#include "editor/views/DDDEditorView.h"

#include <cmath>

#include "engine/math/MatrixInverse.h"
#include "engine/render/GL.h"
#include "model/track/WorldBounds.h"

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kWorldMargin = 1.4f;
} // namespace

// The base class starts with shadows off; this view turns them on until loadSettings reads a
// stored choice.
DDDEditorView::DDDEditorView() { showShadows = true; }

vx3d::Matrix4 DDDEditorView::cameraMatrix() const {
    if (riding) {
        return rideMatrix;
    }
    vx3d::Matrix4 m;
    // Angles and position are negated because a view matrix moves the world opposite to the
    // camera.
    m.rotateX(-pitch * kDegreesToRadians);
    m.rotateY(-yaw * kDegreesToRadians);
    m.translate(-position.x, -position.y, -position.z);
    return m;
}

void DDDEditorView::setupProjection(int width, int height, int, int, bool pick, int pickX1, int pickY1, int pickX2,
                                    int pickY2) {
    const double aspect = height > 0 ? double(width) / height : 1.0;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Must come before gluPerspective: GL multiplies on the right, so the pick region then acts on
    // the projected result.
    if (pick) setPickMatrix(pickX1, pickY1, pickX2, pickY2);
    gluPerspective(55.0, aspect, kNear, kFar);
    frustum.setPerspective(kFieldOfViewY, static_cast<float>(aspect), kNear, kFar);
    fieldOfViewY = kFieldOfViewY;
    // Half the vertical angle is 27.5 degrees; an aspect of 1 gives 55 degrees horizontally too.
    fieldOfViewX = static_cast<float>(2.0 * std::atan(aspect * std::tan(27.5 * kDegreesToRadians)));

    const vx3d::Matrix4 m = cameraMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m.m);
    frustum.setMatrix(m, true, 0);
    // A pick set-up must not replace the saved matrices, or later pixel conversions would use the
    // narrowed pick projection.
    if (!pick) {
        glGetDoublev(GL_MODELVIEW_MATRIX, modelviewMatrix);
        glGetDoublev(GL_PROJECTION_MATRIX, projectionMatrix);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
}

void DDDEditorView::screenToWorld(int pixelX, int pixelY, vx3d::Vector3& point, int, int) {
    double x = 0, y = 0, depth = 0;
    if (gluProject(point.x, point.y, point.z, modelviewMatrix, projectionMatrix, viewport, &x, &y, &depth) != GL_TRUE) {
        return;
    }
    double wx = 0, wy = 0, wz = 0;
    // Window rows count down and GL's count up: in a viewport 600 high, row 0 becomes 599.
    if (gluUnProject(pixelX, viewport[3] - pixelY - 1, depth, modelviewMatrix, projectionMatrix, viewport, &wx, &wy,
                     &wz) == GL_TRUE) {
        point.set(static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(wz));
    }
}

void DDDEditorView::worldToScreen(int pixel[2], const vx3d::Vector3& point, int, int) {
    double x = 0, y = 0, depth = 0;
    gluProject(point.x, point.y, point.z, modelviewMatrix, projectionMatrix, viewport, &x, &y, &depth);
    pixel[0] = static_cast<int>(x - viewport[0]);
    pixel[1] = static_cast<int>(viewport[3] - y - 1);
}

void DDDEditorView::turnYaw(float degrees) {
    if (!riding) yaw += degrees;
}

void DDDEditorView::turnPitch(float degrees) {
    if (!riding) pitch += degrees;
}

void DDDEditorView::moveCamera(const vx3d::Vector3& offset) {
    if (riding) return;
    // Camera-space move: new view = translation(-offset) x view; the camera sits at the
    // inverse's translation.
    vx3d::Matrix4 moved = vx3d::Matrix4::makeTranslation(-offset.x, -offset.y, -offset.z);
    moved.multiplyInPlace(cameraMatrix());
    vx3d::Matrix4 inverse;
    // A matrix without an inverse leaves the camera where it was.
    if (!vx3d::invertGeneral(moved, inverse)) return;
    // With no rotation and the camera at z 10, an offset of -1 in z gives a view translation of
    // -9, whose inverse puts the camera at z 9.
    position.set(inverse.m[12], inverse.m[13], inverse.m[14]);
    clampToWorldBounds(position, kWorldMargin);
}
