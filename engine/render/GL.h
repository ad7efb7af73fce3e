#pragma once
// Include this instead of <GL/gl.h>: it gives the GL types and constants and makes every GL,
// extension and GLU name a call through the engine's dispatch table (GLDispatch.h), so the
// same code runs on the driver in the programs and on a RecordingBackend in tests.
//     glEnable(GL_DEPTH_TEST);   // calls vx3d::gl::dispatch.glEnable
// The names are function-like macros: dispatch.glEnable (not followed by "(") names the
// table's entry; call another table's entry as (table.glEnable)(cap).
// Never include <GL/gl.h> or <SDL_opengl.h> elsewhere: calls would bypass the table.
#include "engine/render/GLDispatch.h"

#include "engine/render/GLNames.inl"
