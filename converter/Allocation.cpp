#include "converter/Allocation.h"

namespace rct2vx {
namespace {

int allocationsUntilFailure = 0;

} // namespace

void failAllocationAfter(int count) {
    allocationsUntilFailure = count;
}

bool allocationFails() {
    if (allocationsUntilFailure <= 0) {
        return false;
    }
    return --allocationsUntilFailure == 0;
}

std::unique_ptr<unsigned char[]> tryAllocateBytes(size_t count) {
    if (allocationFails()) {
        return nullptr;
    }
    // new[] of zero bytes is valid and unique; keep it so an empty block is not a failure.
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[count]);
}

} // namespace rct2vx
