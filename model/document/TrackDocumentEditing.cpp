// The operations that change a track's shape and contents. Each keeps the ring alternating
// vertex, segment, vertex ... and exactly one vertex marked first; none updates the document:
// the caller does (commands with every change bit).
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/UpdateBatch.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneryObject.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSCon.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"
#include "model/support/SupportAddressing.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

// Below this a segment counts as having no length: its connectors share the joint evenly.
constexpr float kNoLength = 1.0f / 4194304.0f;  // 2^-22

// The first part's share of a joined length: 30 and 10 give 0.75. The even split for tiny lengths
// also avoids dividing zero by zero.
float shareOfFirst(float firstLength, float secondLength) {
    if (firstLength > kNoLength && secondLength > kNoLength) {
        return firstLength / (firstLength + secondLength);
    }
    return 0.5f;
}

Vector3 halfway(const Vector3& a, const Vector3& b) { return Vector3::sum(a, Vector3::difference(b, a).scaled(0.5f)); }

// Detaches all connectors and hands their pointers to the caller, who must add each one to a
// segment again or it is lost. The pointers are gathered first because clearing empties the list
// the loop reads.
std::vector<RailSCon*> takeRailConnectors(TrackSegment& segment) {
    std::vector<RailSCon*> taken;
    for (int i = 0; i < segment.getRailConnectorCount(); ++i) {
        taken.push_back(segment.getRailConnector(i));
    }
    segment.clearRailConnectors();
    return taken;
}

// A zero vector has no direction and counts as parallel, giving 1. Rounding can push the result
// slightly beyond 1, so callers must check before taking a square root of 1 - c * c.
double cosineBetween(const Vector3& a, const Vector3& b) {
    const double lengths = a.length() * b.length();
    if (lengths == 0.0) {
        return 1.0;
    }
    return (static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z) /
           lengths;
}

// Scales the handle's distance from its vertex and keeps its direction: with the vertex at 0 and
// the handle at 3, factor 2 puts the handle at 6.
Vector3 alongHandle(const Vector3& position, const Vector3& handle, double factor) {
    return Vector3::sum(position, Vector3::difference(handle, position).scaled(static_cast<float>(factor)));
}

} // namespace

// Maps each relative position linearly into the target's range. Offset 0.75 and scale 0.25 turn
// 0.4 into 0.85; offset 0 and scale 1 move the connectors unchanged.
void TrackDocument::moveRailConnectors(TrackSegment& from, TrackSegment& target, float offset, float scale) {
    for (RailSCon* connector : takeRailConnectors(from)) {
        connector->relativePosition = offset + scale * connector->relativePosition;
        target.addRailConnector(connector);
    }
}

// An open track ends in a vertex, so the appended segment restores the alternation before the ring
// is closed. Returns false, with nothing changed, for a closed track or fewer than two vertices.
bool TrackDocument::connectCircuit(int sectionKind) {
    if (trackSpline.isClosed() || trackSpline.getVertexCount() < 2) {
        return false;
    }
    trackSpline.insert(createSegmentForSection(sectionKind).release(), trackSpline.getCount());
    trackSpline.closeRing();
    return true;
}

// Reverses connectCircuit: once the ring is open, the closing segment is the last element and has
// to go, so that the track ends in a vertex again.
bool TrackDocument::disconnectCircuit() {
    if (!trackSpline.isClosed()) {
        return false;
    }
    trackSpline.openRing();
    trackSpline.remove(trackSpline.getCount() - 1, true);
    return true;
}

// Removes an end vertex together with the segment that joined it, so the open track still starts
// and ends in a vertex. A closed ring or a single vertex is refused.
bool TrackDocument::removeEndVertex(bool first) {
    if (trackSpline.isClosed() || trackSpline.getVertexCount() < 2) {
        return false;
    }
    if (!first) {
        trackSpline.remove(trackSpline.getCount() - 1, true);
        trackSpline.remove(trackSpline.getCount() - 1, true);
        return true;
    }
    // The second call also uses index 0, because the segment moves there once the vertex is gone.
    trackSpline.remove(0, true);
    trackSpline.remove(0, true);
    BezrVertex* newFirst = trackSpline.getVertex(0);
    // The new first vertex has no vertex before it to which its roll could be relative.
    if (newFirst->hasRelativeRoll()) {
        newFirst->setRelativeRoll(false);
        newFirst->invalidateNeighbours();
    }
    setFirstVertex(newFirst);
    return true;
}

// Returns the number of ring elements by which the track was rotated, so that callers can adjust
// their own indices: 0 on an open track, which is only marked, and -1 if the vertex is not in the
// track, in which case no mark changes.
int TrackDocument::setFirstVertex(const BezrVertex* vertex) {
    int found = -1;
    for (int i = 0; i < trackSpline.getVertexCount() && found < 0; ++i) {
        if (trackSpline.getVertex(i) == vertex) {
            found = i;
        }
    }
    if (found < 0) {
        return -1;
    }
    for (int i = 0; i < trackSpline.getVertexCount(); ++i) {
        trackSpline.getVertex(i)->setFirst(i == found);
    }
    if (!trackSpline.isClosed()) {
        return 0;
    }
    // Vertices and segments alternate, so vertex i is element 2 * i; making vertex 3 the first
    // rotates by 6 elements.
    trackSpline.rotate(2 * found);
    return 2 * found;
}

// Swaps the segment for a new one of the given kind at the same place and keeps its rail
// connectors with their relative positions.
bool TrackDocument::setSegmentSection(int segmentIndex, int sectionKind) {
    TrackSegment* old = trackSpline.getSegmentChecked(segmentIndex);
    if (old == nullptr) {
        return false;
    }
    TrackSegment* replacement = createSegmentForSection(sectionKind).release();
    // Segment i is element 2 * i + 1. It is taken out without being deleted, because its
    // connectors must still move to the replacement; only then may it be freed.
    trackSpline.remove(2 * segmentIndex + 1, false);
    trackSpline.insert(replacement, 2 * segmentIndex + 1);
    moveRailConnectors(*old, *replacement, 0.0f, 1.0f);
    delete old;
    return true;
}

// Cuts a segment in two at curve parameter 0.5 without changing its shape. The old segment becomes
// the first half, and the connectors are shared out by where they lay along the length.
bool TrackDocument::splitSegment(int segmentIndex) {
    TrackSegment* segment = trackSpline.getSegmentChecked(segmentIndex);
    if (segment == nullptr) {
        return false;
    }
    BezrVertex& a = *trackSpline.getVertex(segmentIndex);
    // The closing segment of a circuit ends at vertex 0, hence the modulo.
    BezrVertex& b = *trackSpline.getVertex((segmentIndex + 1) % trackSpline.getVertexCount());
    const std::vector<RailSCon*> connectors = takeRailConnectors(*segment);
    TrackSegment* second = segment->cloneEmpty().release();

    const bool relativeAtA = a.hasRelativeRoll();
    const bool relativeAtB = b.hasRelativeRoll();
    const float rollA = static_cast<float>(a.getRoll());
    const float rollB = static_cast<float>(b.getRoll());

    // de Casteljau at t = 0.5.
    const Vector3 m01 = halfway(a.getPosition(), a.getControlPoint2());
    const Vector3 m12 = halfway(a.getControlPoint2(), b.getControlPoint1());
    const Vector3 m23 = halfway(b.getControlPoint1(), b.getPosition());
    const Vector3 m012 = halfway(m01, m12);
    const Vector3 m123 = halfway(m12, m23);
    const Vector3 middle = halfway(m012, m123);

    // The arguments are incoming handle, position and outgoing handle. On one axis, curve points
    // 0, 2, 6, 8 give m01 = 1, m12 = 4, m23 = 7, then m012 = 2.5, m123 = 5.5 and middle = 4.
    auto* vertex = new BezrVertex(m012.x, m012.y, m012.z, middle.x, middle.y, middle.z, m123.x, m123.y, m123.z, 0.0);
    vertex->setContinuousRoll(true);
    // Unlocked first, since below only one handle of each end is moved.
    a.setLockHandles(false);
    b.setLockHandles(false);
    vertex->setRelativeRoll(relativeAtB);
    // Two absolute rolls are averaged, so 0.2 and 0.6 give 0.4. If either end is relative, the new
    // vertex gets half of the second end's roll, here 0.3.
    if (relativeAtB || relativeAtA) {
        vertex->setRoll(rollB * 0.5f);
    } else {
        vertex->setRoll((rollA + rollB) * 0.5f);
    }
    // The outer handles shrink to half their length. Without this the two halves would not trace
    // the old curve. This must follow the midpoint calculation, which reads the old handles.
    a.setControlPoint2(m01);
    b.setControlPoint1(m23);

    // Both inserts use the same index, so the vertex pushes the second half behind it. For segment
    // 1 that index is 4, giving segment 1, new vertex, second half, old vertex 2.
    const int at = 2 * (segmentIndex + 1);
    trackSpline.insert(second, at);
    trackSpline.insert(vertex, at);

    const float r = shareOfFirst(segment->length, second->length);
    for (RailSCon* connector : connectors) {
        const float t = connector->relativePosition;
        // Rescales to the half the connector falls in. With r = 0.6, position 0.7 becomes 0.25 on
        // the second half and 0.3 becomes 0.5 on the first; a connector exactly on the cut stays
        // on the first.
        if (t > r) {
            connector->relativePosition = (t - r) / (1.0f - r);
            second->addRailConnector(connector);
        } else {
            connector->relativePosition = t / r;
            segment->addRailConnector(connector);
        }
    }
    return true;
}

// Removes a vertex and one adjoining segment. Between two segments, the surviving one takes over
// the other's connectors and the neighbours' handles are stretched to cover the gap. At an open
// end, the end segment goes along with its connectors. Refuses a bad index, the last remaining
// vertex and a circuit of four or fewer.
bool TrackDocument::deleteVertex(int vertexIndex) {
    const int n = trackSpline.getVertexCount();
    const int s = trackSpline.getSegmentCount();
    const bool closed = trackSpline.isClosed();
    const int a = vertexIndex;
    if (a < 0 || a >= n || n <= 1 || (closed && n <= 4)) {
        return false;
    }
    if (s > 1 && (closed || (0 < a && a < s))) {
        // Vertex 0 of a circuit is preceded by the closing segment, the last one.
        TrackSegment& before = *trackSpline.getSegment(a == 0 ? s - 1 : a - 1);
        TrackSegment& after = *trackSpline.getSegment(a < s ? a : 0);
        const float r = shareOfFirst(before.length, after.length);
        if (a > 0) {
            // after survives: its own connectors shrink into the second part.
            for (int i = 0; i < after.getRailConnectorCount(); ++i) {
                RailSCon* connector = after.getRailConnector(i);
                connector->relativePosition = r + (1.0f - r) * connector->relativePosition;
            }
            // Must follow the loop above: connectors moved in earlier would be rescaled a second
            // time. With r = 0.75, position 0.4 on the segment before becomes 0.3, while 0.4 on
            // the one after became 0.85.
            moveRailConnectors(before, after, 0.0f, r);
        } else {
            // For vertex 0 of a circuit the closing segment survives, since the removal below
            // takes elements 0 and 1. The roles are therefore swapped, and the surviving segment
            // forms the first part.
            for (int i = 0; i < before.getRailConnectorCount(); ++i) {
                before.getRailConnector(i)->relativePosition *= r;
            }
            moveRailConnectors(after, before, r, 1.0f - r);
        }
    }
    // Done before the removal, because the calculation reads the vertex's own handles.
    if (n > 2 && (closed || (0 < a && a < n - 1))) {
        adjustNeighbourHandles(*trackSpline.getVertex((a + n - 1) % n), *trackSpline.getVertex(a),
                               *trackSpline.getVertex((a + 1) % n));
    }
    if (a > 0) {
        // The higher index goes first so that the lower one stays valid: for vertex 2, element 4
        // and then element 3.
        trackSpline.remove(2 * a, true);
        trackSpline.remove(2 * a - 1, true);
        return true;
    }
    // Vertex 1 takes the first mark before vertex 0 disappears, so exactly one vertex stays
    // marked.
    for (int i = 0; i < n; ++i) {
        trackSpline.getVertex(i)->setFirst(i == 1);
    }
    trackSpline.remove(0, true);
    trackSpline.remove(0, true);
    if (trackSpline.getSegmentCount() > 0) {
        trackSpline.getSegment(0)->update();
    }
    return true;
}

// Treats the removed vertex as the cut point of one longer curve and estimates the parameter v of
// that cut. Cutting at v shortens the outer handles by v and 1 - v, so dividing by these restores
// them. Deleting a vertex just made by splitSegment thus doubles both handles again.
void TrackDocument::adjustNeighbourHandles(BezrVertex& previous, const BezrVertex& removed, BezrVertex& next) {
    const Vector3 d = Vector3::difference(removed.getControlPoint2(), removed.getControlPoint1());
    const Vector3 towardsPrevious = Vector3::difference(removed.getControlPoint1(), previous.getControlPoint2());
    const Vector3 towardsNext = Vector3::difference(removed.getControlPoint2(), next.getControlPoint1());
    const double e = towardsPrevious.length();
    const double l = towardsNext.length();
    const double f = d.length();
    // The ratio v / (1 - v). It stays 1, a cut in the middle, when a distance is zero or the angle
    // at the next side vanishes, as on a straight line.
    double u = 1.0;
    if (e > 0.0 && l > 0.0 && f > 0.0) {
        const double c2 = cosineBetween(towardsNext, d.scaled(-1.0f));
        const double s2 = std::fabs(c2) < 1.0 ? std::sqrt(1.0 - c2 * c2) : 0.0;
        if (s2 != 0.0) {
            const double c1 = cosineBetween(towardsPrevious, d);
            const double s1 = std::fabs(c1) >= 1.0 ? 0.0 : std::sqrt(1.0 - c1 * c1);
            // Follows from the law of sines in the triangle whose base is d and whose other sides
            // extend the lines from the neighbours' handles.
            u = std::sqrt((e / l) * (s1 / s2));
        }
    }
    // The same as u / (u + 1): u = 3 gives v = 0.75, so kp is about 1.33 and kn is 4.
    const double v = 1.0 - 1.0 / (u + 1.0);
    double kp = 1.0;
    double kn = 1.0;
    if (v != 0.0) {
        kp = 1.0 / v;
        kn = 1.0 / (1.0 - v);
    }
    // A cut close to one end would stretch a handle without bound; at v = 0.02, kp would be 50 and
    // is held at 10.
    kp = std::clamp(kp, 0.1, 10.0);
    kn = std::clamp(kn, 0.1, 10.0);
    previous.setControlPoint2(alongHandle(previous.getPosition(), previous.getControlPoint2(), kp));
    next.setControlPoint1(alongHandle(next.getPosition(), next.getControlPoint1(), kn));
}

// Each list is walked from the back, so a removal does not shift entries still to be visited.
// Vertices come last and go through deleteVertex, which may refuse, so a selected vertex can
// remain.
void TrackDocument::deleteSelection() {
    for (int i = sceneryList.getSceneryCount() - 1; i >= 0; --i) {
        if (sceneryList.getScenery(i)->selected) {
            sceneryList.removeScenery(i);
        }
    }
    for (int i = sceneryList.getSceneObjectInstanceCount() - 1; i >= 0; --i) {
        if (sceneryList.getSceneObjectInstance(i)->selected) {
            sceneryList.removeSceneObject(i);
        }
    }
    // A deleted node takes its tubes and catwalks along, so every index is checked again.
    for (int i = supportSet.getTubeCount() - 1; i >= 0; --i) {
        if (i < supportSet.getTubeCount() && supportSet.getTube(i)->selected) {
            supportSet.removeSupportTube(i);
        }
    }
    for (int i = supportSet.getCatwalkCount() - 1; i >= 0; --i) {
        if (i < supportSet.getCatwalkCount() && supportSet.getCatwalk(i)->selected) {
            supportSet.removeCatwalk(i);
        }
    }
    for (int i = supportSet.getFundamentCount() - 1; i >= 0; --i) {
        if (supportSet.getFundament(i)->selected) {
            supportSet.removeFundament(i);
        }
    }
    for (int i = supportSet.getFreeNodeCount() - 1; i >= 0; --i) {
        if (static_cast<FreeSCon*>(supportSet.freeNodes().get(i))->selected) {
            supportSet.removeFreeNode(i);
        }
    }
    for (int i = 0; i < trackSpline.getSegmentCount(); ++i) {
        TrackSegment* segment = trackSpline.getSegment(i);
        for (int j = segment->getRailConnectorCount() - 1; j >= 0; --j) {
            if (segment->getRailConnector(j)->selected) {
                segment->removeRailConnector(j);
                pendingChanges |= kChangeSupports;
            }
        }
    }
    for (int i = trackSpline.getVertexCount() - 1; i >= 0; --i) {
        if (trackSpline.getVertex(i)->selected) {
            deleteVertex(i);
        }
    }
}

// Copies handles, position and roll settings; the target's first mark is not touched. Neighbours
// are invalidated last, when the new values are all in place.
void TrackDocument::copyVertex(const BezrVertex& source, BezrVertex& target) {
    target.setPositionAndControlPoints(source.getControlPoint1(), source.getPosition(), source.getControlPoint2());
    target.restoreRoll(source.getRoll());
    target.setContinuousRoll(source.hasContinuousRoll());
    target.setRelativeRoll(source.hasRelativeRoll());
    target.invalidateNeighbours();
}

// The track is replaced by the other one's, while the supports are added to those already here.
// Merging a document with itself does nothing, as the loops would read the lists they change.
void TrackDocument::mergeTrack(bool skipTrack, bool skipSupports, TrackDocument& other) {
    // The vertices are added one by one; the derived data is rebuilt once at the end.
    UpdateBatch merging(*this, 0xFFFFFFFFu);
    if (!skipTrack && other.trackSpline.getVertexCount() > 1 && trackSpline.getVertexCount() > 0 && &other != this) {
        // Opened first, since deleteVertex refuses to take a circuit below four vertices. Vertex 0
        // stays and receives the other track's first vertex.
        disconnectCircuit();
        for (int i = trackSpline.getVertexCount() - 1; i >= 1; --i) {
            deleteVertex(i);
        }
        copyVertex(*other.trackSpline.getVertex(0), *trackSpline.getVertex(0));
        const int otherSegments = other.trackSpline.getSegmentCount();
        for (int j = 0; j < otherSegments; ++j) {
            const int kind = other.trackSpline.getSegment(j)->getSectionKind();
            // The closing segment leads back to vertex 0 and has no vertex of its own to add: with
            // 5 vertices, segment 4 only closes the ring.
            if (other.trackSpline.isClosed() && j == otherSegments - 1) {
                connectCircuit(kind);
                continue;
            }
            const BezrVertex& source = *other.trackSpline.getVertex(j + 1);
            if (addVertex(source.getPosition(), kind, false)) {
                copyVertex(source, *trackSpline.getVertex(trackSpline.getVertexCount() - 1));
            }
        }
    }
    if (!skipSupports && &other != this) {
        // Counted before anything is added, so node i of the other document becomes node base + i
        // here. With 12 footers present, its footer 3 becomes footer 15.
        const int freeBase = supportSet.getFreeNodeCount();
        const int footerBase = supportSet.getFundamentCount();
        for (int i = 0; i < other.supportSet.getFreeNodeCount(); ++i) {
            const auto* node = static_cast<const FreeSCon*>(other.supportSet.freeNodes().get(i));
            supportSet.addFreeNode(node->node.position, node->flags);
        }
        for (int i = 0; i < other.supportSet.getFundamentCount(); ++i) {
            const FundamentSCon& footer = *other.supportSet.getFundament(i);
            supportSet.addFundament(new FundamentSCon(footer.node.footerType, footer.node.position, true,
                                                      footer.node.footerSize, true, footer.node.yaw, footer.flags));
        }
        const SupportAddressMap addresses(other);
        // Finds the copy of the other document's node through its address. Only footers and free
        // nodes were copied, so any other end gives null and its tube is left out.
        auto copyOf = [&](const SNode* node) -> SNode* {
            const SupportNodeAddress address = addresses.find(node);
            if (address.subIndex != 0) {
                return nullptr;
            }
            if (address.kind == SupportNodeAddress::kFooter) {
                return &supportSet.getFundament(footerBase + address.index)->node;
            }
            if (address.kind == SupportNodeAddress::kFreeNode) {
                return &static_cast<FreeSCon*>(supportSet.freeNodes().get(freeBase + address.index))->node;
            }
            return nullptr;
        };
        for (int i = 0; i < other.supportSet.getTubeCount(); ++i) {
            const STube& tube = *other.supportSet.getTube(i);
            SNode* a = copyOf(tube.getNodeA());
            SNode* b = copyOf(tube.getNodeB());
            if (a != nullptr && b != nullptr) {
                supportSet.addTube(tube.type, a, b, true, tube.flags, tube.value, tube.colour);
            }
        }
    }
}
