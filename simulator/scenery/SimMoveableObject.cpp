/*
 * Keeps the world-space sphere centre in step with the placement matrix: setCenter and setMatrix
 * both recompute it, so the inherited visibility test follows the object while drawLocal works in
 * local coordinates.
 */
#include "simulator/scenery/SimMoveableObject.h"

#include "engine/render/GL.h"

SimMoveableObject::SimMoveableObject(float radius) : SimObject(radius) {}

void SimMoveableObject::draw(SimCamera* camera) {
    glPushMatrix();
    glMultMatrixf(matrix.m);
    drawLocal(camera);
    glPopMatrix();
}

void SimMoveableObject::setCenter(const vx3d::Vector3& c) {
    localCenter = c;
    matrix.transformPoint(c, center);
}

void SimMoveableObject::drawLocal(SimCamera*) {}

void SimMoveableObject::setMatrix(const vx3d::Matrix4& m) {
    matrix = m;
    matrix.transformPoint(localCenter, center);
}
