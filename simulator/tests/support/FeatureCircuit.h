#pragma once
// A closed circuit of segments of about 12 m wound round a circle in the 440 m world (ten
// turns for 1000 segments), climbing to 63 m and back down over the whole length, with every
// section kind in turn: station, three lift segments, two tunnel segments, linear motors,
// tyres, brakes and plain track. The large track of the ride start's benchmarks and of the
// tests that need a big park.
#include <cmath>
#include <vector>

#include "engine/math/Vector3.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/section/TransportSection.h"
#include "model/track/TrackSegment.h"

namespace feature_circuit {

constexpr double kTwoPi = 6.283185307179586;

// Metres: segments of about 12 m, turns times round.
inline float radius(int segments, int turns) {
    return static_cast<float>(segments * 12.0 / (kTwoPi * turns));
}

inline void build(TrackDocument& document, int style, int segments = 1000, int turns = 10) {
    const float r = radius(segments, turns);
    std::vector<LayoutVertex> layout;
    const double step = kTwoPi * turns / segments;
    for (int i = 0; i < segments; ++i) {
        const double angle = step * i;
        const double lift = kTwoPi * i / segments;
        LayoutVertex v;
        v.position = vx3d::Vector3(static_cast<float>(r * std::cos(angle)),
                                   static_cast<float>(3.0 + 30.0 * (1.0 - std::cos(lift))),
                                   static_cast<float>(r * std::sin(angle)));
        v.direction = vx3d::Vector3(static_cast<float>(-std::sin(angle)), 0.0f, static_cast<float>(std::cos(angle)));
        v.handleIn = v.handleOut = static_cast<float>(r * step / 3.0);
        layout.push_back(v);
    }
    const int pattern[20] = {1, 2, 2, 2, 0, 0, 0, 3, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < layout.size(); ++i) {
        layout[i].sectionKind = pattern[i % 20];
        layout[i].tunnel = i % 20 == 5 || i % 20 == 6;
    }
    buildTrackLayout(document, layout, true);
    document.setStyle(style, 0);
    document.update(kChangeTrack);
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        if (auto* transport = dynamic_cast<TransportSection*>(document.spline().getSegment(i)->getSection())) {
            transport->setDriveParameters(3.0f, 1.0f, 1.0f, i % 20 == 7 ? 1 : 0, false);
        }
    }
}

} // namespace feature_circuit
