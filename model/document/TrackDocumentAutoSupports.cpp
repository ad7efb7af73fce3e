#include <bit>

#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/support/FundamentSCon.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"
#include "model/support/SupportAddressing.h"

using vx3d::Vector3;

namespace {

bool isIndexOf(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

constexpr vx3d::ColorRGBA8 kWhite{255, 255, 255, 255};

} // namespace

bool TrackDocument::autoSupportsChanged(bool changed) {
    if (changed) {
        pendingChanges |= kChangeAutoSupports;
    }
    return changed;
}

void TrackDocument::resizeAutoSupportData(int nodeCount, int pointCount, int beamCount, int faceCount) {
    autoSupports.resize(nodeCount, pointCount, beamCount, faceCount);
    autoSupportsChanged(true);
}

bool TrackDocument::setAutoSupportNode(int index, int32_t type, const Vector3& position, bool firstValueApplies,
                                       float firstValue, bool secondValueApplies, float secondValue) {
    return autoSupportsChanged(
        autoSupports.setNode(index, type, position, firstValueApplies, firstValue, secondValueApplies, secondValue));
}

bool TrackDocument::setAutoSupportPoint(int index, const Vector3& position) {
    return autoSupportsChanged(autoSupports.setPoint(index, position));
}

bool TrackDocument::setAutoSupportBeam(int index, int32_t tubeType, int32_t nodeKind1, int32_t nodeIndex1,
                                       int32_t nodeKind2, int32_t nodeIndex2, int32_t ownerValue, uint32_t tubeValue) {
    return autoSupportsChanged(autoSupports.setBeam(
        index, AutoSupportBeam{tubeType, nodeKind1, nodeIndex1, nodeKind2, nodeIndex2, ownerValue, tubeValue}));
}

bool TrackDocument::setAutoSupportFace(int index, int32_t point0, int32_t point1, int32_t point2, int32_t point3,
                                       int32_t ownerValue) {
    return autoSupportsChanged(
        autoSupports.setFace(index, AutoSupportFace{{point0, point1, point2, point3}, ownerValue}));
}

void TrackDocument::generateFromAutoSupports(bool replace) {
    if (replace) {
        clearAutoSupports();
    }
    const int firstFundament = getFundamentCount();
    const int firstFreeNode = getFreeNodeCount();
    for (const Vector3& point : autoSupports.getPoints()) {
        addFreeNode(point, kGeneratedOwner);
    }
    for (const AutoSupportNode& node : autoSupports.getNodes()) {
        addFundament(new FundamentSCon(node.type, node.position, node.firstValueApplies != 0, node.firstValue,
                                       node.secondValueApplies != 0, node.secondValue, kGeneratedOwner));
    }
    renumberSupports(*this);

    // The end of a beam: kind 1 names a new footer, kind 2 a new free node. Indices past the
    // lists (outside code fills them) find nothing and their beam or face is skipped.
    auto nodeOf = [&](int32_t kind, int32_t index) -> SNode* {
        if (kind == kAutoSupportNodeEnd && isIndexOf(index, autoSupports.getNodes().size())) {
            return findSupportByAddress(*this, {SupportNodeAddress::kFooter, 0, firstFundament + index, 0});
        }
        if (kind == kAutoSupportPointEnd && isIndexOf(index, autoSupports.getPoints().size())) {
            return findSupportByAddress(*this, {SupportNodeAddress::kFreeNode, 0, firstFreeNode + index, 0});
        }
        return nullptr;
    };
    auto isNodeKind = [](int32_t kind) { return kind == kAutoSupportNodeEnd || kind == kAutoSupportPointEnd; };
    for (const AutoSupportBeam& beam : autoSupports.getBeams()) {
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
    for (const AutoSupportFace& face : autoSupports.getFaces()) {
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
