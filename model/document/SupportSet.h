#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ColorRGBA8.h"
#include "engine/math/Vector3.h"
#include "model/support/AutoSupportLists.h"
#include "model/support/SupportContainer.h"

class FundamentSCon;
class SCatwalk;
class SNode;
class STube;

// The track's support structure apart from the rail connectors, which their segments own:
// footers (fundaments), free nodes, tubes and catwalks, and the auto-support lists a plug-in
// fills. The set owns every piece it lists. The changes add their change bits (ChangeFlags.h)
// to the owner's pending ones, given at construction; nothing here updates anything.
class SupportSet {
public:
    explicit SupportSet(uint32_t& pendingChanges);
    ~SupportSet();
    SupportSet(const SupportSet&) = delete;
    SupportSet& operator=(const SupportSet&) = delete;

    // Deletes every piece and empties the auto-support lists; adds no change bit.
    void clear();
    // Exchanges every piece and list (not the pending bits) with other.
    void swap(SupportSet& other);

    // The add operations take ownership and return the new index (-1, nothing added, for a
    // null footer or a tube or catwalk with a node missing or repeated). They add change bit 1.
    int getFundamentCount() const { return static_cast<int>(fundaments.size()); }
    FundamentSCon* getFundament(int index) const { return fundaments[static_cast<size_t>(index)].get(); }
    FundamentSCon* getFundamentChecked(int index) const;
    int addFundament(FundamentSCon* group);
    int getFreeNodeCount() const { return freeNodeList.getCount(); }
    int addFreeNode(const vx3d::Vector3& position, int32_t flags);
    // -1 without adding when checkDuplicate is set and a tube joins a and b in either order.
    int addTube(int32_t type, SNode* nodeA, SNode* nodeB, bool checkDuplicate, int32_t flags, float value,
                vx3d::ColorRGBA8 colour);
    int getTubeCount() const { return tubeList.getCount(); }
    STube* getTube(int index) const;
    STube* getTubeChecked(int index) const;
    int addCatwalk(SNode* nodeA, SNode* nodeB, SNode* nodeC, SNode* nodeD, int32_t flags);
    int getCatwalkCount() const { return catwalkList.getCount(); }
    SCatwalk* getCatwalk(int index) const;
    SCatwalk* getCatwalkChecked(int index) const;
    // Each deletes the piece at the index and closes the gap; false for an index out of
    // range. A deleted node takes its tubes and catwalks along. They add change bit 1.
    bool removeFundament(int index);
    bool removeFreeNode(int index);
    bool removeSupportTube(int index);
    bool removeCatwalk(int index);
    // Removes every piece with a negative owner id (one made from auto-support data).
    void clearGenerated();
    // Merges pairs of tubes that run straight through a free node into one tube, until a pass
    // finds nothing more (SupportOptimizer.cpp); logs the count removed and the time taken.
    void optimizeSupports();

    // The containers themselves, for code that walks or edits them as a whole.
    SupportContainer& tubes() { return tubeList; }
    const SupportContainer& tubes() const { return tubeList; }
    SupportContainer& freeNodes() { return freeNodeList; }
    const SupportContainer& freeNodes() const { return freeNodeList; }
    SupportContainer& catwalks() { return catwalkList; }
    const SupportContainer& catwalks() const { return catwalkList; }

    // Auto-support data of a plug-in. Each change adds kChangeAutoSupports; a setter whose
    // index is not below the list's size is ignored (false). A negative count leaves its list
    // alone; new records are zeroed. A position or value that is not finite (the tube value
    // read as a float) is refused (false): the track could not be read back once it is saved
    // with the supports made from it.
    void resizeAutoSupportData(int nodeCount, int pointCount, int beamCount, int faceCount);
    bool setAutoSupportNode(int index, int32_t type, const vx3d::Vector3& position, bool firstValueApplies,
                            float firstValue, bool secondValueApplies, float secondValue);
    bool setAutoSupportPoint(int index, const vx3d::Vector3& position);
    bool setAutoSupportBeam(int index, int32_t tubeType, int32_t nodeKind1, int32_t nodeIndex1, int32_t nodeKind2,
                            int32_t nodeIndex2, int32_t ownerValue, uint32_t tubeValue);
    bool setAutoSupportFace(int index, int32_t point0, int32_t point1, int32_t point2, int32_t point3,
                            int32_t ownerValue);
    const AutoSupportLists& getAutoSupports() const { return autoSupports; }
    // Undo: puts back lists held before, without a change bit.
    void restoreAutoSupports(const AutoSupportLists& lists) { autoSupports = lists; }

private:
    void addChanges(uint32_t flags) { pendingChanges |= flags; }
    // Adds kChangeAutoSupports when the lists took the change.
    bool autoSupportsChanged(bool changed);

    uint32_t& pendingChanges;  // the owner's
    SupportContainer tubeList;
    SupportContainer freeNodeList;
    SupportContainer catwalkList;
    std::vector<std::unique_ptr<FundamentSCon>> fundaments;
    AutoSupportLists autoSupports;
};
