#pragma once
#include <cstdint>
#include <vector>

#include "plugins/woodsupports/Vector3.h"

namespace woodsupports {

// Kinds of a link end, as the host's beam records name them.
enum LinkEndKind : int32_t { kNodeEnd = 1, kPointEnd = 2 };

// A footing; the editor stands it on the ground, so y is always 0.
struct SupportNode {
    Vector3 position;
    float valueA = 0.0f;
    bool hasValueA = false;
    float valueB = 0.0f;
    bool hasValueB = false;
};

// A member between two ends; the editor keeps the tag (with the top bit set) as the tube's
// owner and the angle (radians) as its value.
struct SupportLink {
    int32_t kindA = kPointEnd;
    int32_t indexA = 0;
    int32_t kindB = kPointEnd;
    int32_t indexB = 0;
    int32_t tubeType = 0;
    int32_t tag = 0;
    float angle = 0.0f;
};

// A catwalk plank over four points; the three further words are always 0.
struct SupportFace {
    int32_t corners[4] = {0, 0, 0, 0};
    int32_t reserved[3] = {0, 0, 0};
};

// The structure a generation builds and hands to the editor.
struct SupportOutput {
    std::vector<Vector3> points;
    std::vector<SupportNode> nodes;
    std::vector<SupportLink> links;
    std::vector<SupportFace> faces;
};

struct SupportBuild;
struct TrackData;

void clearSupportOutput(SupportOutput& output);

// Append operations; each answers the index of the new element.
int32_t addPoint(SupportOutput& output, const Vector3& position);
// A value is stored, and its flag set, only when it is not 0.
int32_t addNode(SupportOutput& output, const Vector3& position, float valueB, float valueA);
// The flag adds 4 to the tag.
int32_t addLink(SupportOutput& output, int32_t pointA, int32_t pointB, int32_t tubeType, int32_t tag, bool flag,
                float angle);
int32_t addLinkToNode(SupportOutput& output, int32_t point, int32_t node, int32_t tubeType, int32_t tag, bool flag,
                      float angle);
// Answers -1 and adds nothing when a corner is negative.
int32_t addFace(SupportOutput& output, int32_t a, int32_t b, int32_t c, int32_t d);

// Links that keep out of the track's clearance: when any point of the member from end to end
// would collide with the track (memberEntersClearance), nothing is added and the answer is
// false. All three test the whole member, short or long: probing a few points of it would let
// long beams through the track between them.
bool addCheckedLink(SupportBuild& build, int32_t pointA, int32_t pointB, int32_t tubeType, int32_t tag, bool flag,
                    float angle);
bool addCheckedLongLink(SupportBuild& build, int32_t pointA, int32_t pointB, int32_t tubeType, int32_t tag, bool flag,
                        float angle);
bool addCheckedLinkToNode(SupportBuild& build, int32_t point, int32_t node, int32_t tubeType, int32_t tag, bool flag,
                          float angle);

// The terrain height under the point (0 without terrain).
float groundHeightAt(const TrackData& data, const Vector3& point);

// Drop the nodes (points) no link or face uses and renumber the rest; answer how many went.
int32_t compactNodes(SupportOutput& output);
int32_t compactPoints(SupportOutput& output);

} // namespace woodsupports
