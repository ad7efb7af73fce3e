#pragma once
#include <vector>

#include "engine/math/Vector3.h"

class TrackDocument;

// The walkways, floors and railings of the lift and brake platforms as vertex lists in world
// coordinates, made from the unlevelled track frames (platforms bank and pitch with the
// track). The platforms' display lists only replay these lists.

struct PlatformVertex {
    vx3d::Vector3 position;
    vx3d::Vector3 normal;
    float u = 0.0f;
    float v = 0.0f;
};

// A quad strip (pairs of edge points along the track) or separate quads (four corners each).
struct PlatformStrip {
    bool quads = false;
    std::vector<PlatformVertex> vertices;
};
using PlatformStrips = std::vector<PlatformStrip>;

// One platform: halfWidth c from the track axis to each walkway's inner edge, walkways 0.7 m
// wide at height d in the track frame, and which parts it has.
struct PlatformLayout {
    double start = 0.0;
    double end = 0.0;
    double halfWidth = 0.5;
    double height = -0.3;
    bool left = false;
    bool right = false;
    bool centreFloor = false;
    bool innerRailings = false;
};

inline constexpr double kWalkwayWidth = 0.7;
inline constexpr double kPlatformStep = 2.0;      // longest step along the track
inline constexpr double kRailingHeight = 1.0;     // world height of a railing
inline constexpr double kRailingFootDrop = 0.08;  // railings start this far below the walkway

// A brake or transport platform, 1 m in from both ends: the floor between the rails (support
// colour), the walkways (rail colour) and the railings, each part in its drawing order, every
// double-sided strip once forward and once backward. Empty unless a walkway is asked and the
// run is longer than 3 m.
struct BrakePlatformGeometry {
    PlatformStrips floor;
    PlatformStrips walkways;
    PlatformStrips railings;
    bool empty() const { return floor.empty() && walkways.empty() && railings.empty(); }
};
BrakePlatformGeometry buildBrakePlatformGeometry(const TrackDocument& document, const PlatformLayout& layout);

// A lift platform over its whole run: floor and railings (right side first), and the
// walkways twice over: as level planks (four per step, for near cameras) and as smooth strips
// (far). Empty for a run that is not longer than 0 or not finite.
struct LiftPlatformGeometry {
    PlatformStrips floor;
    PlatformStrips railings;
    PlatformStrips planks;
    PlatformStrips walkways;
};
LiftPlatformGeometry buildLiftPlatformGeometry(const TrackDocument& document, const PlatformLayout& layout);
