#include <gtest/gtest.h>

#include <signal.h>

#include "engine/platform/TerminationSignals.h"

namespace vx3d::system {
namespace {

struct InheritedCase {
    const char* name;
    bool hangUpIgnored;     // as `nohup` starts a program
    bool interruptIgnored;  // as a script's background job starts
};

// Each of TERM, INT and HUP is counted, not acted on by its default action, unless the process
// inherited it as ignored: that one stays ignored (nohup keeps a program running when its
// terminal closes). TERM is never inherited ignored here.
TEST(TerminationSignals, EachSignalIsCountedUnlessInheritedAsIgnored) {
    const InheritedCase cases[] = {
        {"nothing ignored", false, false},
        {"HUP ignored", true, false},
        {"HUP and INT ignored", true, true},
    };
    for (const InheritedCase& c : cases) {
        SCOPED_TRACE(c.name);
        struct sigaction before[2] {};
        const int inherited[2] = {SIGHUP, SIGINT};
        const bool ignored[2] = {c.hangUpIgnored, c.interruptIgnored};
        for (int i = 0; i < 2; ++i) {
            struct sigaction disposition {};
            disposition.sa_handler = ignored[i] ? SIG_IGN : SIG_DFL;
            sigemptyset(&disposition.sa_mask);
            sigaction(inherited[i], &disposition, &before[i]);
        }

        watchTerminationSignals();
        takeTerminationSignals();
        int expected = 0;
        for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
            const bool stayIgnored = (number == SIGHUP && c.hangUpIgnored) || (number == SIGINT && c.interruptIgnored);
            EXPECT_EQ(isTerminationSignalWatched(number), !stayIgnored) << number;
            struct sigaction now {};
            sigaction(number, nullptr, &now);
            EXPECT_EQ(now.sa_handler == SIG_IGN, stayIgnored) << number;
            ASSERT_EQ(raise(number), 0);  // an unwatched default one would end the test here
            expected += stayIgnored ? 0 : 1;
        }
        EXPECT_EQ(takeTerminationSignals(), expected);
        EXPECT_EQ(takeTerminationSignals(), 0) << "taken once";

        stopWatchingTerminationSignals();
        for (int i = 0; i < 2; ++i) {
            struct sigaction now {};
            sigaction(inherited[i], nullptr, &now);
            EXPECT_EQ(now.sa_handler, ignored[i] ? SIG_IGN : SIG_DFL) << "put back: " << inherited[i];
            sigaction(inherited[i], &before[i], nullptr);
        }
    }
}

} // namespace
} // namespace vx3d::system
