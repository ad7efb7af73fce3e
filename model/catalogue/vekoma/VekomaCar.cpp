/*
 * Draws the debug shapes of the gear and cars as fixed boxes and triangles in each part's own
 * frame; how the cars move is left to their base classes.
 */
#include "model/catalogue/vekoma/VekomaCar.h"

void VekomaGear::drawDebug(DebugLines& lines) const { addWheelTriangles(lines, 0.6f, 0.2f); }

void VekomaCar::drawDebug(DebugLines& lines) const {
    addCarOutline(lines, {0.6f, 0.2f, 0.0f, 2.0f}, {0.6f, 0.8f, 0.1f, 2.0f});
}

void VekomaFrontCar::drawDebug(DebugLines& lines) const {
    addCarOutline(lines, {0.6f, 0.2f, -0.5f, 2.0f}, {0.6f, 0.8f, 0.3f, 2.0f});
}

void VekomaSLCCar::drawDebug(DebugLines& lines) const {
    addCarOutline(lines, {0.6f, -0.4f, 0.0f, 0.8f}, {0.6f, -2.0f, -0.4f, 0.2f});
}

void VekomaFace2FaceCar::drawDebug(DebugLines& lines) const {
    addCarOutline(lines, {0.7f, -1.7f, -0.5f, 0.5f}, {0.7f, -0.2f, -0.3f, 0.3f});
}

void VekomaMotorbikeCar::drawDebug(DebugLines& lines) const {
    // One box per seat: x runs from 0.15 to 0.65, then from -0.65 to -0.15, which leaves a gap of
    // 0.3 in the middle.
    for (const auto& [outer, inner] : {std::pair{0.65f, 0.15f}, std::pair{-0.15f, -0.65f}}) {
        const vx3d::Vector3 bottom[4] = {{outer, 0.4f, -0.2f}, {outer, 0.4f, 1.0f}, {inner, 0.4f, 1.0f}, {inner, 0.4f, -0.2f}};
        const vx3d::Vector3 top[4] = {{outer, 1.0f, -0.4f}, {outer, 0.9f, 0.8f}, {inner, 0.9f, 0.8f}, {inner, 1.0f, -0.4f}};
        addBoxOutline(lines, bottom, top);
    }
}
