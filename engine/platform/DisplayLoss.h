#pragma once
#include <functional>
#include <string>

namespace vx3d::system {

// The display connection can break under a running program (the X server is killed, or the
// machine it runs on goes away). The window layer learns it inside a call to the display that
// never returns to its caller; it forgets its window and context without touching the display
// again and reports the loss here.

// What ends the program in order after the loss (the shell sets it): it must not call the
// display or GL again. Nothing set: the process just ends.
void setDisplayLostHandler(std::function<void()> handler);

// Logs the loss and writes it to stderr (no message box can be shown any more), runs the
// handler once, then ends the process with exit code 1. A loss reported again while the
// handler runs ends the process at once.
[[noreturn]] void reportDisplayLost(const std::string& displayName);

} // namespace vx3d::system
