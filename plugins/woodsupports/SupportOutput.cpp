/*
 * Collects the structure in flat lists, where an element's index is its identity and links and
 * faces refer to it by that number. The plain add functions append as told; the checked ones first
 * make sure that both ends exist and that the member stays out of the track's clearance.
 * compactNodes and compactPoints drop what nothing refers to and rewrite the references inside the
 * output. Indices kept elsewhere, such as a post's levels, are not rewritten, so they must not be
 * used after compacting.
 */
#include "plugins/woodsupports/SupportOutput.h"

#include <algorithm>

#include "plugins/woodsupports/SupportBuild.h"

#include "plugins/woodsupports/OccupancyGrid.h"
#include "plugins/woodsupports/TrackData.h"

namespace woodsupports {
namespace {

constexpr int32_t kFlagTag = 4;

// End A is a point in every link made here; only end B can be a node. The flag lies above the
// tag's two bits, so tag 2 with the flag becomes 6 and both can still be told apart.
SupportLink makeLink(int32_t kindB, int32_t a, int32_t b, int32_t tubeType, int32_t tag, bool flag, float angle) {
    SupportLink link;
    link.kindA = kPointEnd;
    link.indexA = a;
    link.kindB = kindB;
    link.indexB = b;
    link.tubeType = tubeType;
    link.tag = tag + (flag ? kFlagTag : 0);
    link.angle = angle;
    return link;
}

// A negative index counts as not held, which lets callers pass -1 for a missing end.
template <class T>
bool holds(const std::vector<T>& list, int32_t index) {
    return index >= 0 && size_t(index) < list.size();
}

// Marks what is named, drops the rest and answers the new index of every old one (-1 when
// dropped) through remap.
template <class T>
int32_t compact(std::vector<T>& list, const std::vector<bool>& used, std::vector<int32_t>& remap) {
    // With used = {true, false, true} remap becomes {0, -1, 1}, two elements stay in their old
    // order and the answer is 1.
    remap.assign(list.size(), -1);
    int32_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (used[i]) {
            remap[i] = kept;
            // kept never runs ahead of i, so this overwrites only slots that have already been
            // read.
            list[size_t(kept)] = list[i];
            ++kept;
        }
    }
    const int32_t removed = int32_t(list.size()) - kept;
    list.resize(size_t(kept));
    return removed;
}

// Indices outside the list are passed over here, and renumbered likewise leaves them as they are.
void markUsed(std::vector<bool>& used, int32_t index) {
    if (index >= 0 && size_t(index) < used.size()) {
        used[size_t(index)] = true;
    }
}

// Calls visit on the index of every link end of the kind.
template <class Visit>
void forEachLinkEnd(std::vector<SupportLink>& links, int32_t kind, Visit visit) {
    // The index is handed over by reference, so the same walk serves to mark ends and to rewrite
    // them. A link with both ends of the kind is visited twice, once for each end.
    for (SupportLink& link : links) {
        if (link.kindA == kind) {
            visit(link.indexA);
        }
        if (link.kindB == kind) {
            visit(link.indexB);
        }
    }
}

int32_t renumbered(const std::vector<int32_t>& remap, int32_t index) {
    return index >= 0 && size_t(index) < remap.size() ? remap[size_t(index)] : index;
}

} // namespace

void clearSupportOutput(SupportOutput& output) {
    output.points.clear();
    output.nodes.clear();
    output.links.clear();
    output.faces.clear();
}

int32_t addPoint(SupportOutput& output, const Vector3& position) {
    auto& points = output.points;
    points.push_back(position);
    return int32_t(points.size()) - 1;
}

// The height of the position is dropped. Mind the order of the values: valueB comes before valueA.
int32_t addNode(SupportOutput& output, const Vector3& position, float valueB, float valueA) {
    SupportNode node;
    node.position = {position.x, 0.0f, position.z};
    if (valueA != 0.0f) {
        node.valueA = valueA;
        node.hasValueA = true;
    }
    if (valueB != 0.0f) {
        node.valueB = valueB;
        node.hasValueB = true;
    }
    auto& nodes = output.nodes;
    nodes.push_back(node);
    return int32_t(nodes.size()) - 1;
}

int32_t addLink(SupportOutput& output, int32_t pointA, int32_t pointB, int32_t tubeType, int32_t tag, bool flag,
                float angle) {
    auto& links = output.links;
    links.push_back(makeLink(kPointEnd, pointA, pointB, tubeType, tag, flag, angle));
    return int32_t(links.size()) - 1;
}

int32_t addLinkToNode(SupportOutput& output, int32_t point, int32_t node, int32_t tubeType, int32_t tag, bool flag,
                      float angle) {
    auto& links = output.links;
    links.push_back(makeLink(kNodeEnd, point, node, tubeType, tag, flag, angle));
    return int32_t(links.size()) - 1;
}

int32_t addFace(SupportOutput& output, int32_t a, int32_t b, int32_t c, int32_t d) {
    // Only negative corners are turned away; the caller must see to it that the others name
    // existing points.
    if (a < 0 || b < 0 || c < 0 || d < 0) {
        return -1;
    }
    SupportFace face;
    face.corners[0] = a;
    face.corners[1] = b;
    face.corners[2] = c;
    face.corners[3] = d;
    auto& faces = output.faces;
    faces.push_back(face);
    return int32_t(faces.size()) - 1;
}

namespace {

bool addCheckedPointLink(SupportBuild& build, int32_t pointA, int32_t pointB, int32_t tubeType, int32_t tag, bool flag,
                         float angle) {
    const auto& points = build.out.points;
    // The range tests must come first, because the clearance test indexes the list with both
    // numbers.
    if (!holds(points, pointA) || !holds(points, pointB) ||
        memberEntersClearance(build.track, points[size_t(pointA)], points[size_t(pointB)])) {
        return false;
    }
    addLink(build.out, pointA, pointB, tubeType, tag, flag, angle);
    return true;
}

} // namespace

bool addCheckedLink(SupportBuild& build, int32_t pointA, int32_t pointB, int32_t tubeType, int32_t tag, bool flag,
                    float angle) {
    return addCheckedPointLink(build, pointA, pointB, tubeType, tag, flag, angle);
}

bool addCheckedLongLink(SupportBuild& build, int32_t pointA, int32_t pointB, int32_t tubeType, int32_t tag, bool flag,
                        float angle) {
    return addCheckedPointLink(build, pointA, pointB, tubeType, tag, flag, angle);
}

bool addCheckedLinkToNode(SupportBuild& build, int32_t point, int32_t node, int32_t tubeType, int32_t tag, bool flag,
                          float angle) {
    const SupportOutput& output = build.out;
    // The two ends are looked up in different lists, so the same number can be valid as a point
    // and not as a node. The clearance test runs to the node's stored position, whose y is 0.
    if (!holds(output.points, point) || !holds(output.nodes, node) ||
        memberEntersClearance(build.track, output.points[size_t(point)], output.nodes[size_t(node)].position)) {
        return false;
    }
    addLinkToNode(build.out, point, node, tubeType, tag, flag, angle);
    return true;
}

float groundHeightAt(const TrackData& data, const Vector3& point) {
    return data.context.host.terrainHeight(point.x, point.z);
}

// Faces are not consulted, since their corners are points. Nodes and points are numbered
// separately, so compacting one list leaves references to the other intact.
int32_t compactNodes(SupportOutput& output) {
    std::vector<bool> used(output.nodes.size(), false);
    forEachLinkEnd(output.links, kNodeEnd, [&](int32_t& index) { markUsed(used, index); });
    // With no unused entry, or an empty list, the numbering stands and no link has to be touched.
    if (std::find(used.begin(), used.end(), false) == used.end()) {
        return 0;
    }
    std::vector<int32_t> remap;
    const int32_t removed = compact(output.nodes, used, remap);
    forEachLinkEnd(output.links, kNodeEnd, [&](int32_t& index) { index = renumbered(remap, index); });
    return removed;
}

int32_t compactPoints(SupportOutput& output) {
    std::vector<bool> used(output.points.size(), false);
    forEachLinkEnd(output.links, kPointEnd, [&](int32_t& index) { markUsed(used, index); });
    // A plank's corners may have no link at all, so faces must mark their points too or the planks
    // would lose them.
    for (const SupportFace& face : output.faces) {
        for (const int32_t corner : face.corners) {
            markUsed(used, corner);
        }
    }
    if (std::find(used.begin(), used.end(), false) == used.end()) {
        return 0;
    }
    std::vector<int32_t> remap;
    const int32_t removed = compact(output.points, used, remap);
    // Links and faces must both be renumbered from the same remap before anyone reads them, as the
    // points have already moved.
    forEachLinkEnd(output.links, kPointEnd, [&](int32_t& index) { index = renumbered(remap, index); });
    for (SupportFace& face : output.faces) {
        for (int32_t& corner : face.corners) {
            corner = renumbered(remap, corner);
        }
    }
    return removed;
}

} // namespace woodsupports
