#pragma once
#include <mutex>

#include "engine/platform/CriticalSection.h"

namespace vx3d::system {

class MutexCriticalSection : public CriticalSection {
public:
    void enter() override { mutex.lock(); }
    void leave() override { mutex.unlock(); }

private:
    std::recursive_mutex mutex;  // re-entrant, as callers may nest enter
};

} // namespace vx3d::system
