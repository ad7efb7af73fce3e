/*
 * Turns three termination signals into an ordinary call on the event loop: the handler sets a flag
 * shared by the whole process, and Notify finds it at the next timer tick.
 */
#include "editor/wx/app/TerminationSignals.h"

namespace {

constexpr int kPollMilliseconds = 200;

volatile std::sig_atomic_t signalArrived = 0;

void noteSignal(int) { signalArrived = 1; }

} // namespace

TerminationSignalWatch::TerminationSignalWatch(std::function<void()> action, std::function<void()> tick)
    : onSignal(std::move(action)), onTick(std::move(tick)) {
    signalArrived = 0;
    struct sigaction noting {};
    noting.sa_handler = &noteSignal;
    sigemptyset(&noting.sa_mask);
    // System calls that a signal interrupts are restarted where the system allows it, instead of
    // failing with EINTR.
    noting.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &noting, &previousTerm);
    sigaction(SIGINT, &noting, &previousInt);
    sigaction(SIGHUP, &noting, &previousHup);
    Start(kPollMilliseconds);
}

TerminationSignalWatch::~TerminationSignalWatch() {
    Stop();
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGHUP, &previousHup, nullptr);
}

void TerminationSignalWatch::Notify() {
    if (signalArrived != 0) {
        // Cleared before the action runs, so a signal that comes during it is kept for the next
        // look. Several signals between two looks count as one.
        signalArrived = 0;
        if (onSignal) {
            onSignal();
        }
    }
    if (onTick) {
        onTick();
    }
}
