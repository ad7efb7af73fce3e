/*
 * Answers questions about the selection by scanning the selected flags of vertices, segments,
 * supports and scenery afresh on each call, so nothing has to be told when a flag changes. Small
 * templates do the scans over a count and a getter, in three forms: exactly one, the first, or
 * any. The pick functions join nine separate lists into one numbering and turn a combined index
 * back into an object. The one thing remembered between calls is the table of rail connector
 * starts, which is checked against revision numbers before use.
 */
#include "model/document/TrackSelection.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "model/document/SceneryList.h"
#include "model/document/SupportSet.h"
#include "model/document/TrackSpline.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneryObject.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSCon.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

namespace {

void setIf(int* out, int value) {
    if (out != nullptr) {
        *out = value;
    }
}

// The one selected item of count, by getter: found with its index, or several (-1), or none.
template <typename Get>
auto findSingleSelected(int count, Get get, int* index, int* several) -> decltype(get(0)) {
    // A second hit settles the answer, so the scan ends there: with items 2 and 5 selected it
    // stops at 5 with null, index -1 and several 1.
    int found = -1;
    for (int i = 0; i < count; ++i) {
        if (get(i)->selected) {
            if (found >= 0) {
                setIf(index, -1);
                setIf(several, 1);
                return nullptr;
            }
            found = i;
        }
    }
    setIf(several, 0);
    if (found < 0) {
        return nullptr;
    }
    setIf(index, found);
    return get(found);
}

// The first selected item; several tells whether a second one follows. Without several the
// search stops at the first.
template <typename Get>
auto findFirstSelected(int count, Get get, int* index, int* several) -> decltype(get(0)) {
    // The outputs start as for nothing found and are corrected on the way: with items 2 and 5
    // selected the result is item 2, index 2 and several 1.
    decltype(get(0)) first = nullptr;
    setIf(index, -1);
    setIf(several, 0);
    for (int i = 0; i < count; ++i) {
        if (!get(i)->selected) {
            continue;
        }
        if (first != nullptr) {
            setIf(several, 1);
            return first;
        }
        first = get(i);
        setIf(index, i);
        if (several == nullptr) {
            return first;
        }
    }
    return first;
}

template <typename Get>
bool anySelectedFromEnd(int count, Get get) {
    for (int i = count - 1; i >= 0; --i) {
        if (get(i)->selected) {
            return true;
        }
    }
    return false;
}

// The cast is not checked at run time, so it holds only for a container that has nothing but
// FreeSCon in it.
FreeSCon* freeNodeAt(const SupportContainer& nodes, int i) { return static_cast<FreeSCon*>(nodes.get(i)); }

} // namespace

TrackSelection::TrackSelection(const TrackSpline& spline, const SupportSet& supports, const SceneryList& scenery)
    : spline(spline), supports(supports), scenery(scenery) {}

BezrVertex* TrackSelection::getSelectedVertex(int* index, int* several) const {
    return findSingleSelected(spline.getVertexCount(), [this](int i) { return spline.getVertex(i); }, index, several);
}

TrackSegment* TrackSelection::getSelectedSegment(int* index, int* several) const {
    return findSingleSelected(spline.getSegmentCount(), [this](int i) { return spline.getSegment(i); }, index, several);
}

// One visitor runs through all five kinds of part, so found carries over from one loop to the
// next. A selected footer and a selected tube therefore count as several: the tube clears found,
// and the false result ends this loop and keeps the later ones from starting.
Support* TrackSelection::getSingleSelectedSupport(int* several) const {
    Support* found = nullptr;
    auto visit = [&](Support* part, bool selected) {
        if (!selected) {
            return true;
        }
        if (found != nullptr) {
            found = nullptr;
            setIf(several, 1);
            return false;
        }
        found = part;
        return true;
    };
    bool goOn = true;
    for (int i = 0; goOn && i < supports.getFundamentCount(); ++i) {
        goOn = visit(supports.getFundament(i), supports.getFundament(i)->selected);
    }
    for (int i = 0; goOn && i < supports.getFreeNodeCount(); ++i) {
        goOn = visit(freeNodeAt(supports.freeNodes(), i), freeNodeAt(supports.freeNodes(), i)->selected);
    }
    for (int i = 0; goOn && i < supports.getTubeCount(); ++i) {
        goOn = visit(supports.getTube(i), supports.getTube(i)->selected);
    }
    for (int i = 0; goOn && i < supports.getCatwalkCount(); ++i) {
        goOn = visit(supports.getCatwalk(i), supports.getCatwalk(i)->selected);
    }
    // Rail connectors are reached through their segments, not through the support set.
    for (int i = 0; goOn && i < spline.getSegmentCount(); ++i) {
        const TrackSegment* segment = spline.getSegment(i);
        for (int j = 0; goOn && j < segment->getRailConnectorCount(); ++j) {
            goOn = visit(segment->getRailConnector(j), segment->getRailConnector(j)->selected);
        }
    }
    // goOn is still true only if no second part turned up. A null result with several 0 thus means
    // none, and with several 1 more than one.
    if (goOn) {
        setIf(several, 0);
    }
    return found;
}

FundamentSCon* TrackSelection::getSelectedFundament(int* several) const {
    return findFirstSelected(
        supports.getFundamentCount(), [this](int i) { return supports.getFundament(i); }, nullptr, several);
}

SCatwalk* TrackSelection::getSelectedCatwalk(int* several) const {
    return findFirstSelected(
        supports.getCatwalkCount(), [this](int i) { return supports.getCatwalk(i); }, nullptr, several);
}

STube* TrackSelection::getSelectedTube(int* index, int* several) const {
    return findFirstSelected(supports.getTubeCount(), [this](int i) { return supports.getTube(i); }, index, several);
}

RailSCon* TrackSelection::getSelectedRailSupport(int* several) const {
    RailSCon* first = nullptr;
    setIf(several, 0);
    for (int i = 0; i < spline.getSegmentCount(); ++i) {
        const TrackSegment* segment = spline.getSegment(i);
        for (int j = 0; j < segment->getRailConnectorCount(); ++j) {
            RailSCon* connector = segment->getRailConnector(j);
            if (!connector->selected) {
                continue;
            }
            if (first != nullptr) {
                setIf(several, 1);
                return first;
            }
            first = connector;
            if (several == nullptr) {
                return first;
            }
        }
    }
    return first;
}

// Selected segments do not count by themselves; they are walked here only for their rail
// connectors.
bool TrackSelection::hasSelection() const {
    if (anySelectedFromEnd(scenery.getSceneryCount(), [this](int i) { return scenery.getScenery(i); }) ||
        anySelectedFromEnd(scenery.getSceneObjectInstanceCount(),
                           [this](int i) { return scenery.getSceneObjectInstance(i); })) {
        return true;
    }
    for (int i = spline.getSegmentCount() - 1; i >= 0; --i) {
        const TrackSegment* segment = spline.getSegment(i);
        if (anySelectedFromEnd(segment->getRailConnectorCount(),
                               [segment](int j) { return segment->getRailConnector(j); })) {
            return true;
        }
    }
    if (anySelectedFromEnd(supports.getTubeCount(), [this](int i) { return supports.getTube(i); }) ||
        anySelectedFromEnd(supports.getCatwalkCount(), [this](int i) { return supports.getCatwalk(i); }) ||
        anySelectedFromEnd(supports.getFundamentCount(), [this](int i) { return supports.getFundament(i); }) ||
        anySelectedFromEnd(supports.getFreeNodeCount(),
                           [this](int i) { return freeNodeAt(supports.freeNodes(), i); })) {
        return true;
    }
    // Vertices count only where deleteVertex would delete one.
    const int minimum = spline.isClosed() ? 5 : 2;
    // On a closed ring of four vertices a selected vertex alone gives false, on an open track of
    // two it gives true.
    return spline.getVertexCount() >= minimum &&
           anySelectedFromEnd(spline.getVertexCount(), [this](int i) { return spline.getVertex(i); });
}

bool TrackSelection::isSelectionContiguous() const {
    int selectedRuns = 0;
    int gaps = 0;
    for (int i = 0; i < spline.getSegmentCount(); ++i) {
        const bool selected = spline.getSegment(i)->selected;
        // Counts stretches of equal flags in index order, without joining the two ends of a
        // circuit. The test for i == 0 comes first so that segment -1 is not asked for.
        if (i == 0 || selected != spline.getSegment(i - 1)->selected) {
            ++(selected ? selectedRuns : gaps);
        }
    }
    if (!spline.isClosed()) {
        return selectedRuns == 1;
    }
    // On a circuit one run with one gap touches the closing point, one run with two gaps lies
    // clear of it, and two runs with one gap cross it: segments 0, 1 and 5 of 6 are one stretch. A
    // fully selected circuit has no gap and gives false, as it has no ends.
    return (selectedRuns == 1 && (gaps == 1 || gaps == 2)) || (selectedRuns == 2 && gaps == 1);
}

void TrackSelection::getSelectedRuns(bool includeVertices, std::vector<int>& starts, std::vector<int>& lengths) const {
    const int count = spline.getSegmentCount();
    const bool closed = spline.isClosed();
    // Marks are kept apart from the flags, so the selection is not altered and a segment touched
    // by two selected vertices still counts once.
    std::vector<bool> marked(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        marked[static_cast<size_t>(i)] = spline.getSegment(i)->selected;
    }
    if (includeVertices) {
        for (int v = 0; v < spline.getVertexCount(); ++v) {
            if (!spline.getVertex(v)->selected) {
                continue;
            }
            // Vertex v lies between segments v - 1 and v. On a circuit vertex 0 has the last
            // segment before it; on an open track it has none, and a vertex with index count has
            // none after it.
            const int before = v > 0 ? v - 1 : (closed ? count - 1 : -1);
            const int after = v < count ? v : -1;
            for (int segment : {before, after}) {
                if (segment >= 0 && segment < count) {
                    marked[static_cast<size_t>(segment)] = true;
                }
            }
        }
    }
    starts.clear();
    lengths.clear();
    for (int i = 0; i < count; ++i) {
        if (!marked[static_cast<size_t>(i)]) {
            continue;
        }
        if (i == 0 || !marked[static_cast<size_t>(i - 1)]) {
            starts.push_back(i);
            lengths.push_back(0);
        }
        ++lengths.back();
    }
    // Joins the run at the end of the list to the one at its start. With 10 segments and 0, 1, 8,
    // 9 marked, starts {0, 8} and lengths {2, 2} become {8} and {4}, so callers must take the
    // indices modulo the segment count. At least two runs are required, since a fully marked ring
    // is a single run that would otherwise be added to itself.
    if (closed && starts.size() >= 2 && starts.front() == 0 && starts.back() + lengths.back() == count) {
        lengths.back() += lengths.front();
        starts.erase(starts.begin());
        lengths.erase(lengths.begin());
    }
}

// Rebuilds the table when either revision has moved. The support revision is one number for all
// containers, so a change to an unrelated one also costs a rebuild, but a stale table is not used
// as long as both revisions are kept up to date.
const TrackSelection::RailConnectorIndex& TrackSelection::getRailConnectorIndex() const {
    RailConnectorIndex& index = railConnectorIndex;
    const uint32_t supportRevision = SupportContainer::getMembershipRevision();
    if (index.valid && index.ringRevision == spline.getRevision() && index.supportRevision == supportRevision) {
        return index;
    }
    index.starts.clear();
    int total = 0;
    for (int i = 0; i < spline.getSegmentCount(); ++i) {
        // Connector counts 2, 0, 3 give starts 0, 2, 2 and then the total 5. Without segments the
        // table is just {0}, so back() still has an element.
        index.starts.push_back(total);
        total += spline.getSegment(i)->getRailConnectorCount();
    }
    index.starts.push_back(total);
    index.ringRevision = spline.getRevision();
    index.supportRevision = supportRevision;
    index.valid = true;
    return index;
}

// The sizes of the nine ranges of the pick order.
std::array<int, 9> TrackSelection::getPickRangeCounts() const {
    // The order here must match showingMask and the switch in getPickObject; a list moved in one
    // place alone would return the wrong kind of object.
    return {spline.getVertexCount(), supports.getFundamentCount(),          supports.getFreeNodeCount(),
            getRailConnectorIndex().starts.back(), scenery.getSceneryCount(), scenery.getSceneObjectInstanceCount(),
            spline.getSegmentCount(), supports.getTubeCount(),              supports.getCatwalkCount()};
}

int TrackSelection::getPickObjectCount() const {
    const std::array<int, 9> counts = getPickRangeCounts();
    return std::accumulate(counts.begin(), counts.end(), 0);
}

PickObject* TrackSelection::getPickObject(int index, bool* visible, int mask) const {
    if (visible != nullptr) {
        *visible = false;
    }
    const std::array<int, 9> counts = getPickRangeCounts();
    int range = 0;
    // Takes off whole ranges until the index falls inside one; empty ranges are passed over. With
    // 10 vertices and 4 footers, index 12 becomes range 1, index 2. A negative index skips the
    // loop and is turned away below.
    while (index >= 0 && range < 9 && index >= counts[static_cast<size_t>(range)]) {
        index -= counts[static_cast<size_t>(range)];
        ++range;
    }
    if (index < 0 || range == 9) {
        return nullptr;
    }
    // Mask 1 shows everything, 2 vertices, 4 supports, 8 scenery; segments are always shown.
    const int showingMask[9] = {2, 4, 4, 4, 8, 8, 0, 4, 4};
    const int showing = showingMask[range];
    // Mask 4 shows supports and segments, mask 0 segments alone. A hidden object is still
    // returned, so callers that care must look at visible.
    if (visible != nullptr) {
        *visible = showing == 0 || (mask & (1 | showing)) != 0;
    }
    switch (range) {
    case 0:
        return spline.getVertex(index);
    case 1:
        return supports.getFundament(index);
    case 2:
        return freeNodeAt(supports.freeNodes(), index);
    case 3: {
        // The last segment whose connectors start at or before the index holds it.
        const std::vector<int>& starts = getRailConnectorIndex().starts;
        // With starts 0, 2, 2 and total 5, index 1 finds segment 0, connector 1, and index 2 finds
        // segment 2, connector 0. Taking the last equal start is what skips segment 1, which has
        // no connectors.
        const auto holder = std::upper_bound(starts.begin(), starts.end() - 1, index) - 1;
        return spline.getSegment(static_cast<int>(holder - starts.begin()))->getRailConnector(index - *holder);
    }
    case 4:
        return scenery.getScenery(index);
    case 5:
        return scenery.getSceneObjectInstance(index);
    case 6:
        return spline.getSegment(index);
    case 7:
        return supports.getTube(index);
    default:
        return supports.getCatwalk(index);
    }
}
