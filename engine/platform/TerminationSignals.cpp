/*
 * Counts termination signals in one atomic that the handler raises and the program's loop empties.
 * Installing saves the disposition of each watched signal, and stopping puts back those that were
 * replaced. Taking resets the count, while countTerminationSignals only reads it, so a signal seen
 * that way is still there to take.
 */
#include "engine/platform/TerminationSignals.h"

#include <SDL.h>
#include <signal.h>

#include <atomic>

#include "engine/platform/Log.h"

namespace vx3d::system {
namespace {

constexpr int kWatched[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kWatchedCount = sizeof kWatched / sizeof kWatched[0];

// Lock-free, so counting is safe inside the handler.
std::atomic<int> arrived{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct Disposition {
    struct sigaction previous {};
    bool handled = false;
};
Disposition dispositions[kWatchedCount];
bool installed = false;

void countSignal(int) { arrived.fetch_add(1, std::memory_order_relaxed); }

int indexOf(int signalNumber) {
    for (int i = 0; i < kWatchedCount; ++i) {
        if (kWatched[i] == signalNumber) {
            return i;
        }
    }
    return -1;
}

} // namespace

void watchTerminationSignals() {
    // A second pass would save countSignal itself as the previous disposition, and the inherited
    // one would be lost.
    if (installed) {
        return;
    }
    installed = true;
    // SDL would put handlers of its own on TERM and INT when it starts (where the disposition is
    // the default); the program's own count every signal the same way.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction counting {};
    counting.sa_handler = &countSignal;
    sigemptyset(&counting.sa_mask);
    // System calls that can be restarted resume after the handler instead of failing with EINTR.
    counting.sa_flags = SA_RESTART;
    for (int i = 0; i < kWatchedCount; ++i) {
        Disposition& d = dispositions[i];
        sigaction(kWatched[i], nullptr, &d.previous);
        d.handled = d.previous.sa_handler != SIG_IGN;
        if (d.handled) {
            sigaction(kWatched[i], &counting, nullptr);
        }
    }
}

void stopWatchingTerminationSignals() {
    if (!installed) {
        return;
    }
    installed = false;
    for (int i = 0; i < kWatchedCount; ++i) {
        Disposition& d = dispositions[i];
        if (d.handled) {
            sigaction(kWatched[i], &d.previous, nullptr);
            d.handled = false;
        }
    }
}

// Reads and clears in one step, so a signal arriving at that moment is counted now or next time,
// not lost.
int takeTerminationSignals() { return arrived.exchange(0, std::memory_order_relaxed); }

int takeAndLogTerminationSignals() {
    const int count = takeTerminationSignals();
    for (int i = 0; i < count; ++i) {
        logPrintf("Termination signal\n");
    }
    return count;
}

int countTerminationSignals() { return arrived.load(std::memory_order_relaxed); }

bool isTerminationSignalWatched(int signalNumber) {
    const int index = indexOf(signalNumber);
    // indexOf gives -1 for a signal outside kWatched, so the index is tested before the lookup.
    return installed && index >= 0 && dispositions[index].handled;
}

} // namespace vx3d::system
