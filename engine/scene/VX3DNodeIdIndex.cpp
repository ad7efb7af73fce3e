/*
 * Fills a map from id to node in one pass over a scene, so that later lookups need no scan. The
 * map holds plain pointers and must not be used after its nodes are gone.
 */
#include "engine/scene/VX3DNodeIdIndex.h"

#include "engine/scene/VX3DNode.h"
#include "engine/scene/VX3DScene.h"

VX3DNodeIdIndex::VX3DNodeIdIndex(const VX3DScene& scene) {
    const int count = scene.getNodeCount();
    nodes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        VX3DNode* node = scene.getNode(i);
        add(node);
        // getNode returned a reference for the caller; the map does not keep it.
        node->release();
    }
}

void VX3DNodeIdIndex::add(VX3DNode* node) {
    if (node != nullptr && node->id != 0) {
        // emplace leaves an existing entry alone, which is how the earlier node keeps its id.
        nodes.emplace(node->id, node);
    }
}

VX3DNode* VX3DNodeIdIndex::find(uint32_t id) const {
    const auto found = nodes.find(id);
    return found != nodes.end() ? found->second : nullptr;
}
