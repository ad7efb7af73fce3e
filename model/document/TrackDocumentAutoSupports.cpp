/*
 * Turns the support set's auto-support lists into real free nodes, footers, tubes and catwalks.
 * Nodes go in first, because beams and faces name their ends by list index and can be resolved
 * only once the nodes exist and are numbered. What it adds carries the generated-owner mark, so a
 * later run with replace set can clear it again. The document is only marked as changed here, not
 * updated.
 */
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

void TrackDocument::generateFromAutoSupports(bool replace) {
    if (replace) {
        supportSet.clearGenerated();
    }
    const AutoSupportLists& autoSupports = supportSet.getAutoSupports();
    // Counted after the clearing and before the adding, so these are the positions of the first
    // new nodes. With 4 footers already present, list node 2 is looked up as footer 6.
    const int firstFundament = supportSet.getFundamentCount();
    const int firstFreeNode = supportSet.getFreeNodeCount();
    for (const Vector3& point : autoSupports.getPoints()) {
        supportSet.addFreeNode(point, kGeneratedOwner);
    }
    for (const AutoSupportNode& node : autoSupports.getNodes()) {
        supportSet.addFundament(new FundamentSCon(node.type, node.position, node.firstValueApplies != 0,
                                                  node.firstValue, node.secondValueApplies != 0, node.secondValue,
                                                  kGeneratedOwner));
    }
    // The lookups below go by address, so the new nodes need their numbers before the first beam
    // is resolved.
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
            // The tube value is a float kept as raw bits in the record, so it is reinterpreted,
            // not converted: bits 0x3F800000 give 1.0.
            supportSet.addTube(beam.tubeType, a, b, false, beam.ownerValue | kGeneratedOwner,
                               std::bit_cast<float>(beam.tubeValue), kWhite);
        }
    }
    for (const AutoSupportFace& face : autoSupports.getFaces()) {
        SNode* corners[4] = {};
        bool complete = true;
        for (int k = 0; k < 4; ++k) {
            corners[k] = nodeOf(2, face.points[static_cast<size_t>(k)]);
            complete = complete && corners[k] != nullptr;
        }
        // A catwalk needs all four corners; one bad index drops only this face, and the loop goes
        // on.
        if (complete) {
            supportSet.addCatwalk(corners[0], corners[1], corners[2], corners[3], face.ownerValue | kGeneratedOwner);
        }
    }
    pendingChanges |= kChangeSupports;
}
