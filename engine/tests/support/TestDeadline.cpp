#include "engine/tests/support/TestDeadline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace test_deadline {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kDefaultQuietLimit{120};

long wholeSeconds(Clock::duration duration) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(duration).count());
}

// One thread sleeps until the earliest time a test or a wait would have been quiet too long,
// and ends the program when it passes. Made once and never destroyed: the thread may still
// wait while the program's statics go away.
class Watch {
public:
    static Watch& instance() {
        static Watch* const watch = new Watch;
        return *watch;
    }

    void testStarted(std::string test) {
        std::lock_guard lock(mutex);
        running = std::move(test);
        failed = false;
        wake.notify_one();
    }

    // A failure arms the test's quiet time; the test still runs on while it makes progress.
    void failedNow() {
        std::lock_guard lock(mutex);
        failed = true;
        lastProgress = Clock::now();
        startAndWake();
    }

    void progress() {
        std::lock_guard lock(mutex);
        lastProgress = Clock::now();
    }

    long addWait(std::string what) {
        std::lock_guard lock(mutex);
        const long id = ++lastId;
        const Clock::time_point now = Clock::now();
        waits.emplace(id, Wait{std::move(what), now, now});
        startAndWake();
        return id;
    }

    void waitChecked(long id) {
        std::lock_guard lock(mutex);
        const Clock::time_point now = Clock::now();
        lastProgress = now;
        if (const auto found = waits.find(id); found != waits.end()) {
            found->second.lastCheck = now;
        }
    }

    void removeWait(long id) {
        std::lock_guard lock(mutex);
        waits.erase(id);
        lastProgress = Clock::now();
        wake.notify_one();
    }

private:
    struct Wait {
        std::string what;
        Clock::time_point began;
        Clock::time_point lastCheck;
    };

    void startAndWake() {
        if (!started) {
            started = true;
            std::thread([this] { run(); }).detach();
        }
        wake.notify_one();
    }

    // What is watched: a wait (its id) or the failed test (no id).
    struct Due {
        Clock::time_point when;
        std::optional<long> wait;
    };

    // The earliest time something would have been quiet too long; none when nothing is
    // watched. A wait comes first: its line is the more precise.
    std::optional<Due> earliest() const {
        const Clock::duration quiet = quietLimit();
        std::optional<Due> first;
        for (const auto& [id, wait] : waits) {
            if (!first || wait.lastCheck + quiet < first->when) {
                first = Due{wait.lastCheck + quiet, id};
            }
        }
        if (failed && (!first || lastProgress + quiet < first->when)) {
            first = Due{lastProgress + quiet, std::nullopt};
        }
        return first;
    }

    std::string lineFor(const Due& due) const {
        const std::string quiet = std::to_string(wholeSeconds(quietLimit()));
        if (due.wait) {
            const Wait& wait = waits.at(*due.wait);
            return "A wait (" + wait.what + ") has not come back to its condition for " + quiet + " s; it began " +
                   std::to_string(wholeSeconds(Clock::now() - wait.began)) +
                   " s ago. A loop entered inside it (a modal dialog's, a message box's) does not return. "
                   "Ended here.";
        }
        return "The test " + running + " failed and then made no progress for " + quiet +
               " s (no wait returned or looked at its condition, no row ended, no new failure): what it "
               "waits for cannot come. Ended here.";
    }

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            const std::optional<Due> first = earliest();
            if (!first) {
                wake.wait(lock);
            } else if (Clock::now() < first->when) {
                // The entries may change while the lock is free; the next round looks again.
                wake.wait_until(lock, first->when);
            } else {
                // The failures are printed already; the test's own loops cannot end it.
                std::fflush(stdout);
                std::fprintf(stderr, "\n%s\n", lineFor(*first).c_str());
                std::fflush(stderr);
                _exit(1);
            }
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    bool started = false;
    long lastId = 0;
    std::string running = "set-up";
    bool failed = false;
    Clock::time_point lastProgress = Clock::now();
    std::map<long, Wait> waits;
};

// A failure arms the quiet time; the next test starts afresh. A failed test stays armed past
// its end, so a program that hangs in its own clean-up after it is ended too. The test's name
// is taken at its start: gtest holds its own lock while it reports a result.
class FailureListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override {
        Watch::instance().testStarted(std::string(test.test_suite_name()) + "." + test.name());
    }
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.failed()) {
            Watch::instance().failedNow();
        }
    }
};

[[maybe_unused]] const bool listening = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FailureListener);
    return true;
}();

} // namespace

std::chrono::seconds quietLimit() {
    static const std::chrono::seconds limit = [] {
        const char* text = std::getenv("TARVELON_TEST_QUIET_SECONDS");
        long seconds = 0;
        if (text != nullptr) {
            const char* end = text + std::strlen(text);
            const auto [rest, error] = std::from_chars(text, end, seconds);
            if (error == std::errc() && rest == end && seconds > 0) {
                return std::chrono::seconds(seconds);
            }
            std::fprintf(stderr, "TARVELON_TEST_QUIET_SECONDS=%s is no number of seconds; %ld s are used\n", text,
                         static_cast<long>(kDefaultQuietLimit.count()));
        }
        return kDefaultQuietLimit;
    }();
    return limit;
}

void madeProgress() { Watch::instance().progress(); }

WaitDeadline::WaitDeadline(std::string what) : id(Watch::instance().addWait(std::move(what))) {}

WaitDeadline::~WaitDeadline() { Watch::instance().removeWait(id); }

void WaitDeadline::stillWaiting() { Watch::instance().waitChecked(id); }

} // namespace test_deadline
