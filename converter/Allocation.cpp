#include "converter/Allocation.h"

namespace rct2vx {
namespace {

int allocationsUntilFailure = 0;
bool failureThrows = false;

} // namespace

void failAllocationAfter(int count, bool throwing) {
    allocationsUntilFailure = count;
    failureThrows = throwing;
}

bool allocationFails() {
    if (allocationsUntilFailure <= 0 || --allocationsUntilFailure != 0) {
        return false;
    }
    if (failureThrows) {
        throw std::bad_alloc();
    }
    return true;
}

std::unique_ptr<unsigned char[]> tryAllocateBytes(size_t count) {
    if (allocationFails()) {
        return nullptr;
    }
    // new[] of zero bytes is valid and unique; keep it so an empty block is not a failure.
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[count]);
}

} // namespace rct2vx
