#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/VX3DRenderState.h"

class VX3DVertexArray;

// The index data of one render object for one render state, vertex array and detail level:
// triangles (three 16-bit indices each) that drawing copies into the state's queue, and strip
// blocks that the queue takes by pointer. Holds a reference to its state and its array.
class VX3DRenderList {
public:
    // A strip's indices. The indices never move once the block is made, so the state's queue
    // may point at them for the frame.
    struct IndexBlock {
        int32_t count = 0;
        std::unique_ptr<uint16_t[]> indices;
    };

    // Takes a reference to both and fetches the state's queue for the array once.
    VX3DRenderList(VX3DVertexArray* vertexArray, VX3DRenderState* state);
    virtual ~VX3DRenderList();

    VX3DRenderList(const VX3DRenderList&) = delete;
    VX3DRenderList& operator=(const VX3DRenderList&) = delete;

    // Appends a strip block with room for n indices (zeroed) for the caller to fill; the
    // reference is valid until the next block is added (the indices stay where they are).
    IndexBlock& addIndexBlock(int n);
    // Widens minIndex / maxIndex to hold index.
    void updateRange(uint16_t index);

    bool isEmpty() const { return indices.empty() && strips.empty(); }

    VX3DRenderState* state = nullptr;               // counted
    VX3DVertexArray* vertexArray = nullptr;         // counted
    VX3DRenderState::ArrayQueue* queue = nullptr;   // the state's queue for vertexArray
    std::vector<uint16_t> indices;                  // three per triangle
    int32_t minIndex = 65536;                       // 65536 and -1 while empty
    int32_t maxIndex = -1;
    std::vector<IndexBlock> strips;                 // in order of addition
};
