#pragma once

namespace vx3d::system {

// The address of a GL, extension or GLU entry point of the current display connection, or
// null. GL names come from SDL_GL_GetProcAddress (null until SDL has loaded the GL library);
// GLU names from the linked GLU library, as GLX would hand out a stub for any name;
// "glSwapIntervalEXT" is the window layer's swap interval, present when the layer can set it.
// Mesa answers for names the driver does not support: whether an extension is there is
// decided by the extension string alone.
void* getGLProcAddress(const char* name);

} // namespace vx3d::system
