#pragma once
#include <array>
#include <cstdint>
#include <vector>

class BezrVertex;
class FundamentSCon;
class PickObject;
class RailSCon;
class SCatwalk;
class STube;
class SceneryList;
class Support;
class SupportSet;
class TrackSegment;
class TrackSpline;

// What is selected on a track, and the one order in which the editor walks every pickable
// object. No list of selected objects is kept: the queries ask the objects' own flags, over
// the parts given at construction, which must outlive the selection. Out-arguments may be
// null; several receives 1 when more than one object was selected, else 0.
class TrackSelection {
public:
    TrackSelection(const TrackSpline& spline, const SupportSet& supports, const SceneryList& scenery);
    TrackSelection(const TrackSelection&) = delete;
    TrackSelection& operator=(const TrackSelection&) = delete;

    // The one selected vertex or segment with its index; with several selected null and
    // index -1; with none null and the index left as it was.
    BezrVertex* getSelectedVertex(int* index, int* several) const;
    TrackSegment* getSelectedSegment(int* index, int* several) const;
    // The one selected support part (footer, free node, tube, catwalk or rail connector);
    // null when none or several are selected.
    Support* getSingleSelectedSupport(int* several) const;
    // The first selected one (segment by segment for rail connectors); null when none is.
    FundamentSCon* getSelectedFundament(int* several) const;
    RailSCon* getSelectedRailSupport(int* several) const;
    SCatwalk* getSelectedCatwalk(int* several) const;
    // The first selected tube and its index (-1 for none).
    STube* getSelectedTube(int* index, int* several) const;
    // Whether the Delete command would delete something.
    bool hasSelection() const;
    // Whether the selected segments form one run with two ends.
    bool isSelectionContiguous() const;
    // The runs of selected segments (includeVertices: also both segments of each selected
    // vertex) as first index and length. On a circuit a run through the closing segment is
    // one run reported from its later part; its length may reach past the last segment.
    void getSelectedRuns(bool includeVertices, std::vector<int>& starts, std::vector<int>& lengths) const;
    // Every pickable object in one order: vertices, footers, free nodes, rail connectors
    // (segment by segment), scenery, scene objects, segments, tubes, catwalks.
    int getPickObjectCount() const;
    // The object at the combined index and whether the view's pick mask shows it (1 all,
    // 2 vertices, 4 supports, 8 scenery; segments always); null and hidden past the end.
    PickObject* getPickObject(int index, bool* visible, int mask) const;

private:
    // Where each segment's rail connectors start in the pick order, kept while neither the
    // ring nor any support container changed.
    struct RailConnectorIndex {
        uint32_t ringRevision = 0;
        uint32_t supportRevision = 0;
        bool valid = false;
        std::vector<int> starts;  // per segment, then the total
    };
    const RailConnectorIndex& getRailConnectorIndex() const;
    std::array<int, 9> getPickRangeCounts() const;

    const TrackSpline& spline;
    const SupportSet& supports;
    const SceneryList& scenery;
    mutable RailConnectorIndex railConnectorIndex;
};
