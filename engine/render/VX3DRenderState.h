#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/VX3DObject.h"
#include "engine/render/RenderStateDesc.h"
#include "engine/render/VX3DVertexFormat.h"

class VX3DVertexArray;

// A compiled render-state program with the vertex format every array drawn in it has, its
// pass, and what the frame has queued on it: one ArrayQueue per vertex array used with the
// state. The engine's render-state cache (RenderStateCache.h) makes them; the renderer's
// interpreter (VX3DRenderer::applyRenderState) runs the program and draws the queues at its
// RS_DRAW words. Reference counted; main thread only.
class VX3DRenderState : public VX3DObject {
public:
    // count, then a pointer to that many 16-bit indices that stay valid until the flush.
    struct IndexRun {
        int32_t count = 0;
        const uint16_t* indices = nullptr;
    };

    // What one frame has queued for one vertex array in this state. Everything is added
    // through the add functions, which enter the queue in its state's list of filled queues
    // (and the state in the flush's list) the first time after a reset: a flush then visits
    // only what was given something, never the thousands of idle queues of sealed arrays.
    struct ArrayQueue {
        bool isEmpty() const { return indices.empty() && blocks.empty() && strips.empty(); }
        // Copies indexCount indices (three per triangle) in; low and high bound them.
        void addTriangles(const uint16_t* first, size_t indexCount, int32_t low, int32_t high);
        // Triangles (three indices each) and strips queued by reference.
        void addBlock(IndexRun block);
        void addStrip(IndexRun strip);

        const std::vector<uint16_t>& getIndices() const { return indices; }
        const std::vector<IndexRun>& getBlocks() const { return blocks; }
        const std::vector<IndexRun>& getStrips() const { return strips; }

        VX3DVertexArray* vertexArray = nullptr;  // counted
        VX3DRenderState* state = nullptr;        // the owner, not counted
        int32_t minIndex = 65536;                // range of the queued vertex indices
        int32_t maxIndex = -1;
        ArrayQueue* next = nullptr;

    private:
        friend class VX3DRenderState;
        void enterFilled();
        // Empties the queue for the next frame (the storage stays).
        void reset();

        std::vector<uint16_t> indices;  // triangles copied in, three per triangle
        std::vector<IndexRun> blocks;   // triangle blocks queued by reference
        std::vector<IndexRun> strips;   // triangle strips queued by reference
        uint64_t serial = 0;            // the state's count of queues when this one was made
        bool filled = false;            // entered in the state's filled list
    };

    // Made only by createRenderState. Takes its own copy of desc (references taken).
    VX3DRenderState(const RenderStateDesc& desc, const VX3DVertexFormat& format, bool transparentPass);
    ~VX3DRenderState() override;

    bool matches(const RenderStateDesc& otherDesc, const VX3DVertexFormat& otherFormat, bool otherTransparent) const;
    // The queue of that array (by identity), made and put at the head of the list when there
    // is none yet. The queue holds a reference to the array while the state lives.
    ArrayQueue* listFor(VX3DVertexArray* vertexArray);
    // True when some queue was given something since the last reset.
    bool hasQueued() const { return !filled.empty(); }
    // The queues given something since the last reset, newest queue first (the order of the
    // queues list, which is the order they are drawn in).
    const std::vector<ArrayQueue*>& filledQueues();
    // Empties every filled queue.
    void resetQueues();

    RenderStateDesc desc;
    VX3DVertexFormat format;
    // Drawn in the engine's transparent pass, where blending is already on with source alpha
    // and one minus source alpha.
    bool transparentPass = false;
    ArrayQueue* queues = nullptr;  // newest first
    // Position in the render-state cache (its flush order), -1 outside the cache; set by the
    // cache alone.
    int32_t cacheIndex = -1;
    // Entered in the flush's list of states to draw; kept by the render-state cache.
    bool awaitingFlush = false;

private:
    // The queues by array: objects built with sealed arrays give a state one queue each, and a
    // track's thousands of connector pieces must not search the list for every new one.
    std::unordered_map<const VX3DVertexArray*, ArrayQueue*> queueByArray;
    std::vector<ArrayQueue*> filled;
    bool filledInOrder = true;
    uint64_t queueCount = 0;
};
