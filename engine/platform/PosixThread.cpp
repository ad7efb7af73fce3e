#include "engine/platform/PosixThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/Runnable.h"

namespace vx3d::system {
namespace {

// Linux keeps a nice value per thread; lower is more urgent. Below 0 needs CAP_SYS_NICE, so
// raising may fail, and then the thread keeps running at its current priority.
int niceValueForLevel(int level) {
    switch (level) {
    case 1: return 10;
    case 2: return 5;
    case 3: return -5;
    case 4: return -10;
    case 5: return -15;
    default: return 0;
    }
}

} // namespace

PosixThread::PosixThread(Runnable* runnable) : runnable(runnable) {}

PosixThread::~PosixThread() {
    // A running std::thread destroyed unjoined ends the process; stop it and wait instead.
    requestStop();
    if (thread.joinable() && thread.get_id() == std::this_thread::get_id()) {
        thread.detach();  // run deleted its own thread object: it cannot wait for itself
        return;
    }
    join();
}

bool PosixThread::start() {
    if (!runnable || thread.joinable()) {
        return false;
    }
    // Cleared here rather than on the new thread, so a stop requested right after start is
    // never lost.
    runnable->setStopRequested(false);
    try {
        thread = std::thread(&PosixThread::entry, this);
    } catch (const std::system_error& error) {
        logPrintf("Error: could not start a thread: %s\n", error.what());
        return false;
    }
    return true;
}

void PosixThread::requestStop() {
    if (runnable) {
        runnable->setStopRequested(true);
    }
}

void PosixThread::setPriority(int level) {
    priority.store(level);
    applyPriority();
}

void PosixThread::join() {
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) {
        thread.join();
    }
}

void PosixThread::entry() {
    kernelThreadId.store(static_cast<int>(::syscall(SYS_gettid)));
    applyPriority();
    runnable->run();
}

void PosixThread::applyPriority() {
    const int tid = kernelThreadId.load();
    if (tid != 0) {
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), niceValueForLevel(priority.load()));
    }
}

Thread* createThread(Runnable* runnable) {
    return new PosixThread(runnable);
}

} // namespace vx3d::system
