#include "engine/render/VX3DRenderState.h"

#include "engine/render/VX3DVertexArray.h"

namespace {

// The blocks and strips of a queue usually hold a handful of runs.
constexpr size_t kInitialRunCapacity = 10;

} // namespace

void VX3DRenderState::ArrayQueue::reset() {
    minIndex = 65536;
    maxIndex = -1;
    indices.clear();
    blocks.clear();
    strips.clear();
}

VX3DRenderState::VX3DRenderState(const RenderStateDesc& desc, const VX3DVertexFormat& format, bool transparentPass)
    : desc(desc), format(format), transparentPass(transparentPass) {}

VX3DRenderState::~VX3DRenderState() {
    while (queues != nullptr) {
        ArrayQueue* queue = queues;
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
    if (const auto found = queueByArray.find(vertexArray); found != queueByArray.end()) {
        return found->second;
    }
    auto* queue = new ArrayQueue;
    queue->vertexArray = vertexArray;
    if (vertexArray != nullptr) {
        ++vertexArray->refCount;
    }
    queue->state = this;
    queue->blocks.reserve(kInitialRunCapacity);
    queue->strips.reserve(kInitialRunCapacity);
    queue->next = queues;
    queues = queue;
    queueByArray.emplace(vertexArray, queue);
    return queue;
}

bool VX3DRenderState::hasQueued() const {
    for (const ArrayQueue* queue = queues; queue != nullptr; queue = queue->next) {
        if (!queue->isEmpty()) {
            return true;
        }
    }
    return false;
}

void VX3DRenderState::resetQueues() {
    for (ArrayQueue* queue = queues; queue != nullptr; queue = queue->next) {
        queue->reset();
    }
}
