#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace vx3d {

// The longest chain of parents (and the deepest nesting of materials) a model file may hold.
// Real models stay far below it; deeper ones come from damaged or hostile files, and the readers
// refuse them, so that every walk along a chain stays short.
inline constexpr int kMaxHierarchyDepth = 256;

// True when following parentOf from some item meets more than limit items before the chain
// ends (parentOf gives null) or comes back to an item already met. parentOf may form loops.
// Every item is walked once, so the cost is linear in the number of items however the chains run.
template <class Item, class ParentOf>
bool hierarchyDeeperThan(const std::vector<Item*>& items, ParentOf&& parentOf, int limit = kMaxHierarchyDepth) {
    // The depth of every item seen: the number of distinct items from it upwards, itself
    // included. Items of the walk in progress hold -(their place in the walk + 1).
    std::unordered_map<const Item*, long> depth;
    depth.reserve(items.size());
    std::vector<const Item*> walk;
    for (const Item* start : items) {
        walk.clear();
        long above = 0;     // depth of the item where the walk stopped
        size_t loopAt = 0;  // first place in the walk that lies on a loop, or walk.size()
        const Item* at = start;
        for (;;) {
            if (at == nullptr) {
                loopAt = walk.size();
                break;
            }
            const auto seen = depth.find(at);
            if (seen != depth.end()) {
                if (seen->second < 0) {
                    loopAt = static_cast<size_t>(-seen->second - 1);
                } else {
                    above = seen->second;
                    loopAt = walk.size();
                }
                break;
            }
            depth.emplace(at, -static_cast<long>(walk.size()) - 1);
            walk.push_back(at);
            if (walk.size() > static_cast<size_t>(limit)) {
                return true;
            }
            at = parentOf(at);
        }
        // Every item on a loop reaches the whole loop; the items below it one more each.
        const long loopLength = static_cast<long>(walk.size() - loopAt);
        for (size_t i = walk.size(); i-- > 0;) {
            const long d = i >= loopAt ? loopLength : above + loopLength + static_cast<long>(loopAt - i);
            depth[walk[i]] = d;
            if (d > limit) {
                return true;
            }
        }
    }
    return false;
}

} // namespace vx3d
