#pragma once
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/section/SectionFactory.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

// Builds test tracks: a flat circle (y = 1 m) of one segment per entry of the kind list, in
// order, closed or left open. Segment i runs from vertex i to vertex i + 1; the closing segment
// of a circuit takes the last kind. shuttleMode 1 makes a shuttle track (open, one train). Each segment is about segmentLength metres long.
// heights, when given, holds one height per vertex (metres) in place of the flat 1 m; the
// handles stay level, so each segment climbs or falls in an S between its vertices.
namespace track_builder {

inline void buildTrack(TrackDocument& document, const std::vector<int>& kinds, float segmentLength, bool closed,
                       int shuttleMode = 0, const std::vector<float>& heights = {}) {
    document.newTrack();
    document.shuttleMode = shuttleMode;
    const int segments = static_cast<int>(kinds.size());
    const int vertices = closed ? segments : segments + 1;
    const float circumference = segmentLength * static_cast<float>(closed ? segments : segments + 1);
    const float radius = circumference / (2.0f * 3.14159265f);
    const float step = 2.0f * 3.14159265f / static_cast<float>(closed ? segments : segments + 1);
    const float handle = segmentLength / 3.0f;
    auto heightOf = [&heights](int vertex) {
        return static_cast<size_t>(vertex) < heights.size() ? heights[static_cast<size_t>(vertex)] : 1.0f;
    };
    document.updatesEnabled = 0;
    // A new track holds vertex 0 already; it is placed with the others below.
    for (int i = 1; i < vertices; ++i) {
        const float angle = step * static_cast<float>(i);
        document.addVertex(vx3d::Vector3(radius * std::cos(angle), heightOf(i), radius * std::sin(angle)),
                           kinds[static_cast<size_t>(i - 1)], false);
    }
    if (closed) {
        document.spline.insert(document.createSegmentForSection(kinds.back()).release(), document.spline.getCount());
        document.spline.closeRing();
    }
    for (int i = 0; i < vertices; ++i) {
        const float angle = step * static_cast<float>(i);
        const vx3d::Vector3 at(radius * std::cos(angle), heightOf(i), radius * std::sin(angle));
        const vx3d::Vector3 tangent(-std::sin(angle), 0.0f, std::cos(angle));
        document.getVertex(i)->setPositionAndControlPoints(
            vx3d::Vector3(at.x - tangent.x * handle, at.y, at.z - tangent.z * handle), at,
            vx3d::Vector3(at.x + tangent.x * handle, at.y, at.z + tangent.z * handle));
    }
    document.updatesEnabled = 1;
    document.update(kChangeTrack);
}

// The section of segment i as its class.
template <class Section>
Section* sectionOf(TrackDocument& document, int segment) {
    return dynamic_cast<Section*>(document.getSegment(segment)->getSection());
}

} // namespace track_builder
