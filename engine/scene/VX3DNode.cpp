#include "engine/scene/VX3DNode.h"

#include <algorithm>
#include <vector>

#include "engine/core/CountedReference.h"

using vx3d::Matrix4;
using vx3d::Quaternion;

namespace {

// One node of a chain being evaluated and the cache that holds its matrices.
struct ChainLink {
    const VX3DNode* node;
    VX3DNodeMatrixCache* cache;
};

template <class Key>
void resizeTrack(std::vector<Key>& track, int count) {
    track.resize(static_cast<size_t>(std::max(count, 0)));
}

// elapsed / span as the fraction of the two integers.
float fraction(int32_t elapsed, uint32_t span) {
    return static_cast<float>(double(elapsed) / double(span));
}

// The value of a vector track at time: the bracketing keys, then the linear step between them.
// Before the first key its value holds, after the last key the last one's.
void evaluateVectorTrack(const std::vector<VX3DNode::VectorKey>& keys, uint32_t time, float out[3]) {
    const size_t count = keys.size();
    size_t prev = 0;
    if (keys[0].time <= time) {
        while (prev + 1 < count && keys[prev + 1].time <= time) {
            ++prev;
        }
    }
    const size_t next = prev + 1 < count && keys[0].time <= time ? prev + 1 : prev;
    const VX3DNode::VectorKey& a = keys[prev];
    const VX3DNode::VectorKey& b = keys[next];
    const uint32_t span = b.time - a.time;
    const int32_t elapsed = static_cast<int32_t>(time - a.time);
    if (span == 0 || elapsed < 0) {
        out[0] = a.x;
        out[1] = a.y;
        out[2] = a.z;
    } else if (static_cast<uint32_t>(elapsed) > span) {
        out[0] = b.x;
        out[1] = b.y;
        out[2] = b.z;
    } else {
        const float f = fraction(elapsed, span);
        out[0] = a.x + f * (b.x - a.x);
        out[1] = a.y + f * (b.y - a.y);
        out[2] = a.z + f * (b.z - a.z);
    }
}

// Keys are relative rotations: the orientation at time is the product of every key reached,
// each new one on the left, plus the share of the next key's angle that has elapsed.
Quaternion evaluateRotationTrack(const std::vector<VX3DNode::RotationKey>& keys, uint32_t time) {
    Quaternion q = keys[0].quaternion;
    size_t prev = 0;
    for (size_t i = 1; i < keys.size() && keys[i].time <= time; ++i) {
        vx3d::multiplyQuaternion(keys[i].quaternion, q, q);
        prev = i;
    }
    const size_t next = prev + 1 < keys.size() ? prev + 1 : prev;
    const VX3DNode::RotationKey& a = keys[prev];
    const VX3DNode::RotationKey& b = keys[next];
    const uint32_t span = b.time - a.time;
    const int32_t elapsed = static_cast<int32_t>(time - a.time);
    if (span != 0 && elapsed > 0) {
        Quaternion partial;
        partial.setAxisAngle(fraction(elapsed, span) * b.angle, b.axis);
        vx3d::multiplyQuaternion(partial, q, q);
    }
    return q;
}

} // namespace

VX3DNode::~VX3DNode() {
    // Gives back the parent link, and the links of every ancestor this node held last, one
    // after the other: releasing them through the destructors would nest once per ancestor.
    VX3DNode* ancestor = parent;
    parent = nullptr;
    while (ancestor != nullptr) {
        VX3DNode* above = nullptr;
        if (ancestor->refCount == 1) {
            above = ancestor->parent;
            ancestor->parent = nullptr;
        }
        ancestor->release();
        ancestor = above;
    }
}

void VX3DNode::setPositionKeyCount(int count) { resizeTrack(positionKeys, count); }
void VX3DNode::setRotationKeyCount(int count) { resizeTrack(rotationKeys, count); }
void VX3DNode::setScaleKeyCount(int count) { resizeTrack(scaleKeys, count); }
void VX3DNode::setVisibilityKeyCount(int count) { resizeTrack(visibilityKeys, count); }

void VX3DNode::setParentLink(VX3DNode* newParent) {
    vx3d::assignReference(parent, newParent);
}

void VX3DNode::setParent(VX3DNode* newParent) {
    for (const VX3DNode* ancestor = newParent; ancestor; ancestor = ancestor->parent) {
        if (ancestor == this) {
            return;
        }
    }
    setParentLink(newParent);
}

void VX3DNode::buildLocalMatrix(uint32_t time, Matrix4& local) const {
    if (rotationKeys.empty()) {
        local.setIdentity();
    } else {
        vx3d::quaternionToMatrix(evaluateRotationTrack(rotationKeys, time), local);
    }
    if (!positionKeys.empty()) {
        float position[3];
        evaluateVectorTrack(positionKeys, time, position);
        local.m[12] = position[0];
        local.m[13] = position[1];
        local.m[14] = position[2];
    }
    if (!scaleKeys.empty()) {
        float scale[3];
        evaluateVectorTrack(scaleKeys, time, scale);
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                local.m[column * 4 + row] *= scale[column];
            }
        }
    }
}

bool VX3DNode::getWorldMatrix(uint32_t time, VX3DNodeMatrixCache& cache) const {
    if (parent == nullptr) {
        return evaluateLink(time, cache, false);
    }
    // Reused by every evaluation of this thread, so a frame allocates nothing.
    thread_local std::vector<ChainLink> chain;
    chain.clear();
    chain.push_back({this, &cache});
    for (const VX3DNode* node = this; node->parent != nullptr; node = node->parent) {
        VX3DNodeMatrixCache& below = *chain.back().cache;
        if (!below.parentCache) {
            below.parentCache = std::make_unique<VX3DNodeMatrixCache>();
        }
        chain.push_back({node->parent, below.parentCache.get()});
    }
    bool changed = false;
    for (size_t i = chain.size(); i-- > 0;) {
        changed = chain[i].node->evaluateLink(time, *chain[i].cache, changed);
    }
    return changed;
}

bool VX3DNode::evaluateLink(uint32_t time, VX3DNodeMatrixCache& cache, bool parentChanged) const {
    if (static_cast<int32_t>(time) == cache.time && !parentChanged && !cache.dirty) {
        return false;
    }
    cache.time = static_cast<int32_t>(time);
    cache.dirty = false;

    vx3d::Matrix4 local;
    buildLocalMatrix(time, local);
    if (parent) {
        cache.worldMatrix = cache.parentCache->worldMatrix;
        cache.worldMatrix.multiplyAffine(local);
    } else {
        cache.worldMatrix = local;
    }
    cache.geometryMatrix = cache.worldMatrix;
    cache.geometryMatrix.translate(-pivot.x, -pivot.y, -pivot.z);
    return true;
}

uint32_t VX3DNode::getAnimationLength() const {
    uint32_t length = 0;
    for (const VX3DNode* node = this; node != nullptr; node = node->parent) {
        if (!node->positionKeys.empty()) {
            length = std::max(length, node->positionKeys.back().time);
        }
        if (!node->rotationKeys.empty()) {
            length = std::max(length, node->rotationKeys.back().time);
        }
        if (!node->visibilityKeys.empty()) {
            length = std::max(length, node->visibilityKeys.back().time);
        }
    }
    return length;
}
