#pragma once
#include <utility>

#include "engine/core/CountedReference.h"
#include "engine/core/VX3DObject.h"

namespace vx3d {

// A slot that owns one counted reference to an engine object, or null. assign takes the new
// reference before giving the old one back, so assigning the object the slot already holds
// keeps it alive. Copies take their own reference; a moved-from slot is null.
template <class T = VX3DObject>
class VX3DRef {
public:
    VX3DRef() = default;
    explicit VX3DRef(T* object) { assign(object); }
    VX3DRef(const VX3DRef& other) { assign(other.object); }
    VX3DRef(VX3DRef&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    ~VX3DRef() { releaseReference(object); }

    VX3DRef& operator=(const VX3DRef& other) {
        assign(other.object);
        return *this;
    }
    VX3DRef& operator=(VX3DRef&& other) noexcept {
        if (this != &other) {
            releaseReference(object);
            object = std::exchange(other.object, nullptr);
        }
        return *this;
    }

    void assign(T* newObject) { assignReference(object, newObject); }
    void reset() { releaseReference(object); }

    T* get() const { return object; }
    T* operator->() const { return object; }
    explicit operator bool() const { return object != nullptr; }

private:
    T* object = nullptr;
};

} // namespace vx3d
