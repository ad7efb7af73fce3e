/*
 * Keeps two maps in step: the id under which each listed node was counted, and the number of
 * listings holding each id. add, remove and update change the second through take and give, so an
 * id becomes free when its last listing goes.
 */
#include "engine/scene/VX3DNodeIdsInUse.h"

#include "engine/scene/VX3DNode.h"

void VX3DNodeIdsInUse::add(const VX3DNode* node) {
    // If the node is listed already, its older listings move to the current id first; otherwise
    // one entry would stand for listings counted under two ids.
    update(node);
    ++listings.try_emplace(node, Listing{node->id, 0}).first->second.count;
    take(node->id, 1);
}

void VX3DNodeIdsInUse::remove(const VX3DNode* node) {
    const auto it = listings.find(node);
    if (it == listings.end()) {
        return;
    }
    // Uses the recorded id and never reads the node, which may already be destroyed.
    give(it->second.id, 1);
    if (--it->second.count == 0) {
        listings.erase(it);
    }
}

void VX3DNodeIdsInUse::update(const VX3DNode* node) {
    const auto it = listings.find(node);
    if (it == listings.end() || it->second.id == node->id) {
        return;
    }
    // All listings move together: a node listed twice under 3 and now holding 8 takes 2 off id 3
    // and adds 2 to id 8.
    give(it->second.id, it->second.count);
    it->second.id = node->id;
    take(node->id, it->second.count);
}

void VX3DNodeIdsInUse::clear() {
    listings.clear();
    uses.clear();
}

void VX3DNodeIdsInUse::take(uint32_t id, uint32_t count) {
    // Id 0 means none yet and is not counted, so give finds no entry for it either.
    if (id != 0) {
        uses[id] += count;
    }
}

void VX3DNodeIdsInUse::give(uint32_t id, uint32_t count) {
    const auto it = uses.find(id);
    if (it != uses.end() && (it->second -= count) == 0) {
        uses.erase(it);
    }
}
