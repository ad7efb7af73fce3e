#pragma once

namespace vx3d::system {

class Runnable;

// A thread that runs one Runnable. It is created suspended: the runnable runs only after
// start, and a thread never started never runs it. Destroying the object requests the stop
// and waits for run to return.
class Thread {
public:
    virtual ~Thread() = default;

    // Clears the runnable's stop flag and starts run on a new thread; false when the thread
    // could not be made or was started before.
    virtual bool start() = 0;

    // Sets the runnable's stop flag; does not wait.
    virtual void requestStop() = 0;

    // 1 lowest, 2 below normal, 3 above normal, 4 highest, 5 time-critical, others normal.
    // Best effort: raising needs a privilege the process may not have.
    virtual void setPriority(int level) = 0;

    // Waits until run returned; returns at once when never started or already joined.
    virtual void join() = 0;
};

// The runnable is not owned and must outlive the thread object.
Thread* createThread(Runnable* runnable);

} // namespace vx3d::system
