#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Matrix4.h"

// The evaluated matrices of one node at one time, owned by whoever evaluates the node. The
// parent's cache hangs off it, made on first use, so a chain of caches mirrors the node's
// ancestors; destroying a cache destroys that chain (one link after the other, so a long chain
// does not use up the stack). Set dirty after editing keys.
struct VX3DNodeMatrixCache {
    VX3DNodeMatrixCache() = default;
    VX3DNodeMatrixCache(VX3DNodeMatrixCache&&) = default;
    VX3DNodeMatrixCache& operator=(VX3DNodeMatrixCache&&) = default;
    ~VX3DNodeMatrixCache() {
        std::unique_ptr<VX3DNodeMatrixCache> link = std::move(parentCache);
        while (link) {
            link = std::move(link->parentCache);  // frees the link after taking its parent out
        }
    }

    vx3d::Matrix4 geometryMatrix;  // worldMatrix x translation(-pivot): for the node's geometry
    vx3d::Matrix4 worldMatrix;     // the frame children build on
    int32_t time = -1;             // the time the matrices hold
    bool dirty = true;             // forces the next evaluation
    std::unique_ptr<VX3DNodeMatrixCache> parentCache;
};
