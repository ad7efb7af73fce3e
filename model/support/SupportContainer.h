#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/support/Support.h"
#include "model/support/SupportListener.h"

// An owning list of support pieces in insertion order, plus listeners it does not own.
// Destroying the container deletes every piece in order.
class SupportContainer {
public:
    SupportContainer() = default;
    ~SupportContainer();
    SupportContainer(const SupportContainer&) = delete;
    SupportContainer& operator=(const SupportContainer&) = delete;

    // Takes ownership and records this container in the piece.
    void add(Support* support);
    // Deletes the piece at index; later pieces move down. Out-of-range indices do nothing.
    void removeAt(int index);
    // Deletes the piece found by identity; nothing when it is not listed.
    void remove(Support* support);
    // Deletes the listed pieces in one sweep over the list (the others keep their order);
    // pieces not listed here are ignored. For pieces that no node refers to any more: a
    // deletion that takes other pieces with it must go through remove.
    void removeDetached(const std::vector<Support*>& pieces);
    // Deletes every piece for which test answers true. The matches are collected first:
    // deleting one piece may delete others (a node takes its tubes with it).
    void removeWhere(const std::function<bool(const Support&)>& test);
    // Deletes every piece, in order.
    void deleteAll();
    // Empties the list without deleting: the pieces' new owner takes them.
    void releaseAll();

    void addListener(SupportListener* listener);  // moved to the end when already listed
    void removeListener(SupportListener* listener);
    void notifyListeners(Support* support, int flag);

    int getCount() const { return static_cast<int>(supports.size()); }
    Support* get(int index) const { return supports[static_cast<size_t>(index)]; }
    // Null for an index out of range.
    Support* getChecked(int index) const;
    void swap(SupportContainer& other);

    // Counts every change of any container's membership, program-wide: an index built over
    // several containers (the document's pick order) is valid while this number stays.
    static uint32_t getMembershipRevision();

private:
    std::vector<Support*> supports;
    std::vector<SupportListener*> listeners;
};
