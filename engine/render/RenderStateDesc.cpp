/*
 * Keeps the program words and the counted objects of a render-state description together through
 * copying, assignment and destruction. Each pointer in objects stands for one reference, so an
 * object added twice is counted twice and released twice.
 */
#include "engine/render/RenderStateDesc.h"

#include <bit>

#include "engine/core/SharedResourceObject.h"

RenderStateDesc::RenderStateDesc(const RenderStateDesc& other) { assign(other); }

RenderStateDesc& RenderStateDesc::operator=(const RenderStateDesc& other) {
    assign(other);
    return *this;
}

RenderStateDesc::~RenderStateDesc() { releaseObjects(); }

void RenderStateDesc::releaseObjects() {
    // Emptied before the first release, so no pointer to a deleted object is left in the
    // description.
    std::vector<vx3d::SharedResourceObject*> held;
    held.swap(objects);
    for (vx3d::SharedResourceObject* object : held) {
        object->release();
    }
}

void RenderStateDesc::assign(const RenderStateDesc& other) {
    if (this == &other) {
        return;
    }
    // New references first, so copying a description that shares objects never deletes one.
    for (vx3d::SharedResourceObject* object : other.objects) {
        ++object->refCount;
    }
    std::vector<vx3d::SharedResourceObject*> copied = other.objects;
    program = other.program;
    releaseObjects();
    objects = std::move(copied);
}

void RenderStateDesc::addObject(vx3d::SharedResourceObject* object) {
    if (object != nullptr) {
        ++object->refCount;
        objects.push_back(object);
    }
}

bool RenderStateDesc::equals(const RenderStateDesc& other) const {
    // Objects compare by address, so two textures with equal content differ. Floats compare as
    // bits, so 0.0 and -0.0 differ too.
    return this == &other || (program == other.program && objects == other.objects);
}

// Keeps the bit pattern, not a rounded integer: 1.0f is stored as 0x3F800000, and renderStateFloat
// restores it exactly.
void RenderStateDesc::addFloat(float value) { program.push_back(std::bit_cast<int32_t>(value)); }

void RenderStateDesc::addFloats(const float* values, int count) {
    for (int i = 0; i < count; ++i) {
        addFloat(values[i]);
    }
}

float renderStateFloat(int32_t word) { return std::bit_cast<float>(word); }
