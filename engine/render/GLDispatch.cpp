/*
 * Owns the dispatch table and fills it by name through a replaceable lookup. The entry list is
 * expanded once for the names and once per switch, in the same order as the EntryIndex enum, so
 * one index means the same entry everywhere. Setting a lookup leaves the table as it is until
 * loadDispatch runs.
 */
#include "engine/render/GLDispatch.h"

#include "engine/platform/GLProcAddress.h"

namespace vx3d::gl {

GLDispatch dispatch;

namespace {

constexpr const char* kEntryNames[] = {
#define VX3D_GL_ENTRY(ret, name, params) #name,
#include "engine/render/GLEntryPoints.inl"
#undef VX3D_GL_ENTRY
};
static_assert(std::size(kEntryNames) == kEntryCount);

ProcLookup& currentLookup() {
    static ProcLookup lookup = &system::getGLProcAddress;
    return lookup;
}

} // namespace

const char* entryName(size_t index) {
    return index < kEntryCount ? kEntryNames[index] : "";
}

size_t findEntry(std::string_view name) {
    for (size_t i = 0; i < kEntryCount; ++i) {
        if (name == kEntryNames[i]) {
            return i;
        }
    }
    return kEntryCount;
}

// Function pointers pass through void* as dlsym's do (POSIX guarantees the round trip).
void* getEntry(const GLDispatch& table, size_t index) {
    switch (index) {
#define VX3D_GL_ENTRY(ret, name, params) \
    case kEntry_##name: return reinterpret_cast<void*>(table.name);
#include "engine/render/GLEntryPoints.inl"
#undef VX3D_GL_ENTRY
    default: return nullptr;
    }
}

void setEntry(GLDispatch& table, size_t index, void* address) {
    switch (index) {
#define VX3D_GL_ENTRY(ret, name, params) \
    case kEntry_##name: table.name = reinterpret_cast<decltype(table.name)>(address); break;
#include "engine/render/GLEntryPoints.inl"
#undef VX3D_GL_ENTRY
    default: break;
    }
}

ProcLookup getProcLookup() {
    return currentLookup();
}

// The platform's lookup stands in for null, so lookupEntryPoint has a function to call.
void setProcLookup(ProcLookup lookup) {
    currentLookup() = lookup != nullptr ? lookup : &system::getGLProcAddress;
}

void* lookupEntryPoint(const char* name) {
    return currentLookup()(name);
}

void loadDispatch() {
    for (size_t i = 0; i < kEntryCount; ++i) {
        // An entry that is not found keeps what it held: the stub on a first load, the earlier
        // pointer on a later one.
        if (void* address = lookupEntryPoint(kEntryNames[i])) {
            setEntry(dispatch, i, address);
        }
    }
}

} // namespace vx3d::gl
