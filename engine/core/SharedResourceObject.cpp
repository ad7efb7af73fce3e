/*
 * Takes a dying shared resource out of the registry, so that no key leads to a deleted object.
 */
#include "engine/core/SharedResourceObject.h"

#include "engine/core/SharedResourceRegistry.h"

namespace vx3d {

SharedResourceObject::~SharedResourceObject() {
    unregisterSharedResource(this);
}

} // namespace vx3d
