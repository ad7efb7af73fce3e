#include "wxui/WxEventWait.h"

#include <wx/app.h>
#include <wx/evtloop.h>

namespace wxui {

namespace {

// Long enough not to spin, short enough that keepWaiting is asked again soon when no event came.
constexpr unsigned long kDispatchStepMilliseconds = 50;

} // namespace

bool dispatchEventsUntil(const std::function<bool()>& done, const std::function<bool()>& keepWaiting) {
    wxEventLoopGuarantor loopWhileWaiting;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (!done()) {
        if (!keepWaiting()) {
            return false;
        }
        loop->DispatchTimeout(kDispatchStepMilliseconds);
        // Events queued by wx itself (CallAfter, posted events) wait for the idle step otherwise.
        if (wxTheApp != nullptr) {
            wxTheApp->ProcessPendingEvents();
        }
    }
    return true;
}

} // namespace wxui
