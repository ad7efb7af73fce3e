#pragma once

// The root of every shared engine object. The reference count starts at 1 for the creator;
// a holder that keeps the object raises refCount by one, and every holder gives its reference
// back with release(). The last release deletes the object. Main thread only: not atomic.
class VX3DObject {
public:
    VX3DObject() = default;
    virtual ~VX3DObject() = default;

    VX3DObject(const VX3DObject&) = delete;
    VX3DObject& operator=(const VX3DObject&) = delete;

    void release() {
        if (--refCount == 0) {
            delete this;
        }
    }

    int refCount = 1;
};
