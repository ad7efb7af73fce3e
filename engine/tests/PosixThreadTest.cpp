#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/platform/Runnable.h"
#include "engine/platform/Thread.h"

using namespace vx3d::system;

namespace {

// Polls its stop flag like the sound-stream refill loop, counting its passes.
class PollingRunnable : public Runnable {
public:
    void run() override {
        started = true;
        while (!isStopRequested()) {
            ++passes;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        finished = true;
    }
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    std::atomic<int> passes{0};
};

bool waitFor(const std::atomic<bool>& flag) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!flag && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return flag;
}

TEST(PosixThread, AThreadNeverStartedNeverRuns) {
    PollingRunnable runnable;
    Thread* thread = createThread(&runnable);
    thread->setPriority(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    thread->join();  // returns at once
    delete thread;
    EXPECT_FALSE(runnable.started);
}

TEST(PosixThread, StopAndJoinEndTheRun) {
    PollingRunnable runnable;
    std::unique_ptr<Thread> thread(createThread(&runnable));
    ASSERT_TRUE(thread->start());
    EXPECT_FALSE(thread->start());  // once only
    ASSERT_TRUE(waitFor(runnable.started));
    thread->setPriority(1);  // best effort while running
    thread->requestStop();
    thread->join();
    EXPECT_TRUE(runnable.finished);
    thread->join();  // a second join returns at once
}

TEST(PosixThread, DestroyingARunningThreadStopsItCleanly) {
    PollingRunnable runnable;
    Thread* thread = createThread(&runnable);
    thread->setPriority(5);  // time-critical needs privileges; without them it still runs
    ASSERT_TRUE(thread->start());
    ASSERT_TRUE(waitFor(runnable.started));
    delete thread;  // would end the process if the thread were left unjoined
    EXPECT_TRUE(runnable.finished);
}

TEST(PosixThread, AStopRequestedRightAfterStartIsNotLost) {
    for (int i = 0; i < 50; ++i) {
        PollingRunnable runnable;
        runnable.setStopRequested(true);  // left over from an earlier run: start clears it
        Thread* thread = createThread(&runnable);
        ASSERT_TRUE(thread->start());
        thread->requestStop();
        thread->join();
        EXPECT_TRUE(runnable.finished) << i;
        delete thread;
    }
}

} // namespace
