#pragma once
#include <wx/timer.h>

#include <csignal>
#include <functional>

// SIGTERM, SIGINT and SIGHUP (the terminal the program runs in was closed) for a wx program. The
// handler only sets a flag (all that is safe inside a signal handler); a timer of the event loop
// looks at it five times a second and runs the action there, where closing windows, asking the
// user and writing files is allowed. The GTK loop is not woken by a signal, so a loop with
// nothing else to do still hears of it in time. The handlers in place before are put back when
// the watch goes. onTick runs at every look, after onSignal when a signal came: work that must
// wait for a moment when it is safe (no modal dialog open) tries again there.
class TerminationSignalWatch : public wxTimer {
public:
    explicit TerminationSignalWatch(std::function<void()> onSignal, std::function<void()> onTick = {});
    ~TerminationSignalWatch() override;
    TerminationSignalWatch(const TerminationSignalWatch&) = delete;
    TerminationSignalWatch& operator=(const TerminationSignalWatch&) = delete;

    void Notify() override;

private:
    std::function<void()> onSignal;
    std::function<void()> onTick;
    struct sigaction previousTerm {};
    struct sigaction previousInt {};
    struct sigaction previousHup {};
};
