#pragma once
#include <vector>

#include "engine/math/Vector3.h"

class TrackDocument;

// One vertex of a track laid out from a table: where it is, which way the track runs through
// it, how far its handles reach back and ahead (metres), its bank (radians, absolute) and the
// section kind of the segment that leaves it (0 track, 1 station, 2 lift, 3 transport,
// 4 brake).
struct LayoutVertex {
    vx3d::Vector3 position;
    vx3d::Vector3 direction;  // need not be unit length
    float handleIn = 5.0f;
    float handleOut = 5.0f;
    double roll = 0.0;
    int sectionKind = 0;
    bool continuousRoll = false;
    bool tunnel = false;  // the leaving segment runs in a tunnel
};

// Replaces the document's track by the vertices of the table, each joined to the next by a
// segment of its kind; a closed layout also joins the last vertex to the first with the last
// vertex's kind. Style and trains are the new track's; supports, scenery and terrain are left
// for the caller. The document is updated once at the end.
void buildTrackLayout(TrackDocument& document, const std::vector<LayoutVertex>& vertices, bool closed);

// A flat circle at height y of `count` vertices, the first on +x, running from +x towards +z,
// with handles a third of the arc between two vertices long: the shape of small test tracks.
// Kinds are 0.
std::vector<LayoutVertex> circleLayout(int count, float radius, float y);
