#pragma once
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <source_location>
#include <string>

#include "engine/tests/support/TestDeadline.h"

// Handles the events that are ready, as a yield does (wx's own queue and one idle pass after
// the toolkit's), but stops taking the toolkit's at until. A yield goes on while anything is
// pending, and a view whose timer asks for frames faster than a loaded machine paints them
// always has a paint or a tick pending: the yield would never return.
inline void handleReadyEvents(std::chrono::steady_clock::time_point until) {
    wxEventLoopGuarantor activeLoop;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop->Pending()) {
        loop->Dispatch();
        if (std::chrono::steady_clock::now() >= until) {
            break;
        }
    }
    wxTheApp->ProcessPendingEvents();
    loop->ProcessIdle();
}

// Handles what is ready now, for at most about a frame of a slow machine.
inline void handleReadyEvents() {
    handleReadyEvents(std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
}

// Lets wx handle what is pending (paints, size events, timers due) for about the given time.
inline void pumpEvents(std::chrono::milliseconds duration = std::chrono::milliseconds(50)) {
    const auto end = std::chrono::steady_clock::now() + duration;
    do {
        handleReadyEvents(end);
        wxMilliSleep(5);
    } while (std::chrono::steady_clock::now() < end);
    handleReadyEvents();
}

// How long a wait gives what a loaded machine delays: a painted frame, a mapped window, a
// window manager's answer. Beside heavy load (a 2-core machine running other work) a sanitized
// software-GL paint alone takes seconds; a wait ends as soon as its condition holds, so a test
// that passes is not slowed.
inline constexpr std::chrono::seconds kLoadedMachineWait{90};

// Pumps events until done answers true or the time is up; answers done's last result. A wait
// that gives up says so on standard error with its place and time (the failed check beside it
// names the condition). Should a loop entered inside it never end (a modal dialog nobody
// answers after a failed step), the program ends with the wait's place instead
// (test_deadline::WaitDeadline); each look at the condition and each return count as the
// test's progress.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kLoadedMachineWait,
                      const std::source_location where = std::source_location::current()) {
    const std::string place = std::string(where.file_name()) + ":" + std::to_string(where.line());
    test_deadline::WaitDeadline deadline("pumpUntil at " + place);
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + limit;
    while (!done()) {
        deadline.stillWaiting();
        if (std::chrono::steady_clock::now() >= end) {
            std::fprintf(stderr, "pumpUntil at %s: the condition still did not hold after %lld ms\n", place.c_str(),
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::steady_clock::now() - start)
                                                    .count()));
            return false;
        }
        pumpEvents(std::chrono::milliseconds(10));
    }
    return true;
}

// Types text into the edit as the keyboard would: each character goes through the control's
// character handling, and what it lets pass is inserted.
inline void typeInto(wxTextCtrl& edit, const std::string& text) {
    for (const char c : text) {
        wxKeyEvent typed(wxEVT_CHAR);
        typed.SetEventObject(&edit);
        typed.m_keyCode = static_cast<unsigned char>(c);
        typed.m_uniChar = static_cast<unsigned char>(c);
        if (!edit.GetEventHandler()->ProcessEvent(typed)) {
            edit.WriteText(wxString(c));
        }
    }
}

// Runs action at each expiry of the timer (once after StartOnce), in whatever loop runs then: a
// dialog's modal loop or the toolkit's own loop of a message box too.
class TimerCall : public wxTimer {
public:
    explicit TimerCall(std::function<void()> action) : action(std::move(action)) {}
    void Notify() override { action(); }

private:
    std::function<void()> action;
};
