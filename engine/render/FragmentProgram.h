#pragma once
#include <cstdint>

#include "engine/core/SharedResourceObject.h"

namespace vx3d {

// An ARB fragment program of the context current at its creation, shared under the key of
// the file it was compiled from. The last release deletes the GL program.
class FragmentProgram : public SharedResourceObject {
public:
    explicit FragmentProgram(uint32_t name) : name(name) {}
    ~FragmentProgram() override;

    uint32_t name = 0;  // the ARB program name
};

} // namespace vx3d
