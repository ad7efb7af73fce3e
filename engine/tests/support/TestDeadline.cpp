#include "engine/tests/support/TestDeadline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace test_deadline {

namespace {

using Clock = std::chrono::steady_clock;

// One thread sleeps until the earliest deadline and ends the program when it passes. Made once
// and never destroyed: the thread may still wait while the program's statics go away.
class Watch {
public:
    static Watch& instance() {
        static Watch* const watch = new Watch;
        return *watch;
    }

    void failedNow(const std::string& test) {
        std::lock_guard lock(mutex);
        afterFailure = {Clock::now() + kAfterFailure,
                        "The test " + test + " still ran " + std::to_string(kAfterFailure.count()) +
                            " s after its last failure (what it waits for after that cannot come): ended here."};
        startAndWake();
    }

    void clearFailure() {
        std::lock_guard lock(mutex);
        afterFailure.reset();
        wake.notify_one();
    }

    long addWait(Clock::time_point deadline, std::string what) {
        std::lock_guard lock(mutex);
        const long id = ++lastId;
        waits.emplace(id, Entry{deadline, std::move(what)});
        startAndWake();
        return id;
    }

    void removeWait(long id) {
        std::lock_guard lock(mutex);
        waits.erase(id);
        wake.notify_one();
    }

private:
    struct Entry {
        Clock::time_point deadline;
        std::string message;
    };

    void startAndWake() {
        if (!started) {
            started = true;
            std::thread([this] { run(); }).detach();
        }
        wake.notify_one();
    }

    const Entry* earliest() const {
        const Entry* first = afterFailure ? &*afterFailure : nullptr;
        for (const auto& [id, entry] : waits) {
            if (first == nullptr || entry.deadline < first->deadline) {
                first = &entry;
            }
        }
        return first;
    }

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            const Entry* first = earliest();
            if (first == nullptr) {
                wake.wait(lock);
            } else if (const Clock::time_point deadline = first->deadline; Clock::now() < deadline) {
                // A copy: the entry may go while the lock is free.
                wake.wait_until(lock, deadline);
            } else {
                // The failures are printed already; the test's own loops cannot end it.
                std::fflush(stdout);
                std::fprintf(stderr, "\n%s\n", first->message.c_str());
                std::fflush(stderr);
                _exit(1);
            }
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    bool started = false;
    long lastId = 0;
    std::optional<Entry> afterFailure;
    std::map<long, Entry> waits;
};

// A failure starts the time; the next test starts afresh. A failed test keeps its time past its
// end, so a program that hangs in its own clean-up after it is ended too. The test's name is
// kept from its start: gtest holds its own lock while it reports a result.
class FailureListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override {
        running = std::string(test.test_suite_name()) + "." + test.name();
        Watch::instance().clearFailure();
    }
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.failed()) {
            Watch::instance().failedNow(running);
        }
    }

    std::string running = "set-up";
};

[[maybe_unused]] const bool listening = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FailureListener);
    return true;
}();

} // namespace

WaitDeadline::WaitDeadline(std::chrono::milliseconds limit, std::string what)
    : id(Watch::instance().addWait(Clock::now() + limit + kAfterFailure,
                                   "A wait (" + what + ") had not returned " +
                                       std::to_string((limit + kAfterFailure) / std::chrono::seconds(1)) +
                                       " s after it began: a loop entered inside it never ended.")) {}

WaitDeadline::~WaitDeadline() { Watch::instance().removeWait(id); }

} // namespace test_deadline
