#pragma once
#include <cstdint>
#include <vector>

#include "model/track/IDLRLComponent.h"

// The track's spline as one array of components in the order vertex, segment, vertex, ...:
// even indices hold vertices, odd indices segments; segment 2i+1 joins vertices 2i and 2i+2.
// Closed, the last component links back to the first, so that in a circuit the last segment
// joins the last vertex to vertex 0. The list keeps every component's previous/next links in
// step with the array and updates the components whose neighbours changed. It does not own
// the components: they are deleted only through remove(..., true) or clear(true).
class DoubleRingList {
public:
    DoubleRingList();
    ~DoubleRingList() = default;

    DoubleRingList(const DoubleRingList&) = delete;
    DoubleRingList& operator=(const DoubleRingList&) = delete;

    // Inserts at index 0..count (count appends). Refuses (false, nothing changed) a null
    // component or an index outside that range. A closed ring is opened for the insertion
    // and closed again.
    bool insert(IDLRLComponent* component, int index);

    // Takes the component out and joins its neighbours; deletes it when deleteIt is set.
    // The ring stays closed or open as it was. False for an index out of range.
    bool remove(int index, bool deleteIt);

    void closeRing();
    void openRing();
    bool isClosed() const { return closed; }

    // Puts fill[i] after the component now at index i, for every i, in one pass: the links
    // that inserting fill[0], fill[1], ... one by one at indices 1, 3, 5, ... would make,
    // without shifting the array's tail for each of them and without any update call: the
    // caller re-samples afterwards (resampleSpline). A closed ring stays closed. Refuses
    // (false, nothing changed) a null entry or more entries than the list holds.
    bool interleave(const std::vector<IDLRLComponent*>& fill);

    // Removes every component from the last to the first. Deleting them all at once needs no
    // update of neighbours that are about to go as well, so that case unlinks and deletes in
    // one pass.
    void clear(bool deleteThem);
    // Exchanges the components and the closed state with other. The components keep their
    // links, which only ever point within their own ring, and are not re-sampled.
    void swap(DoubleRingList& other);

    // Closed rings only: k > 0 moves the first component to the end k times, k < 0 the last
    // to the front -k times. Rotating by 2 makes the next vertex the first.
    void rotate(int k);

    int getCount() const { return static_cast<int>(components.size()); }
    // Grows with every change of the order or the links: an index built over the ring is
    // valid while it stays.
    uint32_t getRevision() const { return revision; }
    // Null for an index out of range.
    IDLRLComponent* get(int index) const;

private:
    // Links the last component to the first (or unlinks them), then updates last and first.
    void linkEnds(bool close);

    bool closed = false;
    uint32_t revision = 0;
    std::vector<IDLRLComponent*> components;
};
