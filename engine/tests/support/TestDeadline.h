#pragma once
#include <chrono>
#include <string>

// Every test program ends a test that runs on after it failed, and a wait that never returns,
// with a line that says so, instead of running to CTest's limit. After a failed check a GUI
// test's windows, modal dialogs and event loops are in no known state: a dialog that the
// failed step should have closed holds the next event loop for good. CTest runs each test in
// a process of its own, so ending the process ends only that test.
namespace test_deadline {

// Time a test has after its latest failure before the program ends it.
inline constexpr std::chrono::seconds kAfterFailure{20};

// Held while a wait runs: the program ends when the wait has not returned within its limit
// and kAfterFailure more. Its own clock cannot stop it when a loop entered inside it (a modal
// dialog's, the toolkit's own for a message box) never returns.
class WaitDeadline {
public:
    WaitDeadline(std::chrono::milliseconds limit, std::string what);
    ~WaitDeadline();
    WaitDeadline(const WaitDeadline&) = delete;
    WaitDeadline& operator=(const WaitDeadline&) = delete;

private:
    long id;
};

} // namespace test_deadline
