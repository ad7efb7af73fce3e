#pragma once
#include "engine/core/VX3DObject.h"

namespace vx3d {

// Helpers for holders of counted engine objects (see VX3DObject.h). Each keeps the rule that
// a new reference is taken before an old one is given back, so storing the object a slot
// already holds can never delete it on the way.

// Takes one reference for the caller and returns the object; null stays null.
template <class T>
T* retainReference(T* object) {
    if (object) {
        ++object->refCount;
    }
    return object;
}

// Gives back the slot's reference, if any, and clears the slot.
template <class T>
void releaseReference(T*& slot) {
    T* old = slot;
    slot = nullptr;
    if (old) {
        old->release();
    }
}

// The slot takes a reference to object (may be null) and then gives back what it held.
template <class T>
void assignReference(T*& slot, T* object) {
    retainReference(object);
    T* old = slot;
    slot = object;
    if (old) {
        old->release();
    }
}

} // namespace vx3d
