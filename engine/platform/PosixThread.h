/*
 * Runs a Runnable, which it does not own, on a std::thread.
 */
#pragma once
#include <atomic>
#include <thread>

#include "engine/platform/Thread.h"

namespace vx3d::system {

class PosixThread : public Thread {
public:
    explicit PosixThread(Runnable* runnable);
    ~PosixThread() override;

    bool start() override;
    void requestStop() override;
    void setPriority(int level) override;
    void join() override;

private:
    void entry();
    void applyPriority();

    Runnable* runnable;
    std::thread thread;
    // Kept so that a level set before the thread runs is applied by entry once the thread id is
    // known.
    std::atomic<int> priority{0};
    std::atomic<int> kernelThreadId{0};  // 0 until the thread runs
};

} // namespace vx3d::system
