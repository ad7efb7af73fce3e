#pragma once
#include "engine/core/VX3DObject.h"

namespace vx3d {

// An engine object that is expensive to create and is asked for again under the same
// creation arguments: its creator registers it under a key that spells the creator and its
// arguments (see SharedResourceRegistry.h). The registry holds no reference; the destructor
// removes every entry that names the object, so a resource leaves the registry when its last
// holder releases it.
class SharedResourceObject : public VX3DObject {
public:
    SharedResourceObject() = default;
    ~SharedResourceObject() override;
};

} // namespace vx3d
