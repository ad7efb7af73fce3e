#include "wxui/ProgramTermination.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include "engine/platform/TerminationSignals.h"
#include "wxui/ModalDialogTracker.h"

namespace wxui {

namespace {

constexpr int kLookMilliseconds = 200;

} // namespace

ProgramTermination::ProgramTermination(ModalDialogTracker& tracker, Program what)
    : dialogs(tracker), program(std::move(what)) {
    vx3d::system::watchTerminationSignals();
    Start(kLookMilliseconds);
}

// The handler stays: a signal while the program writes its settings at the end must not end it
// by the default action.
ProgramTermination::~ProgramTermination() { Stop(); }

bool ProgramTermination::isGoing(wxTopLevelWindow* frame) {
    return frame != nullptr && (frame->IsBeingDeleted() ||
                                (wxTheApp != nullptr && wxTheApp->IsScheduledForDestruction(frame)));
}

bool ProgramTermination::dialogsRefused() const {
    wxTopLevelWindow* frame = program.mainFrame ? program.mainFrame() : nullptr;
    return endNow || (pending && !questionOpen) || isGoing(frame);
}

bool ProgramTermination::askBeforeClosing(const std::function<bool()>& question) {
    if (endNow) {
        return true;
    }
    if (pending) {
        // The user's own close came first: its question stands for the signal's.
        pending = false;
        answerEnds = true;
    }
    questionOpen = true;
    const bool agreed = question();
    questionOpen = false;
    const bool ends = answerEnds || endNow;
    answerEnds = false;
    return agreed || ends;
}

bool ProgramTermination::askToSave(const std::function<bool()>& question) {
    if (questionOpen || underWay()) {
        return question();  // inside the close's own question, or refused by the termination
    }
    questionOpen = true;
    const bool agreed = question();
    // A signal that came since the timer's last look came while it was open.
    for (int count = vx3d::system::takeTerminationSignals(); count > 0; --count) {
        hear();
    }
    questionOpen = false;
    if (answerEnds) {
        // The user has answered; the program ends now, as the close would after that answer.
        answerEnds = false;
        answered = true;
        pending = !endNow;
    }
    return agreed;
}

void ProgramTermination::lookNow() {
    for (int count = vx3d::system::takeTerminationSignals(); count > 0; --count) {
        hear();
    }
    act();
}

void ProgramTermination::hear() {
    if (program.heard) {
        program.heard();
    }
    if (underWay()) {
        endNow = true;
    } else if (questionOpen) {
        answerEnds = true;
    } else {
        pending = true;
    }
}

void ProgramTermination::act() {
    if (!pending && !endNow) {
        return;
    }
    // A dialog's modal loop runs on the stack of whatever opened it, often the frame itself: the
    // frame may close only once control is back in the main loop. Dialogs end one at a time,
    // innermost first.
    if (dialogs.isAnyOpen()) {
        if (endNow) {
            dialogs.endInnermost();
        } else {
            dialogs.cancelInnermost();
        }
        return;
    }
    if (!program.startUpDone || !program.startUpDone() || closeQueued) {
        return;
    }
    // Not from this tick: the timer cannot tick again while its own handler runs, and a signal
    // during the question this close may ask must still be heard. Queued on this handler, so a
    // close still queued when the program's frame (and this) have gone is dropped with it.
    closeQueued = true;
    CallAfter([this] { closeFrame(); });
}

void ProgramTermination::closeFrame() {
    closeQueued = false;
    if (closing || (!pending && !endNow) || dialogs.isAnyOpen()) {
        return;  // a dialog opened meanwhile: the next tick ends it first
    }
    pending = false;
    wxTopLevelWindow* frame = program.mainFrame ? program.mainFrame() : nullptr;
    if (frame == nullptr) {
        wxTheApp->ExitMainLoop();
        return;
    }
    if (isGoing(frame)) {
        return;
    }
    // A hidden frame (the session ending takes the windows first) has nobody to ask, and a save
    // question that took the signal has had its answer; forced, the close cannot be vetoed: no
    // question, the document is not written.
    const bool forced = endNow || answered || !frame->IsShown();
    closing = true;
    answerEnds = true;  // the question this close may ask cannot keep the program
    frame->Close(forced);
    answerEnds = false;
    closing = false;
}

} // namespace wxui
