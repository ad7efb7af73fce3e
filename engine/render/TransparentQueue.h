#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/render/VX3DRenderState.h"
#include "engine/util/BitArray.h"

namespace vx3d {

// One queued transparent triangle: the render list (a state's queue for one vertex array) it
// belongs to, the object's matrix and light mask as they were when it was queued, its squared
// distance from the camera, its three vertex indices and the draw parameter.
struct TransparentItem {
    VX3DRenderState::ArrayQueue* list = nullptr;
    const float* matrix = nullptr;            // 16 floats, null in world space; not owned
    const cpplib::BitArray* mask = nullptr;   // not owned
    float distance = 0.0f;                    // squared, object space
    uint16_t indices[3] = {0, 0, 0};
    int16_t drawParameter = 0;
};

// A prepared triangle for queueTransparentTriangles: the item (its distance still open), the
// three vertex positions and the plane (normal, d) whose front side sees the triangle.
struct TransparentTriangle {
    TransparentItem item;
    float positions[9] = {};
    float plane[4] = {};
};

// Queues the records whose front side faces the object-space camera (n . camera + d >= 0),
// each at its squared centroid distance.
void queueTransparentTriangles(const TransparentTriangle* records, size_t count);
// Queues triangleCount triangles of list (three indices each) under the current matrix, mask
// and draw parameter; no facing test.
void queueTransparentIndexedTriangles(VX3DRenderState::ArrayQueue* list, const uint16_t* indices, size_t triangleCount);
// Queues the indexCount - 2 triangles of a strip, every second one reversed so all keep the
// strip's winding.
void queueTransparentStrip(VX3DRenderState::ArrayQueue* list, const uint16_t* indices, size_t indexCount);

// Farthest first; a strict order (equal distances compare false both ways) so std::sort is safe.
bool isFartherThan(const TransparentItem& a, const TransparentItem& b);

// Sorts the queue farthest first and draws it in runs sharing list, mask, matrix and draw
// parameter, blending with source alpha and without depth writes; both are restored after.
// While drawing locally the items are dropped. The queue is emptied, its storage kept.
void drawTransparentPass();

size_t getQueuedTransparentCount();
const TransparentItem* getQueuedTransparentItems();
// Frees the queue's storage (renderer shut-down).
void releaseTransparentQueue();

} // namespace vx3d
