#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace rct2vx {

// Every allocation the converter reports by its own result code goes through here, so that a
// failure becomes that code instead of an exception, and tests can make the n-th allocation
// fail to walk every failure path.

// Makes the n-th following allocation fail (1 = the next one); 0 turns failures off. With
// throwing, the failure is a std::bad_alloc as a library container would throw it.
void failAllocationAfter(int count, bool throwing = false);

// True when the allocation to be made now is to fail; counts it.
bool allocationFails();

template <class T, class... Args>
std::unique_ptr<T> tryCreate(Args&&... args) {
    if (allocationFails()) {
        return nullptr;
    }
    try {
        return std::unique_ptr<T>(new (std::nothrow) T(std::forward<Args>(args)...));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// An uninitialised byte block, or null.
std::unique_ptr<unsigned char[]> tryAllocateBytes(size_t count);

} // namespace rct2vx
