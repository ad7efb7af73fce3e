#pragma once
#include <functional>

#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace wxui {

// Lets the toolkit handle its events until done answers true, as a program that waits for its
// window to be mapped must: under a window manager a shown frame is mapped only once the
// manager answered, so its children have no window yet. Works while no event loop runs (a
// program's start-up) as well as inside one. keepWaiting is asked before done each time; false
// when it answered false first. There is no time limit, a late map is waited for.
bool dispatchEventsUntil(const std::function<bool()>& done, const std::function<bool()>& keepWaiting);

// Waits as dispatchEventsUntil does until onScreen answers true and the frame has the size it
// was given before it was shown (asked). Under a window manager the toolkit lays a new frame
// out at passing sizes first (its decorations alone, then its minimum) before the manager's
// answer brings the asked size back; what is laid out for the first time must see the real size.
// When the manager chooses another size, that size counts once it has held for a second.
bool dispatchEventsUntilShownAtSize(const wxTopLevelWindow& frame, const wxSize& asked,
                                    const std::function<bool()>& onScreen,
                                    const std::function<bool()>& keepWaiting);

} // namespace wxui
