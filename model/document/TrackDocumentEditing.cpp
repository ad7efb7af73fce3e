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

float shareOfFirst(float firstLength, float secondLength) {
    if (firstLength > kNoLength && secondLength > kNoLength) {
        return firstLength / (firstLength + secondLength);
    }
    return 0.5f;
}

Vector3 halfway(const Vector3& a, const Vector3& b) { return Vector3::sum(a, Vector3::difference(b, a).scaled(0.5f)); }

std::vector<RailSCon*> takeRailConnectors(TrackSegment& segment) {
    std::vector<RailSCon*> taken;
    for (int i = 0; i < segment.getRailConnectorCount(); ++i) {
        taken.push_back(segment.getRailConnector(i));
    }
    segment.clearRailConnectors();
    return taken;
}

double cosineBetween(const Vector3& a, const Vector3& b) {
    const double lengths = a.length() * b.length();
    if (lengths == 0.0) {
        return 1.0;
    }
    return (static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z) /
           lengths;
}

Vector3 alongHandle(const Vector3& position, const Vector3& handle, double factor) {
    return Vector3::sum(position, Vector3::difference(handle, position).scaled(static_cast<float>(factor)));
}

template <typename T>
bool eraseAt(std::vector<std::unique_ptr<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return false;
    }
    list.erase(list.begin() + index);
    return true;
}

} // namespace

void TrackDocument::moveRailConnectors(TrackSegment& from, TrackSegment& target, float offset, float scale) {
    for (RailSCon* connector : takeRailConnectors(from)) {
        connector->relativePosition = offset + scale * connector->relativePosition;
        target.addRailConnector(connector);
    }
}

bool TrackDocument::connectCircuit(int sectionKind) {
    if (spline.isClosed() || getVertexCount() < 2) {
        return false;
    }
    spline.insert(createSegmentForSection(sectionKind).release(), spline.getCount());
    spline.closeRing();
    return true;
}

bool TrackDocument::disconnectCircuit() {
    if (!spline.isClosed()) {
        return false;
    }
    spline.openRing();
    spline.remove(spline.getCount() - 1, true);
    return true;
}

bool TrackDocument::removeEndVertex(bool first) {
    if (spline.isClosed() || getVertexCount() < 2) {
        return false;
    }
    if (!first) {
        spline.remove(spline.getCount() - 1, true);
        spline.remove(spline.getCount() - 1, true);
        return true;
    }
    spline.remove(0, true);
    spline.remove(0, true);
    BezrVertex* newFirst = getVertex(0);
    if (newFirst->hasRelativeRoll()) {
        newFirst->setRelativeRoll(false);
        newFirst->invalidateNeighbours();
    }
    setFirstVertex(newFirst);
    return true;
}

int TrackDocument::setFirstVertex(const BezrVertex* vertex) {
    int found = -1;
    for (int i = 0; i < getVertexCount() && found < 0; ++i) {
        if (getVertex(i) == vertex) {
            found = i;
        }
    }
    if (found < 0) {
        return -1;
    }
    for (int i = 0; i < getVertexCount(); ++i) {
        getVertex(i)->setFirst(i == found);
    }
    if (!spline.isClosed()) {
        return 0;
    }
    spline.rotate(2 * found);
    return 2 * found;
}

bool TrackDocument::setSegmentSection(int segmentIndex, int sectionKind) {
    TrackSegment* old = getSegmentChecked(segmentIndex);
    if (old == nullptr) {
        return false;
    }
    TrackSegment* replacement = createSegmentForSection(sectionKind).release();
    spline.remove(2 * segmentIndex + 1, false);
    spline.insert(replacement, 2 * segmentIndex + 1);
    moveRailConnectors(*old, *replacement, 0.0f, 1.0f);
    delete old;
    return true;
}

bool TrackDocument::splitSegment(int segmentIndex) {
    TrackSegment* segment = getSegmentChecked(segmentIndex);
    if (segment == nullptr) {
        return false;
    }
    BezrVertex& a = *getVertex(segmentIndex);
    BezrVertex& b = *getVertex((segmentIndex + 1) % getVertexCount());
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

    auto* vertex = new BezrVertex(m012.x, m012.y, m012.z, middle.x, middle.y, middle.z, m123.x, m123.y, m123.z, 0.0);
    vertex->setContinuousRoll(true);
    a.setLockHandles(false);
    b.setLockHandles(false);
    vertex->setRelativeRoll(relativeAtB);
    if (relativeAtB || relativeAtA) {
        vertex->setRoll(rollB * 0.5f);
    } else {
        vertex->setRoll((rollA + rollB) * 0.5f);
    }
    a.setControlPoint2(m01);
    b.setControlPoint1(m23);

    const int at = 2 * (segmentIndex + 1);
    spline.insert(second, at);
    spline.insert(vertex, at);

    const float r = shareOfFirst(segment->length, second->length);
    for (RailSCon* connector : connectors) {
        const float t = connector->relativePosition;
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

bool TrackDocument::deleteVertex(int vertexIndex) {
    const int n = getVertexCount();
    const int s = getSegmentCount();
    const bool closed = spline.isClosed();
    const int a = vertexIndex;
    if (a < 0 || a >= n || n <= 1 || (closed && n <= 4)) {
        return false;
    }
    if (s > 1 && (closed || (0 < a && a < s))) {
        TrackSegment& before = *getSegment(a == 0 ? s - 1 : a - 1);
        TrackSegment& after = *getSegment(a < s ? a : 0);
        const float r = shareOfFirst(before.length, after.length);
        if (a > 0) {
            // after survives: its own connectors shrink into the second part.
            for (int i = 0; i < after.getRailConnectorCount(); ++i) {
                RailSCon* connector = after.getRailConnector(i);
                connector->relativePosition = r + (1.0f - r) * connector->relativePosition;
            }
            moveRailConnectors(before, after, 0.0f, r);
        } else {
            for (int i = 0; i < before.getRailConnectorCount(); ++i) {
                before.getRailConnector(i)->relativePosition *= r;
            }
            moveRailConnectors(after, before, r, 1.0f - r);
        }
    }
    if (n > 2 && (closed || (0 < a && a < n - 1))) {
        adjustNeighbourHandles(*getVertex((a + n - 1) % n), *getVertex(a), *getVertex((a + 1) % n));
    }
    if (a > 0) {
        spline.remove(2 * a, true);
        spline.remove(2 * a - 1, true);
        return true;
    }
    for (int i = 0; i < n; ++i) {
        getVertex(i)->setFirst(i == 1);
    }
    spline.remove(0, true);
    spline.remove(0, true);
    if (getSegmentCount() > 0) {
        getSegment(0)->update();
    }
    return true;
}

void TrackDocument::adjustNeighbourHandles(BezrVertex& previous, const BezrVertex& removed, BezrVertex& next) {
    const Vector3 d = Vector3::difference(removed.getControlPoint2(), removed.getControlPoint1());
    const Vector3 towardsPrevious = Vector3::difference(removed.getControlPoint1(), previous.getControlPoint2());
    const Vector3 towardsNext = Vector3::difference(removed.getControlPoint2(), next.getControlPoint1());
    const double e = towardsPrevious.length();
    const double l = towardsNext.length();
    const double f = d.length();
    double u = 1.0;
    if (e > 0.0 && l > 0.0 && f > 0.0) {
        const double c2 = cosineBetween(towardsNext, d.scaled(-1.0f));
        const double s2 = std::fabs(c2) < 1.0 ? std::sqrt(1.0 - c2 * c2) : 0.0;
        if (s2 != 0.0) {
            const double c1 = cosineBetween(towardsPrevious, d);
            const double s1 = std::fabs(c1) >= 1.0 ? 0.0 : std::sqrt(1.0 - c1 * c1);
            u = std::sqrt((e / l) * (s1 / s2));
        }
    }
    const double v = 1.0 - 1.0 / (u + 1.0);
    double kp = 1.0;
    double kn = 1.0;
    if (v != 0.0) {
        kp = 1.0 / v;
        kn = 1.0 / (1.0 - v);
    }
    kp = std::clamp(kp, 0.1, 10.0);
    kn = std::clamp(kn, 0.1, 10.0);
    previous.setControlPoint2(alongHandle(previous.getPosition(), previous.getControlPoint2(), kp));
    next.setControlPoint1(alongHandle(next.getPosition(), next.getControlPoint1(), kn));
}

void TrackDocument::deleteSelection() {
    for (int i = getSceneryCount() - 1; i >= 0; --i) {
        if (getScenery(i)->selected) {
            removeScenery(i);
        }
    }
    for (int i = getSceneObjectInstanceCount() - 1; i >= 0; --i) {
        if (getSceneObjectInstance(i)->selected) {
            removeSceneObject(i);
        }
    }
    // A deleted node takes its tubes and catwalks along, so every index is checked again.
    for (int i = getTubeCount() - 1; i >= 0; --i) {
        if (i < getTubeCount() && getTube(i)->selected) {
            removeSupportTube(i);
        }
    }
    for (int i = getCatwalkCount() - 1; i >= 0; --i) {
        if (i < getCatwalkCount() && getCatwalk(i)->selected) {
            catwalks.removeAt(i);
            pendingChanges |= kChangeSupports;
        }
    }
    for (int i = getFundamentCount() - 1; i >= 0; --i) {
        if (getFundament(i)->selected) {
            removeFundament(i);
        }
    }
    for (int i = getFreeNodeCount() - 1; i >= 0; --i) {
        if (static_cast<FreeSCon*>(freeNodes.get(i))->selected) {
            removeFreeNode(i);
        }
    }
    for (int i = 0; i < getSegmentCount(); ++i) {
        TrackSegment* segment = getSegment(i);
        for (int j = segment->getRailConnectorCount() - 1; j >= 0; --j) {
            if (segment->getRailConnector(j)->selected) {
                segment->removeRailConnector(j);
                pendingChanges |= kChangeSupports;
            }
        }
    }
    for (int i = getVertexCount() - 1; i >= 0; --i) {
        if (getVertex(i)->selected) {
            deleteVertex(i);
        }
    }
}

bool TrackDocument::removeScenery(int index) { return eraseAt(scenery, index); }

bool TrackDocument::removeSceneObject(int index) { return eraseAt(sceneObjectInstances, index); }

bool TrackDocument::removeFundament(int index) {
    if (!eraseAt(fundaments, index)) {
        return false;
    }
    pendingChanges |= kChangeSupports;
    return true;
}

bool TrackDocument::removeFreeNode(int index) {
    if (freeNodes.getChecked(index) == nullptr) {
        return false;
    }
    freeNodes.removeAt(index);
    pendingChanges |= kChangeSupports;
    return true;
}

bool TrackDocument::removeSupportTube(int index) {
    if (tubes.getChecked(index) == nullptr) {
        return false;
    }
    tubes.removeAt(index);
    pendingChanges |= kChangeSupports;
    return true;
}

void TrackDocument::copyVertex(const BezrVertex& source, BezrVertex& target) const {
    target.setPositionAndControlPoints(source.getControlPoint1(), source.getPosition(), source.getControlPoint2());
    target.restoreRoll(source.getRoll());
    target.setContinuousRoll(source.hasContinuousRoll());
    target.setRelativeRoll(source.hasRelativeRoll());
    target.invalidateNeighbours();
}

void TrackDocument::mergeTrack(bool skipTrack, bool skipSupports, TrackDocument& other) {
    // The vertices are added one by one; the derived data is rebuilt once at the end.
    UpdateBatch merging(*this, 0xFFFFFFFFu);
    if (!skipTrack && other.getVertexCount() > 1 && getVertexCount() > 0 && &other != this) {
        disconnectCircuit();
        for (int i = getVertexCount() - 1; i >= 1; --i) {
            deleteVertex(i);
        }
        copyVertex(*other.getVertex(0), *getVertex(0));
        const int otherSegments = other.getSegmentCount();
        for (int j = 0; j < otherSegments; ++j) {
            const int kind = other.getSegment(j)->getSectionKind();
            if (other.spline.isClosed() && j == otherSegments - 1) {
                connectCircuit(kind);
                continue;
            }
            const BezrVertex& source = *other.getVertex(j + 1);
            if (addVertex(source.getPosition(), kind, false)) {
                copyVertex(source, *getVertex(getVertexCount() - 1));
            }
        }
    }
    if (!skipSupports && &other != this) {
        const int freeBase = getFreeNodeCount();
        const int footerBase = getFundamentCount();
        for (int i = 0; i < other.getFreeNodeCount(); ++i) {
            const auto* node = static_cast<const FreeSCon*>(other.freeNodes.get(i));
            addFreeNode(node->node.position, node->flags);
        }
        for (int i = 0; i < other.getFundamentCount(); ++i) {
            const FundamentSCon& footer = *other.getFundament(i);
            addFundament(new FundamentSCon(footer.node.footerType, footer.node.position, true, footer.node.footerSize,
                                           true, footer.node.yaw, footer.flags));
        }
        const SupportAddressMap addresses(other);
        auto copyOf = [&](const SNode* node) -> SNode* {
            const SupportNodeAddress address = addresses.find(node);
            if (address.subIndex != 0) {
                return nullptr;
            }
            if (address.kind == SupportNodeAddress::kFooter) {
                return &getFundament(footerBase + address.index)->node;
            }
            if (address.kind == SupportNodeAddress::kFreeNode) {
                return &static_cast<FreeSCon*>(freeNodes.get(freeBase + address.index))->node;
            }
            return nullptr;
        };
        for (int i = 0; i < other.getTubeCount(); ++i) {
            const STube& tube = *other.getTube(i);
            SNode* a = copyOf(tube.getNodeA());
            SNode* b = copyOf(tube.getNodeB());
            if (a != nullptr && b != nullptr) {
                addTube(tube.type, a, b, true, tube.flags, tube.value, tube.colour);
            }
        }
    }
}
