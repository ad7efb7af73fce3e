/*
 * Keeps two views of the ring in step: the component array and the previous/next links. insert,
 * remove and linkEnds rewrite the links first and only then call update(), so that a component
 * re-deriving itself sees its new neighbours. interleave, swap and a deleting clear make no update
 * calls at all. Each change of order or links also raises revision, which tells holders of an
 * index that it is out of date.
 */
#include "model/track/DoubleRingList.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {
constexpr size_t kInitialCapacity = 150;
}

DoubleRingList::DoubleRingList() {
    components.reserve(kInitialCapacity);
}

IDLRLComponent* DoubleRingList::get(int index) const {
    if (index < 0 || index >= getCount()) {
        return nullptr;
    }
    return components[static_cast<size_t>(index)];
}

bool DoubleRingList::insert(IDLRLComponent* component, int index) {
    if (component == nullptr || index < 0 || index > getCount()) {
        return false;
    }
    const bool wasClosed = closed;
    if (wasClosed) {
        openRing();
    }
    // Beyond either end of the array get returns null, so a component inserted at index 0 has no
    // predecessor. This fits only an open ring; closeRing links the new ends afterwards.
    IDLRLComponent* before = get(index - 1);
    IDLRLComponent* after = get(index);
    component->previous = before;
    component->next = after;
    if (before != nullptr) {
        before->next = component;
    }
    if (after != nullptr) {
        after->previous = component;
    }
    components.insert(components.begin() + index, component);
    ++revision;
    if (before != nullptr) {
        before->update();
    }
    component->update();
    if (after != nullptr) {
        after->update();
    }
    if (wasClosed) {
        closeRing();
    }
    return true;
}

bool DoubleRingList::remove(int index, bool deleteIt) {
    IDLRLComponent* component = get(index);
    if (component == nullptr) {
        return false;
    }
    // Read from the links, not the array: in a closed ring the last component's next is the front,
    // so the neighbours are joined across the ends without reopening the ring.
    IDLRLComponent* before = component->previous;
    IDLRLComponent* after = component->next;
    if (before != nullptr) {
        before->next = after;
    }
    if (after != nullptr) {
        after->previous = before;
    }
    // In a ring of one the component is its own neighbour; it must not be updated after it
    // has been unlinked, so its links are cleared first.
    component->previous = nullptr;
    component->next = nullptr;
    if (before != nullptr && before != component) {
        before->update();
    }
    if (after != nullptr && after != component) {
        after->update();
    }
    components.erase(components.begin() + index);
    ++revision;
    if (deleteIt) {
        delete component;
    }
    return true;
}

void DoubleRingList::closeRing() {
    linkEnds(true);
}

void DoubleRingList::openRing() {
    linkEnds(false);
}

void DoubleRingList::linkEnds(bool close) {
    if (!components.empty()) {
        // With a single component first and last are the same, and closing links it to itself.
        IDLRLComponent* first = components.front();
        IDLRLComponent* last = components.back();
        last->next = close ? first : nullptr;
        first->previous = close ? last : nullptr;
        last->update();
        first->update();
    }
    closed = close;
    ++revision;
}

bool DoubleRingList::interleave(const std::vector<IDLRLComponent*>& fill) {
    const size_t count = components.size();
    // Checked in full before any link changes, so a refusal leaves the ring intact. With 4
    // components and 4 fills the result holds 8, the last fill at the end.
    if (fill.size() > count || std::find(fill.begin(), fill.end(), nullptr) != fill.end()) {
        return false;
    }
    std::vector<IDLRLComponent*> merged;
    merged.reserve(std::max(count + fill.size(), kInitialCapacity));
    for (size_t i = 0; i < count; ++i) {
        merged.push_back(components[i]);
        if (i < fill.size()) {
            merged.push_back(fill[i]);
        }
    }
    for (size_t i = 0; i < merged.size(); ++i) {
        merged[i]->previous = i > 0 ? merged[i - 1] : nullptr;
        merged[i]->next = i + 1 < merged.size() ? merged[i + 1] : nullptr;
    }
    if (closed && !merged.empty()) {
        merged.back()->next = merged.front();
        merged.front()->previous = merged.back();
    }
    components.swap(merged);
    ++revision;
    return true;
}

void DoubleRingList::clear(bool deleteThem) {
    if (deleteThem) {
        std::vector<IDLRLComponent*> all;
        all.swap(components);
        closed = false;
        ++revision;
        // Unlinked first, so that no destructor can reach a neighbour already deleted.
        for (IDLRLComponent* component : all) {
            component->previous = nullptr;
            component->next = nullptr;
        }
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            delete *it;
        }
        components.reserve(kInitialCapacity);
        return;
    }
    // Opened first, so that the removals below do not keep joining each new last component to the
    // front.
    if (closed) {
        openRing();
    }
    while (!components.empty()) {
        remove(getCount() - 1, false);
    }
}

void DoubleRingList::swap(DoubleRingList& other) {
    components.swap(other.components);
    std::swap(closed, other.closed);
    // Both counters grow, since an index built over either ring no longer fits its components.
    ++revision;
    ++other.revision;
}

void DoubleRingList::rotate(int k) {
    const int count = getCount();
    if (!closed || count == 0) {
        return;
    }
    // A full turn restores the order, so only the remainder is carried out: a huge k costs
    // no more than count moves.
    k %= count;
    // Opened once for the whole turn; insert would otherwise open and close the ring at each step.
    // The remainder keeps its sign: with 6 components a k of -8 leaves -2, so the last component
    // goes to the front twice.
    openRing();
    for (; k > 0; --k) {
        IDLRLComponent* first = components.front();
        remove(0, false);
        insert(first, getCount());
    }
    for (; k < 0; ++k) {
        IDLRLComponent* last = components.back();
        remove(getCount() - 1, false);
        insert(last, 0);
    }
    closeRing();
}
