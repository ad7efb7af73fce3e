/*
 * Finds or creates a vertex array that several drawables can append to. A request scans the pool
 * for an unsealed, uncompiled array with equal format and flags and enough room, prefers the
 * nearest, and otherwise adds a new array. The pool keeps its own reference to an entry, separate
 * from the caller's, until the pool is released.
 */
#include "engine/render/VertexArrayPool.h"

#include <cmath>
#include <vector>

#include "engine/core/EngineOptions.h"
#include "engine/render/VX3DCompiledVertexArray.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/render/VX3DVBOARBVertexArray.h"
#include "engine/render/VX3DVertexArray.h"

namespace vx3d {
namespace {

constexpr int kSmallLimit = 0x4000;
constexpr int kLargeLimit = 0x10000;

std::vector<VX3DVertexArray*>& pool() {
    static std::vector<VX3DVertexArray*> arrays;
    return arrays;
}

} // namespace

VX3DVertexArray* createVertexArray(const VX3DVertexFormat& format, int flags) {
    switch (getVertexArrayKind()) {
    case 13:
        return new VX3DCompiledVertexArray(format, flags);
    case 14:
        return new VX3DVBOARBVertexArray(format, flags);
    default:
        return new VX3DVertexArray(format, flags);
    }
}

VX3DVertexArray* acquireVertexArray(const VX3DRenderState* state, int flags, int vertexCount,
                                    const Vector3* centre, float* maxDistance) {
    const VX3DVertexFormat& format = state->format;
    if (state->transparentPass) {
        // Set before the search, because creationFlags are compared whole: this bit keeps
        // transparent and opaque geometry in separate arrays.
        flags |= kVertexArrayTransparent;
    }
    // The total must stay below the limit: a request for 100 vertices fits an array holding 16283,
    // but not one holding 16284, since that reaches 0x4000.
    const int limit = vertexCount < kSmallLimit ? kSmallLimit : kLargeLimit;
    VX3DVertexArray* chosen = nullptr;
    // With a centre but no maxDistance this stays 0, and no distance is below 0, so just an empty
    // array can match.
    float best = maxDistance != nullptr ? *maxDistance : 0.0f;
    // A sealed array is never shared: a request for one has nothing to look for.
    if ((flags & kVertexArraySealed) == 0) {
        for (VX3DVertexArray* array : pool()) {
            // A compiled array is finished: growing it would need it made editable again under
            // the drawables that already bound it.
            if ((array->creationFlags & kVertexArraySealed) != 0 || array->creationFlags != flags ||
                array->isCompiled() || !array->getFormat().equals(format) ||
                array->getCount() + vertexCount >= limit) {
                continue;
            }
            // An empty array has no position to compare, so it wins even over a near one found
            // earlier.
            if (centre == nullptr || array->getCount() == 0) {
                chosen = array;
                break;
            }
            const Vector3 c = array->getCentre();
            const float dx = c.x - centre->x;
            const float dy = c.y - centre->y;
            const float dz = c.z - centre->z;
            const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (distance < best) {
                best = distance;
                chosen = array;
            }
        }
    }
    // maxDistance changes only when a distance was measured; an empty or new array leaves it as
    // passed.
    if (chosen != nullptr && centre != nullptr && chosen->getCount() != 0 && maxDistance != nullptr) {
        *maxDistance = best;
    }
    if (chosen == nullptr) {
        chosen = createVertexArray(format, flags);
        pool().push_back(chosen);
    }
    // The creation reference belongs to the pool; this one is the caller's.
    ++chosen->refCount;
    return chosen;
}

void rebuildVertexArrays() {
    for (VX3DVertexArray* array : pool()) {
        if (array->isEditable()) {
            array->compile();
        }
    }
}

void releaseVertexArrayPool() {
    std::vector<VX3DVertexArray*> arrays;
    // Swapping first leaves the pool empty before any release runs.
    arrays.swap(pool());
    for (VX3DVertexArray* array : arrays) {
        array->release();
    }
}

size_t getPooledVertexArrayCount() { return pool().size(); }

} // namespace vx3d
