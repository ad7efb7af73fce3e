#pragma once
#include <functional>

#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace wxui {

// Lets the toolkit handle its events, while no event loop runs (a program's start-up) as well
// as inside one, until onScreen answers true and the frame has the size it was given before it
// was shown (asked). Under a window manager the toolkit lays a new frame out at passing sizes
// first (its decorations alone, then its minimum) before the manager's answer brings the asked
// size back; what is laid out for the first time must see the real size. When the manager
// chooses another size, that size counts once it has held for a second. keepWaiting is asked
// first each time; false when it answered false first (the frame closed). There is no time
// limit: a late map is waited for.
bool dispatchEventsUntilShownAtSize(const wxTopLevelWindow& frame, const wxSize& asked,
                                    const std::function<bool()>& onScreen,
                                    const std::function<bool()>& keepWaiting);

} // namespace wxui
