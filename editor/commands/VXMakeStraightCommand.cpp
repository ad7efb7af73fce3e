#include "editor/commands/VXMakeStraightCommand.h"

#include <vector>

#include "engine/math/MathConstants.h"
#include "model/document/TrackDocument.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

Vector3 along(const Vector3& from, const Vector3& direction, float amount) {
    return Vector3::sum(from, direction.scaled(amount));
}

} // namespace

bool VXMakeStraightCommand::perform() {
    forEachSelectedRun([this](int first, int count) { straightenRun(first, count); });
    updateAll();
    return true;
}

void VXMakeStraightCommand::straightenRun(int first, int count) {
    const int vertexCount = document.getVertexCount();
    const int segmentCount = document.getSegmentCount();
    if (count < 1 || segmentCount < 1) {
        return;
    }
    auto vertex = [&](int k) { return document.getVertex((first + k) % vertexCount); };
    // Every length first: moving a vertex re-samples its segments.
    std::vector<float> share(static_cast<size_t>(count));
    float total = 0.0f;
    for (int k = 0; k < count; ++k) {
        share[static_cast<size_t>(k)] = document.getSegment((first + k) % segmentCount)->length;
        total += share[static_cast<size_t>(k)];
    }
    if (!(total > vx3d::kGeometricEpsilon)) {
        return;
    }
    for (float& s : share) {
        s /= total;
    }
    const Vector3 start = vertex(0)->position;
    const Vector3 line = Vector3::difference(vertex(count)->position, start);
    if (!(line.lengthSquared() > count * static_cast<double>(vx3d::kMinNormalFloat))) {
        return;  // the ends coincide: there is no line
    }
    Vector3 point = start;
    vertex(0)->setControlPoint2(along(start, line, share[0] / 3.0f));
    for (int k = 1; k < count; ++k) {
        const float before = share[static_cast<size_t>(k - 1)];
        const float after = share[static_cast<size_t>(k)];
        point = along(point, line, before);
        BezrVertex* inner = vertex(k);
        inner->setPosition(point);
        inner->setControlPoint1(along(point, line, -before / 3.0f));
        inner->setControlPoint2(along(point, line, after / 3.0f));
    }
    vertex(count)->setControlPoint1(along(point, line, share[static_cast<size_t>(count - 1)] * 2.0f / 3.0f));
}
