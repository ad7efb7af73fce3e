#pragma once

namespace vx3d::system {

// A lock that the thread holding it may enter again (each enter needs its leave). enter and
// leave are the only operations meant for use from several threads.
class CriticalSection {
public:
    virtual ~CriticalSection() = default;
    virtual void enter() = 0;
    virtual void leave() = 0;
};

CriticalSection* createCriticalSection();
void destroyCriticalSection(CriticalSection* section);  // null allowed

} // namespace vx3d::system
