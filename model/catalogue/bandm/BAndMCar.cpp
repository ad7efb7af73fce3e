/*
 * Draws the debug outlines of the cars as wireframes in each car's own frame. Upright and hanging
 * seat cars each share one box among their classes, while the cone car has a five-cornered outline
 * of its own. Negative z points to the front.
 */
#include "model/catalogue/bandm/BAndMCar.h"

void addBAndMSeatCarOutline(DebugLines& lines) {
    const vx3d::Vector3 bottom[4] = {{1.0f, 0.2f, -0.4f}, {1.0f, 0.2f, 0.5f}, {-1.0f, 0.2f, 0.5f}, {-1.0f, 0.2f, -0.4f}};
    const vx3d::Vector3 top[4] = {{1.0f, 0.5f, -0.4f}, {1.0f, 1.2f, 0.5f}, {-1.0f, 1.2f, 0.5f}, {-1.0f, 0.5f, -0.4f}};
    addBoxOutline(lines, bottom, top);
}

namespace {

// The hanging seat car: its top at the gear, the seats below it.
void drawInvertedSeatCar(DebugLines& lines) {
    // Corner i of one array belongs to corner i of the other, so both must keep the same order
    // round the box. The lower face slopes from y -2.2 at the front to -1.2 at the rear.
    const vx3d::Vector3 top[4] = {{1.2f, -0.2f, -0.4f}, {1.2f, -0.2f, 0.3f}, {-1.2f, -0.2f, 0.3f}, {-1.2f, -0.2f, -0.4f}};
    const vx3d::Vector3 bottom[4] = {{1.2f, -2.2f, -0.7f}, {1.2f, -1.2f, 0.1f}, {-1.2f, -1.2f, 0.1f}, {-1.2f, -2.2f, -0.7f}};
    addBoxOutline(lines, top, bottom);
}

} // namespace

void BAndMFrontCar::drawDebug(DebugLines& lines) const { addBAndMSeatCarOutline(lines); }

void BAndMConeCar::drawDebug(DebugLines& lines) const {
    // The fifth corner is the tip, on the centre line at z -0.4, ahead of the sides that begin at
    // -0.1.
    const vx3d::Vector3 bottom[5] = {
        {1.0f, 0.2f, -0.1f}, {1.0f, 0.2f, 0.5f}, {-1.0f, 0.2f, 0.5f}, {-1.0f, 0.2f, -0.1f}, {0.0f, 0.2f, -0.4f}};
    const vx3d::Vector3 top[5] = {
        {1.0f, 0.5f, -0.1f}, {1.0f, 0.7f, 0.5f}, {-1.0f, 0.7f, 0.5f}, {-1.0f, 0.5f, -0.1f}, {0.0f, 0.5f, -0.4f}};
    addNoseOutline(lines, bottom, top);
}

void BAndMCar::drawDebug(DebugLines& lines) const { addBAndMSeatCarOutline(lines); }

void BAndMInvFrontCar::drawDebug(DebugLines& lines) const { drawInvertedSeatCar(lines); }

void BAndMInvCar::drawDebug(DebugLines& lines) const { drawInvertedSeatCar(lines); }
