#pragma once
#include <cmath>
#include <vector>

#include "engine/math/MathConstants.h"
#include "engine/math/Vector3.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"

// Real track documents with simple analytic shapes for the renderers' tests, laid out through
// the model's track builder: each shape is a few vertices whose handles follow the curve
// (a cubic with handles 4/3 tan(step / 4) r approximates a circular arc to about 1e-4 r).
// Travel runs along -z at the start of each shape.
namespace analytic_tracks {

// Handle length of a cubic arc of radius r over the angle step (radians).
inline float arcHandle(float radius, double step) {
    return static_cast<float>(4.0 / 3.0 * std::tan(step / 4.0) * radius);
}

// A straight from (0, height, 0) to (0, height, -length), running along -z; open. With kinds,
// it is cut into that many equal segments of those section kinds (0 track, 1 station, 2 lift,
// 3 transport, 4 brake).
inline void buildStraight(TrackDocument& document, float length, float height = 1.0f, std::vector<int> kinds = {0}) {
    if (kinds.empty()) {
        kinds.push_back(0);
    }
    const float piece = length / static_cast<float>(kinds.size());
    std::vector<LayoutVertex> layout;
    for (size_t i = 0; i <= kinds.size(); ++i) {
        LayoutVertex v;
        v.position = vx3d::Vector3(0.0f, height, -piece * static_cast<float>(i));
        v.direction = vx3d::Vector3(0.0f, 0.0f, -1.0f);
        v.handleIn = v.handleOut = piece / 3.0f;
        v.sectionKind = i < kinds.size() ? kinds[i] : 0;
        layout.push_back(v);
    }
    buildTrackLayout(document, layout, false);
}

// A flat circle of the radius at the height through (radius, height, 0) along -z, turning
// left; closed, or open with the first point repeated at the end.
inline void buildCircle(TrackDocument& document, float radius, int vertices, bool closed, float height = 1.0f) {
    const double step = vx3d::kTwoPi / vertices;
    std::vector<LayoutVertex> layout;
    const int count = closed ? vertices : vertices + 1;
    for (int i = 0; i < count; ++i) {
        const double angle = step * i;
        LayoutVertex v;
        v.position = vx3d::Vector3(static_cast<float>(radius * std::cos(angle)), height,
                                   static_cast<float>(-radius * std::sin(angle)));
        v.direction = vx3d::Vector3(static_cast<float>(-std::sin(angle)), 0.0f, static_cast<float>(-std::cos(angle)));
        v.handleIn = v.handleOut = arcHandle(radius, step);
        layout.push_back(v);
    }
    buildTrackLayout(document, layout, closed);
}

// A helix of the radius climbing rise metres per turn, eight vertices a turn; open.
inline void buildHelix(TrackDocument& document, float radius, float rise, int turns, float height = 1.0f) {
    const double step = vx3d::kTwoPi / 8.0;
    const double climb = rise / vx3d::kTwoPi;  // metres per radian
    std::vector<LayoutVertex> layout;
    for (int i = 0; i <= 8 * turns; ++i) {
        const double angle = step * i;
        LayoutVertex v;
        v.position = vx3d::Vector3(static_cast<float>(radius * std::cos(angle)), static_cast<float>(height + climb * angle),
                                   static_cast<float>(-radius * std::sin(angle)));
        v.direction = vx3d::Vector3(static_cast<float>(-radius * std::sin(angle)), static_cast<float>(climb),
                                    static_cast<float>(-radius * std::cos(angle)));
        // The handle spans the same parameter step along the helix's slanted tangent.
        v.handleIn = v.handleOut = static_cast<float>(arcHandle(radius, step) * std::sqrt(1.0 + climb * climb / (radius * radius)));
        layout.push_back(v);
    }
    buildTrackLayout(document, layout, false);
}

// A vertical loop of the radius in the y-z plane: from (0, height, 0) along -z, up, over the
// top and down to the start point again; eight vertices, open.
inline void buildLoop(TrackDocument& document, float radius, float height = 1.0f) {
    const double step = vx3d::kTwoPi / 8.0;
    std::vector<LayoutVertex> layout;
    for (int i = 0; i <= 8; ++i) {
        const double angle = step * i;
        LayoutVertex v;
        v.position = vx3d::Vector3(0.0f, static_cast<float>(height + radius - radius * std::cos(angle)),
                                   static_cast<float>(-radius * std::sin(angle)));
        v.direction = vx3d::Vector3(0.0f, static_cast<float>(std::sin(angle)), static_cast<float>(-std::cos(angle)));
        v.handleIn = v.handleOut = arcHandle(radius, step);
        layout.push_back(v);
    }
    buildTrackLayout(document, layout, false);
}

} // namespace analytic_tracks
