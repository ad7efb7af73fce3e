#pragma once
// A circuit that holds 32 trains: two laps round the world box at heights 10 to 70 m, one lap
// on the outside, the other inside it, crossing 60 m apart: 190 segments of about 12.6 m inside
// the box, which would clamp the vertices of one circle this long and squash its segments (11.5
// to 13.7 m each here). A station of four pieces (a platform of 50 m: one shorter than the
// 38.6 m trains cannot stop them, and every train ran through it), then a block brake every
// fifth segment (37: a block every 63 m keeps 32 trains of 38.6 m apart), each with tyres that
// push with 0.6 g on every gear they hold to send a held train on; the brakes act from the first
// car on, at 3 g. Every other piece has drive tyres at 10 km/h: a lap takes about 860 s.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/TrackSection.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"

inline void buildBlockCircuit(TrackDocument& document) {
    std::vector<int> kinds(190, kSectionTransport);
    std::fill(kinds.begin(), kinds.begin() + 4, kSectionStation);
    for (size_t i = 5; i < kinds.size(); i += 5) {
        kinds[i] = kSectionBrake;
    }
    track_builder::buildCircuitAlong(document, kinds, [](float t) {
        const double angle = 4.0 * 3.141592653589793 * t;
        const double radius = 190.0 + 15.0 * std::cos(0.5 * angle);
        return vx3d::Vector3(static_cast<float>(radius * std::cos(angle)),
                             static_cast<float>(40.0 + 30.0 * std::sin(0.5 * angle)),
                             static_cast<float>(radius * std::sin(angle)));
    });
    for (size_t i = 5; i < kinds.size(); i += 5) {
        auto* brake = dynamic_cast<BrakeSection*>(document.spline().getSegment(static_cast<int>(i))->getSection());
        brake->setBrakeParameters(5.5556f, 29.45f, 1.3889f, 0.0f, true);
        brake->setTransportDrive(true, 0, 2.7778f, 5.88999f, 1.96333f, false, 0.0f);
    }
}

// The car count that gives trains of at least the given gears.
inline int carsForGears(TrackDocument& document, int gears) {
    for (int cars = 1; cars < 40; ++cars) {
        document.rebuildTrains(1, cars, true);
        if (document.trains().getTrain(0)->getGearCount() >= gears) {
            return cars;
        }
    }
    return 40;
}
