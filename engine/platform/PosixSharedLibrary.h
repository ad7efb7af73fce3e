/*
 * Ties a dlopen handle to one object's lifetime. Copying is deleted because a second owner would
 * close the same handle again.
 */
#pragma once
#include "engine/platform/SharedLibrary.h"

namespace vx3d::system {

class PosixSharedLibrary : public SharedLibrary {
public:
    explicit PosixSharedLibrary(void* handle) : handle(handle) {}
    ~PosixSharedLibrary() override;

    PosixSharedLibrary(const PosixSharedLibrary&) = delete;
    PosixSharedLibrary& operator=(const PosixSharedLibrary&) = delete;

    void* getSymbol(const std::string& name) override;

private:
    void* handle;  // from dlopen, never null
};

} // namespace vx3d::system
