#include "wxui/WxEventWait.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

#include <chrono>

namespace wxui {

namespace {

// Long enough not to spin, short enough that keepWaiting is asked again soon when no event came.
constexpr unsigned long kDispatchStepMilliseconds = 50;

// How long a size other than the asked one must hold before it counts as the manager's choice.
constexpr std::chrono::milliseconds kOtherSizeHolds{1000};

// Lets the toolkit handle its events until done answers true. keepWaiting is asked first: once
// it says no, what done looks at may be gone (a frame closed before it was ever mapped).
bool dispatchEventsUntil(const std::function<bool()>& done, const std::function<bool()>& keepWaiting) {
    wxEventLoopGuarantor loopWhileWaiting;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (keepWaiting()) {
        if (done()) {
            return true;
        }
        loop->DispatchTimeout(kDispatchStepMilliseconds);
        // Events queued by wx itself (CallAfter, posted events) wait for the idle step otherwise.
        if (wxTheApp != nullptr) {
            wxTheApp->ProcessPendingEvents();
        }
    }
    return false;
}

} // namespace

bool dispatchEventsUntilShownAtSize(const wxTopLevelWindow& frame, const wxSize& asked,
                                    const std::function<bool()>& onScreen,
                                    const std::function<bool()>& keepWaiting) {
    using Clock = std::chrono::steady_clock;
    wxSize lastSize = frame.GetSize();
    Clock::time_point lastChange = Clock::now();
    const auto settled = [&] {
        const wxSize size = frame.GetSize();
        if (size != lastSize) {
            lastSize = size;
            lastChange = Clock::now();
        }
        if (!onScreen()) {
            return false;
        }
        const wxSize client = frame.GetClientSize();
        const bool hasArea = client.GetWidth() > 0 && client.GetHeight() > 0;
        return size == asked || (hasArea && Clock::now() - lastChange >= kOtherSizeHolds);
    };
    return dispatchEventsUntil(settled, keepWaiting);
}

} // namespace wxui
