#pragma once
#include <chrono>
#include <string>

// Every test program ends a test that has stopped making progress, and a wait that a loop
// entered inside it keeps from coming back, with a line that says so, instead of running to
// CTest's limit. After a failed check a GUI test's windows, modal dialogs and event loops are
// in no known state: a dialog that the failed step should have closed holds the next event
// loop for good. A test that is only slow (a loaded machine) keeps making progress and is
// never cut, nor is a table test whose row failed: its later rows still run and report. CTest
// runs each test in a process of its own, so ending the process ends only that test.
namespace test_deadline {

// How long a test that failed, or a wait's loop, may go without progress before the program
// ends it. Beside heavy load a single paint or a window manager's answer takes seconds, a
// minute at worst; a modal loop nobody answers never ends. The environment variable
// TARVELON_TEST_QUIET_SECONDS sets another (the deadline's own test uses a short one).
std::chrono::seconds quietLimit();

// Tells the deadline that the running test moved on (a table's row finished, a step of a long
// ride was taken): after a failure, the quiet time starts again from here. A wait that returns
// and each failure count too.
void madeProgress();

// Held while a wait runs. The wait's loop calls stillWaiting() each time it comes back to look
// at its condition; the program ends when it has not come back for quietLimit() (a loop entered
// inside it, a modal dialog's or the toolkit's own for a message box, does not end). The wait's
// own limit is the wait's business: only the loop that never returns is ended here.
class WaitDeadline {
public:
    explicit WaitDeadline(std::string what);
    ~WaitDeadline();
    WaitDeadline(const WaitDeadline&) = delete;
    WaitDeadline& operator=(const WaitDeadline&) = delete;

    void stillWaiting();

private:
    long id;
};

} // namespace test_deadline
