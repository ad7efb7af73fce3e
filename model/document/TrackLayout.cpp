/*
 * Builds a track from a table of vertices, and makes such a table for a circle. The builder first
 * creates the chain of vertices and segments, then closes it if asked, and only then sets exact
 * positions, handles and rolls, so what addVertex chose does not matter.
 */
#include "model/document/TrackLayout.h"

#include <cmath>
#include <memory>

#include "engine/math/MathConstants.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/UpdateBatch.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

Vector3 along(const Vector3& p, const Vector3& unit, float distance) {
    return Vector3(p.x + unit.x * distance, p.y + unit.y * distance, p.z + unit.z * distance);
}

// A zero direction falls back to (0, 0, -1) instead of dividing by zero.
Vector3 unitOf(const Vector3& d) {
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return length > 0.0f ? Vector3(d.x / length, d.y / length, d.z / length) : Vector3(0.0f, 0.0f, -1.0f);
}

} // namespace

void buildTrackLayout(TrackDocument& document, const std::vector<LayoutVertex>& vertices, bool closed) {
    document.newTrack();
    if (vertices.empty()) {
        return;
    }
    const int count = static_cast<int>(vertices.size());
    UpdateBatch placing(document, kChangeTrack);
    // A new track holds vertex 0 already; the others are added after it and every vertex is
    // placed exactly below.
    for (int i = 1; i < count; ++i) {
        // Adding vertex i also creates the segment leading to it, which leaves vertex i - 1; hence
        // that row's kind.
        document.addVertex(vertices[static_cast<size_t>(i)].position, vertices[static_cast<size_t>(i - 1)].sectionKind,
                           false);
    }
    if (closed && count > 1) {
        document.spline().insert(document.createSegmentForSection(vertices.back().sectionKind).release(),
                                 document.spline().getCount());
        document.spline().closeRing();
    }
    for (int i = 0; i < count; ++i) {
        const LayoutVertex& row = vertices[static_cast<size_t>(i)];
        const Vector3 unit = unitOf(row.direction);
        BezrVertex* vertex = document.spline().getVertex(i);
        vertex->setContinuousRoll(row.continuousRoll);
        vertex->setRoll(row.roll);
        // The incoming handle lies behind the vertex, hence the minus: at x = 10, running along +x
        // with handleIn 5, it sits at x = 5.
        vertex->setPositionAndControlPoints(along(row.position, unit, -row.handleIn), row.position,
                                            along(row.position, unit, row.handleOut));
    }
    // Segment i leaves vertex i. An open track has one segment fewer than rows, so the last row's
    // tunnel mark is not used.
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        TrackSegment* segment = document.spline().getSegment(i);
        if (vertices[static_cast<size_t>(i)].tunnel) {
            segment->flags |= kSegmentTunnel;
        }
    }
}

std::vector<LayoutVertex> circleLayout(int count, float radius, float y) {
    std::vector<LayoutVertex> vertices;
    const float step = static_cast<float>(vx3d::kTwoPi) / static_cast<float>(count);
    // Radius 30 with 12 vertices gives a step of about 0.524 and handles of about 5.24.
    const float handle = radius * step / 3.0f;
    for (int i = 0; i < count; ++i) {
        const float angle = step * static_cast<float>(i);
        LayoutVertex vertex;
        vertex.position = Vector3(radius * std::cos(angle), y, radius * std::sin(angle));
        vertex.direction = Vector3(-std::sin(angle), 0.0f, std::cos(angle));
        vertex.handleIn = handle;
        vertex.handleOut = handle;
        vertices.push_back(vertex);
    }
    return vertices;
}
