/*
 * Represents a straight tube between two nodes. Preview and picking both take their line from
 * getEnds, so they follow the nodes as these move.
 */
#include "model/support/STube.h"

#include <cmath>

#include "model/LineSink.h"
#include "model/support/SNode.h"

using vx3d::Vector3;

namespace {

constexpr float kPickPointSpacing = 0.1f;  // metres

} // namespace

STube::STube(int32_t type, SNode* nodeA, SNode* nodeB, int32_t flags, float value, vx3d::ColorRGBA8 colour)
    : SSubordinate({nodeA, nodeB}), type(type), value(value) {
    this->flags = flags;
    this->colour = colour;
}

bool STube::joins(const SNode* a, const SNode* b) const {
    return (getNodeA() == a && getNodeB() == b) || (getNodeA() == b && getNodeB() == a);
}

void STube::getEnds(Vector3& a, Vector3& b) const {
    // The node's virtual getPosition is asked, so a footer can answer with its top; a detached end
    // falls back to a default vector.
    a = getNodeA() != nullptr ? getNodeA()->getPosition() : Vector3();
    b = getNodeB() != nullptr ? getNodeB()->getPosition() : Vector3();
}

void STube::drawLines(LineSink& sink) const {
    LineColor color;
    // A selected tube skips the switch and keeps LineColor's default.
    if (!selected) {
        switch (type) {
        case 0: case 9: color = {0.8f, 0.0f, 0.0f, 1.0f}; break;
        case 2: case 8: color = {0.6f, 0.0f, 0.0f, 1.0f}; break;
        case 3: color = {1.0f, 0.0f, 1.0f, 1.0f}; break;
        case 4: color = {0.0f, 1.0f, 1.0f, 1.0f}; break;
        default: color = {1.0f, 0.0f, 0.0f, 1.0f}; break;
        }
    }
    Vector3 a;
    Vector3 b;
    getEnds(a, b);
    sink.addLine(a, b, color);
}

int STube::getPickPointCount() const {
    Vector3 a;
    Vector3 b;
    getEnds(a, b);
    // A length of 1.25 gives 12.5 steps, rounded up to 13 before bounding.
    return boundedPickPointCount(std::ceil(Vector3::difference(b, a).length() / kPickPointSpacing));
}

Vector3 STube::getPickPoint(int index) const {
    Vector3 a;
    Vector3 b;
    getEnds(a, b);
    // The half step centres each point in its interval: with 10 points on 1 metre, index 0 lies at
    // 0.05 and index 9 at 0.95, clear of the end nodes.
    const double t = (index + 0.5) / getPickPointCount();
    return Vector3(static_cast<float>(a.x + (b.x - a.x) * t), static_cast<float>(a.y + (b.y - a.y) * t),
                   static_cast<float>(a.z + (b.z - a.z) * t));
}
