#pragma once
#include <functional>

namespace wxui {

// Lets the toolkit handle its events until done answers true, as a program that waits for its
// window to be mapped must: under a window manager a shown frame is mapped only once the
// manager answered, so its children have no window yet. Works while no event loop runs (a
// program's start-up) as well as inside one. False when keepWaiting answered false first; there
// is no time limit, a late map is waited for.
bool dispatchEventsUntil(const std::function<bool()>& done, const std::function<bool()>& keepWaiting);

} // namespace wxui
