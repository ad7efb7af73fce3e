#include <bit>
#include <cmath>
#include <new>

#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/support/FundamentSCon.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"
#include "model/support/SupportAddressing.h"

using vx3d::Vector3;

namespace {

// A count below 0 leaves the list; a count the memory cannot hold leaves it too, rather than
// ending the program on a plug-in's wish.
template <typename Record>
void resizeList(std::vector<Record>& list, int count) {
    if (count < 0) {
        return;
    }
    try {
        list.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
    }
}

bool isIndexOf(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

constexpr vx3d::ColorRGBA8 kWhite{255, 255, 255, 255};

} // namespace

template <typename Record>
bool TrackDocument::setAutoSupportRecord(std::vector<Record>& list, int index, const Record& record) {
    if (!isIndexOf(index, list.size())) {
        return false;
    }
    list[static_cast<size_t>(index)] = record;
    pendingChanges |= kChangeAutoSupports;
    return true;
}

void TrackDocument::resizeAutoSupportData(int nodeCount, int pointCount, int beamCount, int faceCount) {
    resizeList(autoSupportNodes, nodeCount);
    resizeList(autoSupportPoints, pointCount);
    resizeList(autoSupportBeams, beamCount);
    resizeList(autoSupportFaces, faceCount);
    pendingChanges |= kChangeAutoSupports;
}

bool TrackDocument::setAutoSupportNode(int index, int32_t type, const Vector3& position, bool firstValueApplies,
                                       float firstValue, bool secondValueApplies, float secondValue) {
    // The values become supports that are saved with the track, and the track reader refuses
    // a number that is not finite: taking one would make the user's next save unreadable.
    if (!vx3d::isFinite(position) || !std::isfinite(firstValue) || !std::isfinite(secondValue)) {
        return false;
    }
    AutoSupportNode node;
    node.position = position;
    node.firstValue = firstValue;
    node.secondValue = secondValue;
    node.type = type;
    node.firstValueApplies = firstValueApplies ? 1 : 0;
    node.secondValueApplies = secondValueApplies ? 1 : 0;
    return setAutoSupportRecord(autoSupportNodes, index, node);
}

bool TrackDocument::setAutoSupportPoint(int index, const Vector3& position) {
    if (!vx3d::isFinite(position)) {
        return false;
    }
    return setAutoSupportRecord(autoSupportPoints, index, position);
}

bool TrackDocument::setAutoSupportBeam(int index, int32_t tubeType, int32_t nodeKind1, int32_t nodeIndex1,
                                       int32_t nodeKind2, int32_t nodeIndex2, int32_t ownerValue, uint32_t tubeValue) {
    if (!std::isfinite(std::bit_cast<float>(tubeValue))) {  // the tube's size once generated
        return false;
    }
    return setAutoSupportRecord(autoSupportBeams, index,
                                AutoSupportBeam{tubeType, nodeKind1, nodeIndex1, nodeKind2, nodeIndex2, ownerValue,
                                                tubeValue});
}

bool TrackDocument::setAutoSupportFace(int index, int32_t point0, int32_t point1, int32_t point2, int32_t point3,
                                       int32_t ownerValue) {
    return setAutoSupportRecord(autoSupportFaces, index, AutoSupportFace{{point0, point1, point2, point3}, ownerValue});
}

void TrackDocument::generateFromAutoSupports(bool replace) {
    if (replace) {
        clearAutoSupports();
    }
    const int firstFundament = getFundamentCount();
    const int firstFreeNode = getFreeNodeCount();
    for (const Vector3& point : autoSupportPoints) {
        addFreeNode(point, kGeneratedOwner);
    }
    for (const AutoSupportNode& node : autoSupportNodes) {
        addFundament(new FundamentSCon(node.type, node.position, node.firstValueApplies != 0, node.firstValue,
                                       node.secondValueApplies != 0, node.secondValue, kGeneratedOwner));
    }
    renumberSupports(*this);

    // The end of a beam: kind 1 names a new footer, kind 2 a new free node. Indices past the
    // lists (outside code fills them) find nothing and their beam or face is skipped.
    auto nodeOf = [&](int32_t kind, int32_t index) -> SNode* {
        if (kind == kAutoSupportNodeEnd && isIndexOf(index, autoSupportNodes.size())) {
            return findSupportByAddress(*this, {SupportNodeAddress::kFooter, 0, firstFundament + index, 0});
        }
        if (kind == kAutoSupportPointEnd && isIndexOf(index, autoSupportPoints.size())) {
            return findSupportByAddress(*this, {SupportNodeAddress::kFreeNode, 0, firstFreeNode + index, 0});
        }
        return nullptr;
    };
    auto isNodeKind = [](int32_t kind) { return kind == kAutoSupportNodeEnd || kind == kAutoSupportPointEnd; };
    for (const AutoSupportBeam& beam : autoSupportBeams) {
        // An unknown kind, such as a zeroed record left by a resize, ends the beams.
        if (!isNodeKind(beam.nodeKind1) || !isNodeKind(beam.nodeKind2)) {
            break;
        }
        SNode* a = nodeOf(beam.nodeKind1, beam.nodeIndex1);
        SNode* b = nodeOf(beam.nodeKind2, beam.nodeIndex2);
        if (a != nullptr && b != nullptr) {
            addTube(beam.tubeType, a, b, false, beam.ownerValue | kGeneratedOwner, std::bit_cast<float>(beam.tubeValue),
                    kWhite);
        }
    }
    for (const AutoSupportFace& face : autoSupportFaces) {
        SNode* corners[4] = {};
        bool complete = true;
        for (int k = 0; k < 4; ++k) {
            corners[k] = nodeOf(2, face.points[static_cast<size_t>(k)]);
            complete = complete && corners[k] != nullptr;
        }
        if (complete) {
            addCatwalk(corners[0], corners[1], corners[2], corners[3], face.ownerValue | kGeneratedOwner);
        }
    }
    pendingChanges |= kChangeSupports;
}

void TrackDocument::clearAutoSupports() {
    auto clearContainer = [this](SupportContainer& container) {
        for (int i = container.getCount() - 1; i >= 0; --i) {
            if (container.get(i)->flags < 0) {
                container.removeAt(i);
                pendingChanges |= kChangeSupports;
            }
        }
    };
    clearContainer(tubes);
    clearContainer(catwalks);
    for (int i = getFundamentCount() - 1; i >= 0; --i) {
        if (getFundament(i)->flags < 0) {
            removeFundament(i);
        }
    }
    clearContainer(freeNodes);
}
