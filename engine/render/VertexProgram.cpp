#include "engine/render/VertexProgram.h"

#include "engine/render/GL.h"

namespace vx3d {

VertexProgram::~VertexProgram() {
    // After the renderer shut down the program entry points are null: nothing to delete then.
    if (gl::dispatch.glDeleteProgramsARB != nullptr) {
        glDeleteProgramsARB(1, &name);
    }
}

} // namespace vx3d
