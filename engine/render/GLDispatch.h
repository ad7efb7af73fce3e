#pragma once
// The engine's OpenGL dispatch table: one function pointer per GL, extension and GLU entry
// point the engine calls. Code that draws includes "engine/render/GL.h", which turns every GL
// name into a call through this table; this header alone gives the table without those names
// (for code that walks the entries by index).
//
// The table starts with harmless stubs (no effect, zero results), so code that runs without a
// context does nothing, as GL itself would. loadDispatch() fills it from the current lookup:
// the platform's (SDL_GL_GetProcAddress, GLU bound at link time) in the programs, or a
// RecordingBackend's in tests. The renderer's extension installers then replace extension
// entries with fallbacks or null where the driver does not list the extension.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cstddef>
#include <type_traits>
#include <string_view>

namespace vx3d::gl {

namespace detail {

// The stub every entry starts with: does nothing and answers zero (null for pointers).
template <class F>
struct Stub;
template <class R, class... A>
struct Stub<R (*)(A...)> {
    static R GLAPIENTRY call(A...) {
        if constexpr (!std::is_void_v<R>) {
            return R{};
        }
    }
};

} // namespace detail

struct GLDispatch {
#define VX3D_GL_ENTRY(ret, name, params) \
    ret(GLAPIENTRY* name) params = &detail::Stub<ret(GLAPIENTRY*) params>::call;
#include "engine/render/GLEntryPoints.inl"
#undef VX3D_GL_ENTRY
};

// The table every GL call of the engine goes through. Main thread only.
extern GLDispatch dispatch;

// Entries by index, in the order of GLEntryPoints.inl.
enum EntryIndex : size_t {
#define VX3D_GL_ENTRY(ret, name, params) kEntry_##name,
#include "engine/render/GLEntryPoints.inl"
#undef VX3D_GL_ENTRY
    kEntryCount
};

const char* entryName(size_t index);
// The index of a name, or kEntryCount when the table has no such entry.
size_t findEntry(std::string_view name);
// The entry's current pointer, as an untyped address.
void* getEntry(const GLDispatch& table, size_t index);
// Stores an untyped address into the entry; null stores null (not the stub).
void setEntry(GLDispatch& table, size_t index, void* address);

// Finds an entry point by name; null when the driver has none.
using ProcLookup = void* (*)(const char* name);

// The lookup in use: the platform's unless a recording backend replaced it.
ProcLookup getProcLookup();
// nullptr brings the platform's lookup back.
void setProcLookup(ProcLookup lookup);
void* lookupEntryPoint(const char* name);

// Fills every entry from the current lookup; an entry the lookup does not find keeps its
// stub. Run after a context was made current (the pointers of a display connection stay
// valid for every context made on it).
void loadDispatch();

// Typed lookup for the extension installers: stores the found pointer (or null) into slot
// and answers whether it was found.
template <class F>
bool lookupInto(F& slot, const char* name) {
    slot = reinterpret_cast<F>(lookupEntryPoint(name));
    return slot != nullptr;
}

} // namespace vx3d::gl
