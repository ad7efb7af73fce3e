#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "model/document/TrackSpline.h"
#include "model/section/SectionFactory.h"
#include "model/section/TrackSection.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

// Fills a spline of its own, with no document around it: a vertex at each position and a plain
// track segment between each pair; closed adds the segment from the last vertex back to the first. The segments are
// sampled and their distances summed.
inline void fillStandaloneSpline(TrackSpline& spline, const std::vector<vx3d::Vector3>& positions, bool closed) {
    const int n = static_cast<int>(positions.size());
    auto at = [&](int i) { return positions[static_cast<size_t>(((i % n) + n) % n)]; };
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            spline.insert(new TrackSegment(createSection(kSectionTrack, nullptr)), spline.getCount());
        }
        const vx3d::Vector3 p = at(i);
        auto* vertex = new BezrVertex(p.x, p.y, p.z, p.x, p.y, p.z, p.x, p.y, p.z, 0.0);
        vertex->setFirst(i == 0);
        spline.insert(vertex, spline.getCount());
    }
    if (closed) {
        spline.insert(new TrackSegment(createSection(kSectionTrack, nullptr)), spline.getCount());
        spline.closeRing();
    }
    for (int i = 0; i < n; ++i) {
        // Handles along the chord from the previous to the next position, a sixth of it each
        // way, so the curve turns smoothly through every vertex; an open end uses its one chord.
        const vx3d::Vector3 previous = closed || i > 0 ? at(i - 1) : at(i);
        const vx3d::Vector3 next = closed || i + 1 < n ? at(i + 1) : at(i);
        const float share = closed || (i > 0 && i + 1 < n) ? 1.0f / 6.0f : 1.0f / 3.0f;
        const vx3d::Vector3 h = vx3d::Vector3::difference(next, previous).scaled(share);
        const vx3d::Vector3 p = at(i);
        spline.getVertex(i)->setPositionAndControlPoints(vx3d::Vector3::difference(p, h), p, vx3d::Vector3::sum(p, h));
    }
    spline.recomputeRoll();
    spline.recomputeSegmentDistances();
}
