/*
 * Creates and deletes the recursive lock that callers hold as a CriticalSection pointer.
 */
#include "engine/platform/MutexCriticalSection.h"

namespace vx3d::system {

CriticalSection* createCriticalSection() {
    return new MutexCriticalSection();
}

void destroyCriticalSection(CriticalSection* section) {
    delete section;
}

} // namespace vx3d::system
