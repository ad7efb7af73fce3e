#include "engine/platform/DisplayLoss.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/platform/Log.h"

namespace vx3d::system {
namespace {

std::function<void()>& lostHandler() {
    static std::function<void()> handler;
    return handler;
}

bool reporting = false;

} // namespace

void setDisplayLostHandler(std::function<void()> handler) { lostHandler() = std::move(handler); }

void reportDisplayLost(const std::string& displayName) {
    if (reporting) {
        // The handler touched the display again: its teardown cannot be finished.
        static const char kAgain[] = "The display was lost again while the program ended; ending at once.\n";
        (void)!::write(STDERR_FILENO, kAgain, sizeof kAgain - 1);
        ::_exit(1);
    }
    reporting = true;
    const std::string line = "The display \"" + displayName + "\" was lost; ending the program.\n";
    logText(line);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    // Taken out first, so the handler's teardown cannot destroy the function it runs in.
    const std::function<void()> handler = std::move(lostHandler());
    if (handler) {
        handler();
    }
    std::exit(1);
}

} // namespace vx3d::system
