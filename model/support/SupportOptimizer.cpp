// SupportSet::optimizeSupports: two tubes that continue each other straight through a free
// node become one tube, so long wooden supports are drawn as one beam per straight run.
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/GeometricTests.h"
#include "engine/math/MathConstants.h"
#include "engine/math/MathHelpers.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "model/document/ChangeFlags.h"
#include "model/document/SupportSet.h"
#include "model/support/FreeSCon.h"
#include "model/support/STube.h"

using vx3d::Vector3;

namespace {

constexpr int32_t kNoEndFaces = 0x04;  // tube flag bit 2
constexpr int32_t kOwnColour = 0x08;   // tube flag bit 3
constexpr double kStraightAngle = 0.017453292f;  // 1 degree, as a float
constexpr double kStraightDistanceSq = 0.0004;    // (2 cm)^2 off the merged line
constexpr double kDegreesPerRadian = 57.29577951308232;

bool sameColour(const vx3d::ColorRGBA8& a, const vx3d::ColorRGBA8& b) { return std::memcmp(&a, &b, 4) == 0; }

SNode* otherEnd(const STube& tube, const SNode* node) {
    return tube.getNodeA() == node ? tube.getNodeB() : tube.getNodeA();
}

bool isPlainTube(const SSubordinate* part) {
    return part->getSubordinateKind() == SSubordinate::kTube && part->getRotation() == 0;
}

bool alike(const STube& d, const STube& e) {
    if (d.type != e.type || (d.flags & kOwnColour) != (e.flags & kOwnColour)) {
        return false;
    }
    return (d.flags & kOwnColour) == 0 || sameColour(d.colour, e.colour);
}

// Df, S and Ef on one line with S between them, or exactly one of the tubes without length.
bool isStraight(const Vector3& df, const Vector3& s, const Vector3& ef) {
    const Vector3 line = Vector3::difference(ef, df);
    const Vector3 toShared = Vector3::difference(s, df);
    const bool dHasLength = toShared.lengthSquared() > vx3d::kMinNormalFloat;
    const bool eHasLength = Vector3::difference(ef, s).lengthSquared() > vx3d::kMinNormalFloat;
    if (dHasLength != eHasLength) {
        return true;
    }
    if (!(line.lengthSquared() > vx3d::kMinNormalFloat) || !dHasLength) {
        return false;
    }
    float t = 0.0f;
    return vx3d::angleBetweenVectors(line, toShared, false) < kStraightAngle &&
           vx3d::squaredDistanceToSegment(s, df, line, t) < kStraightDistanceSq;
}

// Rolls that match, are a quarter turn apart or a half turn apart show the same beam profile.
bool rollsMatch(const STube& d, const STube& e, const SNode* shared) {
    const bool sameEnd = (d.getNodeA() == shared) == (e.getNodeA() == shared);
    const double rollE = sameEnd ? -double(e.value) : double(e.value);
    const bool bothOpen = (d.flags & kNoEndFaces) != 0 && (e.flags & kNoEndFaces) != 0;
    const double threshold = bothOpen ? 12.0 : 6.0;
    const double a = std::fabs(vx3d::angleDifference(double(d.value), rollE) * kDegreesPerRadian);
    return a <= threshold || (a >= 90.0 - threshold && a <= 90.0 + threshold) || a >= 180.0 - threshold;
}

bool nodesJoined(const SNode* a, const SNode* b) {
    for (const SSubordinate* part : a->subordinates) {
        if (part->getSubordinateKind() == SSubordinate::kTube && static_cast<const STube*>(part)->joins(a, b)) {
            return true;
        }
    }
    return false;
}

void retire(STube& tube, std::vector<Support*>& retired) {
    tube.getNodeA()->detach(&tube);
    tube.getNodeB()->detach(&tube);
    retired.push_back(&tube);
}

// Tries the pairs of the node's parts in list order; merges the first that qualifies.
bool mergeOnePair(SupportSet& supports, SNode* shared, std::vector<Support*>& retired) {
    std::vector<SSubordinate*>& parts = shared->subordinates;
    for (size_t i = 0; i < parts.size(); ++i) {
        for (size_t j = i + 1; j < parts.size(); ++j) {
            if (!isPlainTube(parts[i]) || !isPlainTube(parts[j])) {
                continue;
            }
            STube* d = static_cast<STube*>(parts[i]);
            STube* e = static_cast<STube*>(parts[j]);
            SNode* df = otherEnd(*d, shared);
            SNode* ef = otherEnd(*e, shared);
            // Two tubes ending on the same far node are no straight run: merging them would put
            // a tube from that node to itself in their place.
            if (df == ef || !alike(*d, *e) || !isStraight(df->getPosition(), shared->getPosition(), ef->getPosition()) ||
                !rollsMatch(*d, *e, shared)) {
                continue;
            }
            // An existing tube between the far nodes stands for the merged one.
            if (!nodesJoined(df, ef)) {
                const bool sharedFirst = d->getNodeA() == shared;
                const int32_t flags = (d->flags & kNoEndFaces) != 0 && (e->flags & kNoEndFaces) != 0 ? kNoEndFaces : 0;
                supports.addTube(d->type, sharedFirst ? ef : df, sharedFirst ? df : ef, false, flags, d->value,
                                 d->colour);
            }
            // Out of the graph now; out of the document's list at the end of the pass, in one
            // sweep instead of one search of the whole list per tube.
            retire(*d, retired);
            retire(*e, retired);
            return true;
        }
    }
    return false;
}

} // namespace

void SupportSet::optimizeSupports() {
    vx3d::logPrintf("Optimize supports...\n");
    const int tubesBefore = tubeList.getCount();
    const uint32_t startMs = vx3d::system::getTimeMilliseconds();
    bool merged = true;
    std::vector<Support*> retired;
    while (merged) {
        merged = false;
        for (int i = freeNodeList.getCount() - 1; i >= 0; --i) {
            auto* connector = dynamic_cast<SCon*>(freeNodeList.get(i));
            if (connector == nullptr || connector->nodes.size() != 1) {
                continue;
            }
            SNode* node = connector->nodes[0];
            // A node of three parts is a junction: never changed. After each merge the node's
            // list has changed, so its walk starts again from its first part.
            while (node->subordinates.size() != 3 && mergeOnePair(*this, node, retired)) {
                merged = true;
            }
        }
        tubeList.removeDetached(retired);
        retired.clear();
    }
    // Each merge takes two tubes out and puts at most one in.
    const int removed = tubesBefore - tubeList.getCount();
    if (removed != 0) {
        addChanges(kChangeSupports);
    }
    vx3d::logPrintf("Beams removed: %d", removed);
    if (tubesBefore != 0) {
        vx3d::logPrintf(" (%%%d)", static_cast<int>(std::lround(removed * 100.0 / tubesBefore)));
    }
    vx3d::logPrintf("\nTime: %d ms\n", static_cast<int>(vx3d::system::getTimeMilliseconds() - startMs));
}
