#pragma once
#include <cstdint>
#include <unordered_map>

class VX3DNode;

// The ids held by the nodes a scene lists, so a fresh id is found without a scan of the scene
// per candidate (an import of n nodes would otherwise take n^2 steps). It sees a node's id as
// it was when the node was added or last updated; whoever changes the id of a listed node
// behind the scene's back calls update. A node listed twice counts twice.
class VX3DNodeIdsInUse {
public:
    void add(const VX3DNode* node);     // one more listing, under the node's current id
    void remove(const VX3DNode* node);  // one listing less; a node never added does nothing
    void update(const VX3DNode* node);  // moves every listing of the node to its current id
    void clear();

    bool contains(uint32_t id) const { return id != 0 && uses.count(id) != 0; }

private:
    struct Listing {
        uint32_t id;
        uint32_t count;
    };
    void take(uint32_t id, uint32_t count);
    void give(uint32_t id, uint32_t count);

    std::unordered_map<const VX3DNode*, Listing> listings;
    std::unordered_map<uint32_t, uint32_t> uses;  // id -> listings holding it, never 0
};
