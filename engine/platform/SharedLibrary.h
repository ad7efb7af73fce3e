#pragma once
#include <string>

namespace vx3d::system {

// A shared library loaded by file name; unloaded when the object is deleted.
class SharedLibrary {
public:
    virtual ~SharedLibrary() = default;

    // The address of an exported symbol, or null.
    virtual void* getSymbol(const std::string& name) = 0;
};

// ".so"; callers append it to a library name ("system/vorbisfile" + ".so").
const char* getSharedLibraryExtension();

// The library at fileName (a system path, found without regard to case), or null when it
// cannot be loaded; a missing library is not an error and is not logged. A library that
// needs others from its own folder finds them through its own run path ($ORIGIN).
SharedLibrary* loadSharedLibrary(const std::string& fileName);

} // namespace vx3d::system
