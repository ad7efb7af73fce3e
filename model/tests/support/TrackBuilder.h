#pragma once
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/UpdateBatch.h"
#include "model/document/TrackLayout.h"
#include "model/section/BrakeSection.h"
#include "model/section/SectionFactory.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"
#include "model/section/TrackSection.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

// Builds test tracks: a flat circle (y = 1 m) of one segment per entry of the kind list, in
// order, closed or left open. Segment i runs from vertex i to vertex i + 1; the closing segment
// of a circuit takes the last kind. shuttleMode 1 makes a shuttle track (open, one train). Each
// segment is about segmentLength metres long.
// heights, when given, holds one height per vertex (metres) in place of the flat 1 m; the
// handles stay level, so each segment climbs or falls in an S between its vertices.
namespace track_builder {

inline void buildTrack(TrackDocument& document, const std::vector<int>& kinds, float segmentLength, bool closed,
                       int shuttleMode = 0, const std::vector<float>& heights = {}) {
    const int segments = static_cast<int>(kinds.size());
    const int positions = closed ? segments : segments + 1;
    const float radius = segmentLength * static_cast<float>(positions) / (2.0f * 3.14159265f);
    std::vector<LayoutVertex> layout = circleLayout(positions, radius, 1.0f);
    for (int i = 0; i < positions; ++i) {
        LayoutVertex& vertex = layout[static_cast<size_t>(i)];
        if (i < segments) {
            vertex.sectionKind = kinds[static_cast<size_t>(i)];
        }
        if (static_cast<size_t>(i) < heights.size()) {
            vertex.position.y = heights[static_cast<size_t>(i)];
        }
    }
    buildTrackLayout(document, layout, closed);
    if (shuttleMode != document.spline().getShuttleMode()) {
        document.spline().setShuttleMode(shuttleMode);
        document.update(kChangeTrack);
    }
}

// A closed circuit of one segment per kind along the closed curve pointAt(t), t in [0, 1):
// vertex i at t = i / n, its handles a third of the way to its neighbours along the curve's
// direction there.
template <class Curve>
void buildCircuitAlong(TrackDocument& document, const std::vector<int>& kinds, Curve pointAt) {
    document.newTrack();
    const int n = static_cast<int>(kinds.size());
    auto at = [&](int i) { return pointAt(static_cast<float>(((i % n) + n) % n) / static_cast<float>(n)); };
    UpdateBatch building(document, kChangeTrack);
    for (int i = 1; i < n; ++i) {
        document.addVertex(at(i), kinds[static_cast<size_t>(i - 1)], false);
    }
    document.spline().insert(document.createSegmentForSection(kinds.back()).release(), document.spline().getCount());
    document.spline().closeRing();
    for (int i = 0; i < n; ++i) {
        const vx3d::Vector3 p = at(i);
        const vx3d::Vector3 before = at(i - 1);
        const vx3d::Vector3 after = at(i + 1);
        // Central difference: the chord from the previous to the next vertex, a sixth of it each way.
        const vx3d::Vector3 h((after.x - before.x) / 6.0f, (after.y - before.y) / 6.0f, (after.z - before.z) / 6.0f);
        document.spline().getVertex(i)->setPositionAndControlPoints(vx3d::Vector3(p.x - h.x, p.y - h.y, p.z - h.z), p,
                                                                    vx3d::Vector3(p.x + h.x, p.y + h.y, p.z + h.z));
    }
}

// Short names for the section kinds of a kind list, and km/h in m/s.
namespace kinds {
constexpr int T = kSectionTrack;
constexpr int S = kSectionStation;
constexpr int L = kSectionLift;
constexpr int X = kSectionTransport;
constexpr int B = kSectionBrake;
constexpr float kmh = 1.0f / 3.6f;
} // namespace kinds

// Gives every brake drive tyres at 30 km/h, so that a train a block brake holds on the flat
// moves on again, far enough to come to the next block section (a track with a block that
// cannot move a held train on is refused for several trains, and no train is placed where,
// let go, it would stand short of the next).
inline void giveBrakesDriveTyres(TrackDocument& document) {
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        if (auto* brake = dynamic_cast<BrakeSection*>(document.spline().getSegment(i)->getSection())) {
            brake->setTransportDrive(true, 0, 30.0f * kinds::kmh, 5.88999f, 1.96333f, false, 15.70664f);
        }
    }
    document.update(kChangeTrack);
}

// Every station's dwell (a mean of waitSeconds, a second either way, at least 1 s) and drive
// tyres (Speed in km/h, Launch), and every transport section's tyres (Speed in km/h, 1 g either
// way): a circuit's stations and approaches as a sweep sets them.
inline void setStationsAndTyres(TrackDocument& document, float waitSeconds, float stationKmh, bool launch,
                                float tyresKmh) {
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        TrackSection* section = document.spline().getSegment(i)->getSection();
        if (auto* station = dynamic_cast<StationSection*>(section)) {
            station->setWaitTimes(waitSeconds, std::max(1.0f, waitSeconds - 1.0f), waitSeconds + 1.0f, 1.0f);
            station->setTransportDrive(true, 0, stationKmh * kinds::kmh, 5.88999f, 1.96333f, launch, 15.70664f);
        } else if (auto* tyres = dynamic_cast<TransportSection*>(section)) {
            tyres->setDriveParameters(tyresKmh * kinds::kmh, 9.81665f, 9.81665f, 0, false);
        }
    }
}

// The section of segment i as its class.
template <class Section>
Section* sectionOf(TrackDocument& document, int segment) {
    return dynamic_cast<Section*>(document.spline().getSegment(segment)->getSection());
}

} // namespace track_builder
