#pragma once
#include <atomic>

namespace vx3d::system {

// Work run on a thread. run() polls isStopRequested() in its loop and returns soon after it
// turns true. The flag is atomic: it is written by the controlling thread and read by the
// running one.
class Runnable {
public:
    virtual ~Runnable() = default;
    virtual void run() = 0;

    bool isStopRequested() const { return stopRequested.load(std::memory_order_acquire); }
    void setStopRequested(bool stop) { stopRequested.store(stop, std::memory_order_release); }

private:
    std::atomic<bool> stopRequested{false};
};

} // namespace vx3d::system
