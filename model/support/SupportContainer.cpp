/*
 * Owns support pieces through raw pointers and deletes them when they are removed or the container
 * dies. Deleting one piece may set off the removal of others, so the methods take pieces out of
 * the list before running destructors and do not walk the live list while deleting. Each change of
 * membership raises one counter shared by all containers, by which outside indexes see that they
 * are stale.
 */
#include "model/support/SupportContainer.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Shared by all containers and meant for comparing for equality: it says that something changed,
// not where or what.
uint32_t membershipRevision = 0;

void noteMembershipChange() { ++membershipRevision; }

} // namespace

uint32_t SupportContainer::getMembershipRevision() { return membershipRevision; }

SupportContainer::~SupportContainer() { deleteAll(); }

// The container deletes what it lists, so a piece must be in one list at a time, and once only.
void SupportContainer::add(Support* support) {
    if (support == nullptr) {
        return;
    }
    support->container = this;
    supports.push_back(support);
    noteMembershipChange();
}

void SupportContainer::removeAt(int index) {
    if (index < 0 || index >= getCount()) {
        return;
    }
    // Taken off the list first, deleted last: the destructor may come back to remove other pieces,
    // and then finds a list without this one and with valid positions.
    Support* support = supports[static_cast<size_t>(index)];
    supports.erase(supports.begin() + index);
    noteMembershipChange();
    delete support;
}

void SupportContainer::remove(Support* support) {
    const auto found = std::find(supports.begin(), supports.end(), support);
    if (found != supports.end()) {
        removeAt(static_cast<int>(found - supports.begin()));
    }
}

void SupportContainer::removeDetached(const std::vector<Support*>& pieces) {
    // The set makes each test a quick look-up and folds a piece named twice into one, so it is
    // deleted once.
    const std::unordered_set<Support*> doomed(pieces.begin(), pieces.end());
    std::vector<Support*> removed;
    auto kept = std::stable_partition(supports.begin(), supports.end(),
                                      [&](Support* support) { return doomed.count(support) == 0; });
    // The doomed pieces are copied out before erase drops their pointers; the deletions then run
    // on a list that is already final.
    removed.assign(kept, supports.end());
    supports.erase(kept, supports.end());
    noteMembershipChange();
    for (Support* support : removed) {
        delete support;
    }
}

void SupportContainer::removeWhere(const std::function<bool(const Support&)>& test) {
    std::vector<Support*> matches;
    for (Support* support : supports) {
        if (test(*support)) {
            matches.push_back(support);
        }
    }
    for (Support* support : matches) {
        // remove compares pointers without reading the piece, so a match that is already gone does
        // no harm here.
        remove(support);  // nothing when an earlier deletion took it already
    }
}

void SupportContainer::deleteAll() {
    std::vector<Support*> pieces;
    // The swap leaves the member list empty before the first destructor runs, so a call to remove
    // from there finds nothing.
    pieces.swap(supports);
    noteMembershipChange();
    for (Support* support : pieces) {
        delete support;
    }
}

void SupportContainer::releaseAll() {
    for (Support* support : supports) {
        support->container = nullptr;
    }
    supports.clear();
    noteMembershipChange();
}

void SupportContainer::addListener(SupportListener* listener) {
    removeListener(listener);
    listeners.push_back(listener);
}

void SupportContainer::removeListener(SupportListener* listener) {
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found != listeners.end()) {
        listeners.erase(found);
    }
}

void SupportContainer::notifyListeners(Support* support, int flag) {
    // A copy: a listener may change the list while it is told.
    const std::vector<SupportListener*> current = listeners;
    for (SupportListener* listener : current) {
        listener->supportChanged(support, flag);
    }
}

Support* SupportContainer::getChecked(int index) const {
    return index >= 0 && index < getCount() ? get(index) : nullptr;
}

// Exchanges the pieces but not the listeners, which stay with their container. Both lists need
// their back pointers set anew; one count is enough, as the counter is common to both.
void SupportContainer::swap(SupportContainer& other) {
    supports.swap(other.supports);
    noteMembershipChange();
    for (Support* support : supports) {
        support->container = this;
    }
    for (Support* support : other.supports) {
        support->container = &other;
    }
}
