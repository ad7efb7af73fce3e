/*
 * Ties index data to a counted render state and vertex array, and looks up the state's queue once
 * so that drawing needs no search.
 */
#include "engine/render/VX3DRenderList.h"

#include <algorithm>

#include "engine/render/VX3DVertexArray.h"

VX3DRenderList::VX3DRenderList(VX3DVertexArray* vertexArray, VX3DRenderState* state)
    : state(state), vertexArray(vertexArray) {
    ++state->refCount;
    ++vertexArray->refCount;
    queue = state->listFor(vertexArray);
}

VX3DRenderList::~VX3DRenderList() {
    state->release();
    vertexArray->release();
}

VX3DRenderList::IndexBlock& VX3DRenderList::addIndexBlock(int n) {
    IndexBlock block;
    // A negative n gives an empty block; cast to size_t unchecked it would ask for a huge
    // allocation.
    block.count = std::max(n, 0);
    block.indices = std::make_unique<uint16_t[]>(static_cast<size_t>(block.count));
    strips.push_back(std::move(block));
    return strips.back();
}

void VX3DRenderList::updateRange(uint16_t index) {
    minIndex = std::min<int32_t>(minIndex, index);
    maxIndex = std::max<int32_t>(maxIndex, index);
}
