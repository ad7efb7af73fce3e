#include "engine/gui/Object.h"

#include <vector>

namespace vx3d::gui {

namespace {
std::vector<Object*>& pool() {
    static std::vector<Object*> objects;
    return objects;
}
}  // namespace

void Object::release() {
    if (--count_ == 0) delete this;
}

void autorelease(Object* object) {
    if (object) pool().push_back(object);
}

void drainAutoreleased() {
    // Swap first: a destructor that autoreleases adds to the next drain, not this one.
    std::vector<Object*> draining;
    draining.swap(pool());
    for (Object* object : draining) object->release();
}

size_t pendingReleaseCount() { return pool().size(); }

}  // namespace vx3d::gui
