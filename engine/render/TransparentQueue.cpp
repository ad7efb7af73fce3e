/*
 * Collects transparent triangles during a frame and draws them back to front in one pass. The
 * queue functions append items to a single static vector, each with its distance from the
 * object-space camera in the frame state. drawTransparentPass sorts them, feeds neighbours that
 * share list, mask, matrix and draw parameter back into their list, and draws that list whenever
 * one of the four changes. Queue everything before the pass, as it empties the vector.
 */
#include "engine/render/TransparentQueue.h"

#include <algorithm>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RenderQueueState.h"
#include "engine/render/VX3DVertexArray.h"

namespace vx3d {
namespace {

constexpr float kThird = 0.333333f;

std::vector<TransparentItem>& queue() {
    static std::vector<TransparentItem> items;
    return items;
}

// Keeps the frame's matrix and mask as pointers, so what they point to must stay alive and
// unchanged until drawTransparentPass has used it. The draw parameter is narrowed to 16 bits.
TransparentItem currentItem(VX3DRenderState::ArrayQueue* list) {
    const renderqueue::FrameState& frame = renderqueue::frameState();
    TransparentItem item;
    item.list = list;
    item.matrix = frame.objectMatrix;
    item.mask = frame.objectMask;
    item.drawParameter = static_cast<int16_t>(frame.drawParameter);
    return item;
}

float squaredDistance(float x, float y, float z) {
    const Vector3& camera = renderqueue::frameState().objectCamera;
    const float dx = x - camera.x;
    const float dy = y - camera.y;
    const float dz = z - camera.z;
    return dx * dx + dy * dy + dz * dz;
}

// The squared distance from the camera to the centroid of three vertices of list's array;
// an index past the array's vertices counts as the origin.
float centroidDistance(const VX3DRenderState::ArrayQueue* list, uint16_t a, uint16_t b, uint16_t c) {
    float sum[3] = {0.0f, 0.0f, 0.0f};
    const VX3DVertexArray* array = list != nullptr ? list->vertexArray : nullptr;
    if (array != nullptr) {
        // Packed positions, three floats per vertex, are preferred; otherwise the position is read
        // from the start of each interleaved vertex, found by the stride.
        const auto* positions = static_cast<const float*>(array->getPacked(VX3DVertexArray::kPosition));
        const uint8_t* interleaved = array->getInterleaved();
        for (uint16_t index : {a, b, c}) {
            if (index >= array->getCount()) {
                continue;
            }
            const float* p = positions != nullptr
                                 ? positions + 3 * static_cast<size_t>(index)
                                 : (interleaved != nullptr ? reinterpret_cast<const float*>(
                                                                 interleaved + static_cast<size_t>(index) * array->getStride())
                                                           : nullptr);
            if (p != nullptr) {
                sum[0] += p[0];
                sum[1] += p[1];
                sum[2] += p[2];
            }
        }
    }
    return squaredDistance(sum[0] * kThird, sum[1] * kThird, sum[2] * kThird);
}

void queueIndexed(VX3DRenderState::ArrayQueue* list, uint16_t a, uint16_t b, uint16_t c) {
    TransparentItem item = currentItem(list);
    item.indices[0] = a;
    item.indices[1] = b;
    item.indices[2] = c;
    item.distance = centroidDistance(list, a, b, c);
    queue().push_back(item);
}

// Draws what the list has gathered, then resets the state's queues so the next run starts without
// these triangles. The list may be null, since items can be queued without one.
void drawRun(VX3DRenderState::ArrayQueue* list, int32_t drawParameter) {
    if (list == nullptr || list->getIndices().empty() || list->state == nullptr) {
        return;
    }
    renderqueue::FrameState& frame = renderqueue::frameState();
    frame.triangleCount += VX3DRenderer::applyRenderState(list->state, drawParameter) / 3;
    list->state->resetQueues();
}

} // namespace

bool isFartherThan(const TransparentItem& a, const TransparentItem& b) { return a.distance > b.distance; }

void queueTransparentTriangles(const TransparentTriangle* records, size_t count) {
    std::vector<TransparentItem>& items = queue();
    if (items.capacity() < items.size() + count) {
        // The extra 1000 lets following batches fit without another reallocation: a full vector of
        // 500 items that gets 10 more reserves 1510.
        items.reserve(items.size() + count + 1000);
    }
    const Vector3& camera = renderqueue::frameState().objectCamera;
    for (size_t i = 0; i < count; ++i) {
        const TransparentTriangle& record = records[i];
        const float* n = record.plane;
        if (n[0] * camera.x + n[1] * camera.y + n[2] * camera.z + n[3] < 0.0f) {
            continue;
        }
        const float* p = record.positions;
        // List, matrix, mask and draw parameter come from the record, not from the frame state as
        // in the indexed functions; only the distance is filled in.
        TransparentItem item = record.item;
        item.distance = squaredDistance((p[0] + p[3] + p[6]) * kThird, (p[1] + p[4] + p[7]) * kThird,
                                        (p[2] + p[5] + p[8]) * kThird);
        items.push_back(item);
    }
}

void queueTransparentIndexedTriangles(VX3DRenderState::ArrayQueue* list, const uint16_t* indices, size_t triangleCount) {
    queue().reserve(queue().size() + triangleCount);
    for (size_t t = 0; t < triangleCount; ++t) {
        queueIndexed(list, indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]);
    }
}

void queueTransparentStrip(VX3DRenderState::ArrayQueue* list, const uint16_t* indices, size_t indexCount) {
    // Adding 2 to i instead of subtracting it from the unsigned count keeps an indexCount of 0 or
    // 1 from wrapping round; such strips queue nothing.
    for (size_t i = 0; i + 2 < indexCount; ++i) {
        if (i % 2 == 0) {
            queueIndexed(list, indices[i], indices[i + 1], indices[i + 2]);
        } else {
            // Strip 0 1 2 3 gives 0 1 2 and then 3 2 1.
            queueIndexed(list, indices[i + 2], indices[i + 1], indices[i]);
        }
    }
}

void drawTransparentPass() {
    std::vector<TransparentItem>& items = queue();
    if (items.empty()) {
        return;
    }
    if (renderqueue::frameState().flushMode != 0) {
        items.clear();
        return;
    }
    std::sort(items.begin(), items.end(), isFartherThan);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Points into the queue's storage, so nothing may be queued until the loop is over.
    const TransparentItem* previous = nullptr;
    bool pushed = false;
    for (const TransparentItem& item : items) {
        const bool maskChanged = previous == nullptr || item.mask != previous->mask;
        const bool matrixChanged = previous == nullptr || item.matrix != previous->matrix;
        if (previous != nullptr && (item.list != previous->list || maskChanged || matrixChanged ||
                                    item.drawParameter != previous->drawParameter)) {
            // The gathered run has to be drawn before the mask or matrix is switched below,
            // because its triangles belong to the old ones.
            drawRun(previous->list, previous->drawParameter);
        }
        // Masks are compared by content here, so two pointers to equal masks cost no applyLights.
        // A null mask leaves the current lights as they are.
        if (maskChanged && item.mask != nullptr && !(*item.mask == currentLightMask())) {
            currentLightMask() = *item.mask;
            applyLights();
        }
        if (maskChanged || matrixChanged) {
            // The old matrix comes off first, so that an object's matrix multiplies the base
            // matrix and not the previous object's.
            if (pushed) {
                glPopMatrix();
                pushed = false;
            }
            if (item.matrix != nullptr) {
                glPushMatrix();
                glMultMatrixf(item.matrix);
                pushed = true;
            }
        }
        VX3DRenderState::ArrayQueue* list = item.list;
        if (list != nullptr) {
            // The list is also told the index range of the triangle: 7, 3, 5 gives low 3 and high
            // 7.
            const auto [low, high] = std::minmax({item.indices[0], item.indices[1], item.indices[2]});
            list->addTriangles(item.indices, 3, low, high);
        }
        previous = &item;
    }
    // The loop draws a run only when the next one begins, so the last one is still waiting.
    // previous is set, because an empty queue has returned above.
    drawRun(previous->list, previous->drawParameter);
    if (pushed) {
        glPopMatrix();
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    items.clear();
}

size_t getQueuedTransparentCount() { return queue().size(); }
const TransparentItem* getQueuedTransparentItems() { return queue().data(); }

// clear would keep the capacity; swapping with an empty temporary hands the storage to an object
// that frees it at once.
void releaseTransparentQueue() { std::vector<TransparentItem>().swap(queue()); }

} // namespace vx3d
