/*
 * Collects what a frame draws in one state, with one queue per vertex array. The first add after a
 * reset enters the queue in the filled list and reports the state for flushing; filledQueues then
 * gives the queues in draw order and resetQueues empties them. Queues live as long as their state,
 * so render lists can keep the pointer listFor returned.
 */
#include "engine/render/VX3DRenderState.h"

#include <algorithm>

#include "engine/render/RenderStateCache.h"
#include "engine/render/VX3DVertexArray.h"

namespace {

// The blocks and strips of a queue usually hold a handful of runs.
constexpr size_t kInitialRunCapacity = 10;

} // namespace

void VX3DRenderState::ArrayQueue::addTriangles(const uint16_t* first, size_t indexCount, int32_t low, int32_t high) {
    // Returns before enterFilled, so a list holding only strips or nothing does not enter the
    // queue by this call.
    if (indexCount == 0) {
        return;
    }
    enterFilled();
    minIndex = std::min(minIndex, low);
    maxIndex = std::max(maxIndex, high);
    const size_t needed = indices.size() + indexCount;
    if (indices.capacity() < needed) {
        // Reserves about a tenth more than needed, so that many small adds do not each reallocate:
        // a need of 1000 reserves 1110.
        indices.reserve(needed + needed / 10 + 10);
    }
    indices.insert(indices.end(), first, first + indexCount);
}

void VX3DRenderState::ArrayQueue::addBlock(IndexRun block) {
    enterFilled();
    blocks.push_back(block);
}

void VX3DRenderState::ArrayQueue::addStrip(IndexRun strip) {
    enterFilled();
    strips.push_back(strip);
}

void VX3DRenderState::ArrayQueue::enterFilled() {
    if (filled) {
        return;
    }
    filled = true;
    if (state == nullptr) {
        return;
    }
    // The list should run from high serial to low. Serials 5 then 2 keep that order; adding 4 next
    // breaks it, and filledQueues has to sort.
    if (!state->filled.empty() && state->filled.back()->serial < serial) {
        state->filledInOrder = false;
    }
    state->filled.push_back(this);
    if (!state->awaitingFlush) {
        vx3d::noteQueuedState(state);
    }
}

void VX3DRenderState::ArrayQueue::reset() {
    minIndex = 65536;
    maxIndex = -1;
    indices.clear();
    blocks.clear();
    strips.clear();
    filled = false;
}

VX3DRenderState::VX3DRenderState(const RenderStateDesc& desc, const VX3DVertexFormat& format, bool transparentPass)
    : desc(desc), format(format), transparentPass(transparentPass) {}

VX3DRenderState::~VX3DRenderState() {
    while (queues != nullptr) {
        ArrayQueue* queue = queues;
        // The next pointer is read before the queue holding it is deleted.
        queues = queue->next;
        if (queue->vertexArray != nullptr) {
            queue->vertexArray->release();
        }
        delete queue;
    }
}

bool VX3DRenderState::matches(const RenderStateDesc& otherDesc, const VX3DVertexFormat& otherFormat,
                              bool otherTransparent) const {
    return format.equals(otherFormat) && transparentPass == otherTransparent && desc.equals(otherDesc);
}

VX3DRenderState::ArrayQueue* VX3DRenderState::listFor(VX3DVertexArray* vertexArray) {
    // Null is a key like any other: it gets its own queue, just without a reference to count.
    if (const auto found = queueByArray.find(vertexArray); found != queueByArray.end()) {
        return found->second;
    }
    auto* queue = new ArrayQueue;
    queue->vertexArray = vertexArray;
    if (vertexArray != nullptr) {
        ++vertexArray->refCount;
    }
    queue->state = this;
    // Serials rise as queues go to the head of the list, so descending serial is the same order as
    // walking the list.
    queue->serial = queueCount++;
    queue->blocks.reserve(kInitialRunCapacity);
    queue->strips.reserve(kInitialRunCapacity);
    queue->next = queues;
    queues = queue;
    queueByArray.emplace(vertexArray, queue);
    return queue;
}

const std::vector<VX3DRenderState::ArrayQueue*>& VX3DRenderState::filledQueues() {
    if (!filledInOrder) {
        std::sort(filled.begin(), filled.end(), [](const ArrayQueue* a, const ArrayQueue* b) { return a->serial > b->serial; });
        filledInOrder = true;
    }
    return filled;
}

void VX3DRenderState::resetQueues() {
    // Only filled queues can hold anything, so idle ones need no visit. The list is cleared after
    // the loop that walks it.
    for (ArrayQueue* queue : filled) {
        queue->reset();
    }
    filled.clear();
    filledInOrder = true;
}
