/*
 * Owns a track's footers, free nodes, tubes and catwalks, together with the auto-support lists.
 * The add methods create or take over a piece and answer its index, and the remove methods delete
 * by index. Each change that takes place sets a bit in a word that belongs to the owner and is
 * held by reference, so the owner learns what to recompute. Tubes and catwalks hang on nodes and
 * go when a node is deleted, so whole-set deletion works through them before the free nodes.
 */
#include "model/document/SupportSet.h"

#include "model/document/ChangeFlags.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/SCatwalk.h"
#include "model/support/SSubordinate.h"
#include "model/support/STube.h"

using vx3d::Vector3;

namespace {

// Deletes the piece at the index; false, nothing changed, for an index out of range.
bool removeAt(SupportContainer& container, int index) {
    if (container.getChecked(index) == nullptr) {
        return false;
    }
    container.removeAt(index);
    return true;
}

// Adds the bit to the pending ones when the change took place; answers whether it did.
bool noted(bool changed, uint32_t& pendingChanges, uint32_t bit) {
    if (changed) {
        pendingChanges |= bit;
    }
    return changed;
}

} // namespace

// The reference is kept for the set's lifetime, so the word it names must outlive the set. The
// reserve spares reallocation for the first ten footers; it is no limit.
SupportSet::SupportSet(uint32_t& pendingChanges) : pendingChanges(pendingChanges) { fundaments.reserve(10); }

// Left to themselves the members would go in reverse order of declaration, free nodes before
// tubes; clear empties them in the order that works.
SupportSet::~SupportSet() { clear(); }

void SupportSet::clear() {
    // Tubes and catwalks first: a node deleted before them would detach, and so delete, pieces
    // their containers still list.
    tubeList.deleteAll();
    catwalkList.deleteAll();
    fundaments.clear();
    freeNodeList.deleteAll();
    autoSupports.clear();
}

void SupportSet::swap(SupportSet& other) {
    // pendingChanges stays behind because a reference cannot be rebound: a caller that wants the
    // bits to travel exchanges them itself, as TrackDocument::swapContents does.
    tubeList.swap(other.tubeList);
    freeNodeList.swap(other.freeNodeList);
    catwalkList.swap(other.catwalkList);
    fundaments.swap(other.fundaments);
    autoSupports.swap(other.autoSupports);
}

FundamentSCon* SupportSet::getFundamentChecked(int index) const {
    return index >= 0 && index < getFundamentCount() ? getFundament(index) : nullptr;
}

int SupportSet::addFundament(FundamentSCon* group) {
    if (group == nullptr) {
        return -1;
    }
    fundaments.emplace_back(group);
    addChanges(kChangeSupports);
    return getFundamentCount() - 1;
}

int SupportSet::addFreeNode(const Vector3& position, int32_t flags) {
    freeNodeList.add(new FreeSCon(position, flags));
    addChanges(kChangeSupports);
    return freeNodeList.getCount() - 1;
}

int SupportSet::addTube(int32_t type, SNode* nodeA, SNode* nodeB, bool checkDuplicate, int32_t flags, float value,
                        vx3d::ColorRGBA8 colour) {
    // A tube on one node twice would be detached, and freed, twice when that node goes.
    if (SSubordinate::hasRepeatedOrMissingNode({nodeA, nodeB})) {
        return -1;
    }
    if (checkDuplicate) {
        for (int i = 0; i < tubeList.getCount(); ++i) {
            if (getTube(i)->joins(nodeA, nodeB)) {
                return -1;
            }
        }
    }
    tubeList.add(new STube(type, nodeA, nodeB, flags, value, colour));
    addChanges(kChangeSupports);
    return tubeList.getCount() - 1;
}

// The unchecked cast holds only while nothing but STube objects enters tubeList, which code
// editing through tubes() must respect too.
STube* SupportSet::getTube(int index) const { return static_cast<STube*>(tubeList.get(index)); }

STube* SupportSet::getTubeChecked(int index) const { return static_cast<STube*>(tubeList.getChecked(index)); }

int SupportSet::addCatwalk(SNode* nodeA, SNode* nodeB, SNode* nodeC, SNode* nodeD, int32_t flags) {
    if (SSubordinate::hasRepeatedOrMissingNode({nodeA, nodeB, nodeC, nodeD})) {
        return -1;
    }
    catwalkList.add(new SCatwalk(nodeA, nodeB, nodeC, nodeD, flags));
    addChanges(kChangeSupports);
    return catwalkList.getCount() - 1;
}

SCatwalk* SupportSet::getCatwalk(int index) const { return static_cast<SCatwalk*>(catwalkList.get(index)); }

SCatwalk* SupportSet::getCatwalkChecked(int index) const {
    return static_cast<SCatwalk*>(catwalkList.getChecked(index));
}

bool SupportSet::removeFundament(int index) {
    const bool found = getFundamentChecked(index) != nullptr;
    if (found) {
        // Erasing destroys the footer and moves later ones down: with four footers, removing 1
        // turns 2 and 3 into 1 and 2, so indices held elsewhere go stale.
        fundaments.erase(fundaments.begin() + index);
    }
    return noted(found, pendingChanges, kChangeSupports);
}

bool SupportSet::removeFreeNode(int index) {
    // Tube and catwalk indices can shift here as well, since those attached to the node go with
    // it.
    return noted(removeAt(freeNodeList, index), pendingChanges, kChangeSupports);
}

bool SupportSet::removeSupportTube(int index) {
    return noted(removeAt(tubeList, index), pendingChanges, kChangeSupports);
}

bool SupportSet::removeCatwalk(int index) {
    return noted(removeAt(catwalkList, index), pendingChanges, kChangeSupports);
}

void SupportSet::clearGenerated() {
    auto clearContainer = [this](SupportContainer& container) {
        // Runs backwards because removeAt closes the gap: the entries below i keep their indices.
        // The negative test matches kGeneratedOwner, INT32_MIN, whose sign bit is set.
        for (int i = container.getCount() - 1; i >= 0; --i) {
            if (container.get(i)->flags < 0) {
                container.removeAt(i);
                addChanges(kChangeSupports);
            }
        }
    };
    clearContainer(tubeList);
    clearContainer(catwalkList);
    for (int i = getFundamentCount() - 1; i >= 0; --i) {
        if (getFundament(i)->flags < 0) {
            removeFundament(i);
        }
    }
    // Free nodes come last, when the generated tubes and catwalks are gone. A tube or catwalk with
    // a non-negative id that still hangs on a generated node is deleted along with that node.
    clearContainer(freeNodeList);
}

bool SupportSet::autoSupportsChanged(bool changed) { return noted(changed, pendingChanges, kChangeAutoSupports); }

void SupportSet::resizeAutoSupportData(int nodeCount, int pointCount, int beamCount, int faceCount) {
    // The bit is added whatever the counts are, even if all are negative and no list changes.
    autoSupports.resize(nodeCount, pointCount, beamCount, faceCount);
    autoSupportsChanged(true);
}

bool SupportSet::setAutoSupportNode(int index, int32_t type, const Vector3& position, bool firstValueApplies,
                                    float firstValue, bool secondValueApplies, float secondValue) {
    return autoSupportsChanged(
        autoSupports.setNode(index, type, position, firstValueApplies, firstValue, secondValueApplies, secondValue));
}

bool SupportSet::setAutoSupportPoint(int index, const Vector3& position) {
    return autoSupportsChanged(autoSupports.setPoint(index, position));
}

bool SupportSet::setAutoSupportBeam(int index, int32_t tubeType, int32_t nodeKind1, int32_t nodeIndex1,
                                    int32_t nodeKind2, int32_t nodeIndex2, int32_t ownerValue, uint32_t tubeValue) {
    return autoSupportsChanged(autoSupports.setBeam(
        index, AutoSupportBeam{tubeType, nodeKind1, nodeIndex1, nodeKind2, nodeIndex2, ownerValue, tubeValue}));
}

bool SupportSet::setAutoSupportFace(int index, int32_t point0, int32_t point1, int32_t point2, int32_t point3,
                                    int32_t ownerValue) {
    return autoSupportsChanged(
        autoSupports.setFace(index, AutoSupportFace{{point0, point1, point2, point3}, ownerValue}));
}
