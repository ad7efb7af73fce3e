#pragma once
#include <cmath>
#include <vector>

#include "engine/math/Vector3.h"
#include "model/document/TrackLayout.h"

// The editor benchmarks' large circuit: five turns of radius 150 m rising from 5 m to 145 m,
// one vertex per segment.
inline std::vector<LayoutVertex> helixLayout(int segments) {
    std::vector<LayoutVertex> layout;
    for (int i = 0; i < segments; ++i) {
        const double t = static_cast<double>(i) / segments;
        const double angle = t * 5.0 * 2.0 * 3.14159265358979;
        LayoutVertex v;
        v.position = vx3d::Vector3(static_cast<float>(150.0 * std::cos(angle)), static_cast<float>(5.0 + 140.0 * t),
                                   static_cast<float>(150.0 * std::sin(angle)));
        v.direction = vx3d::Vector3(static_cast<float>(-std::sin(angle)), 0.0f, static_cast<float>(std::cos(angle)));
        v.handleIn = 1.5f;
        v.handleOut = 1.5f;
        layout.push_back(v);
    }
    return layout;
}
