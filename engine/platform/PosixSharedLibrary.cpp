/*
 * Loads a shared library through dlopen and wraps its handle in an object that closes it when
 * deleted.
 */
#include "engine/platform/PosixSharedLibrary.h"

#include <dlfcn.h>

#include "engine/platform/PathHelpers.h"

namespace vx3d::system {

PosixSharedLibrary::~PosixSharedLibrary() {
    ::dlclose(handle);
}

void* PosixSharedLibrary::getSymbol(const std::string& name) {
    return ::dlsym(handle, name.c_str());
}

const char* getSharedLibraryExtension() {
    return ".so";
}

SharedLibrary* loadSharedLibrary(const std::string& fileName) {
    if (fileName.empty()) {
        return nullptr;
    }
    // RTLD_NOW makes unresolved functions fail here rather than at their first call; RTLD_LOCAL
    // keeps the library's symbols from libraries loaded later.
    void* handle = ::dlopen(resolveExistingPath(fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ::dlerror();  // forget the failure text; a missing library is no error to report
        return nullptr;
    }
    return new PosixSharedLibrary(handle);
}

} // namespace vx3d::system
