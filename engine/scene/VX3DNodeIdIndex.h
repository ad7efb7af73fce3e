#pragma once
#include <cstdint>
#include <unordered_map>

class VX3DNode;
class VX3DScene;

// Every node of a scene by id, for work that looks up many ids at once (linking the parents of
// a scene file's nodes, writing their parent ids), where a scan of the scene per id would make
// the work quadratic. It sees the ids the nodes had when they were added. (Fresh ids come from
// the scene's own index of the ids in use, VX3DNodeIdsInUse.)
class VX3DNodeIdIndex {
public:
    // Adds every node of the scene in the all-nodes order.
    explicit VX3DNodeIdIndex(const VX3DScene& scene);

    // Indexes node under its id; id 0 and an id already indexed (the earlier node keeps it)
    // add nothing.
    void add(VX3DNode* node);
    // The first node added with that id, without a reference; null for 0 or an unknown id.
    VX3DNode* find(uint32_t id) const;
    bool contains(uint32_t id) const { return find(id) != nullptr; }

private:
    std::unordered_map<uint32_t, VX3DNode*> nodes;
};
