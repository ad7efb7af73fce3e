#pragma once
#include <wx/timer.h>

#include <functional>

class wxTopLevelWindow;

namespace wxui {

class ModalDialogTracker;

// How a wx program with one main frame ends on TERM, INT or HUP (the signals that
// vx3d::system::watchTerminationSignals counts). A timer of the event loop takes them five times
// a second and acts there, where closing windows, asking the user and writing files is allowed;
// the GTK loop is not woken by a signal, so a loop with nothing else to do still hears of one.
//
// The first signal closes the program as its close command does. From then on no dialog opens
// (its ShowModal answers what changes nothing); open modal dialogs end as their Cancel does,
// innermost first (a message box with OK only as its OK; a question is left for its user, who
// may be at the desk); once control is back in the main loop and start-up is done, the frame is
// asked to close: with the program's question about unsaved work while the frame shows, at once
// and without writing the document when it is hidden (the session took the windows first).
//
// A signal is never forgotten: when it comes while that question is open (whoever asked it),
// or the question was asked for it, the program ends whatever the answer: Yes saves (asking
// where, when the program must), No and Cancel write nothing. The same holds for the save
// question of any other command (New, Open, a recent or a dropped file): its answer is carried
// out, then the frame closes without asking again. A further signal while a
// termination is under way ends the program at once: every dialog ends with the answer that
// changes nothing (a question too), and the frame closes without a question, its document not
// written. Either way the program then ends as after its close command, writing its settings.
class ProgramTermination : private wxTimer {
public:
    struct Program {
        std::function<wxTopLevelWindow*()> mainFrame;  // null while there is none
        std::function<bool()> startUpDone;              // the frame may be closed from the loop
        std::function<void()> heard;                    // each signal as it is taken (a log line)
    };

    // Watches the signals (vx3d::system::watchTerminationSignals, when main did not) and looks
    // for them until destroyed. Signals that came before are heard at the first look.
    ProgramTermination(ModalDialogTracker& dialogs, Program program);
    ~ProgramTermination() override;
    ProgramTermination(const ProgramTermination&) = delete;
    ProgramTermination& operator=(const ProgramTermination&) = delete;

    // The frame's close runs the program's close question through this (true: the frame may
    // close): a signal during it is kept for its answer.
    bool askBeforeClosing(const std::function<bool()>& question);
    // Another command's question whether to save unsaved work, with the save its Yes starts
    // (question answers what it answers): a signal during it is kept for its answer, after which
    // the frame closes without a question of its own.
    bool askToSave(const std::function<bool()>& question);
    // No dialog may open now: a termination is pending, or the frame that would own it is going
    // (a dialog of a frame that is deleted while its loop runs goes with it).
    bool dialogsRefused() const;
    // The timer's look, now: tests deliver a signal at an exact point with it.
    void lookNow();

    // The frame was closed and waits for its deletion (at the next idle time).
    static bool isGoing(wxTopLevelWindow* frame);

private:
    void Notify() override { lookNow(); }
    void hear();
    void act();
    void closeFrame();
    bool underWay() const { return pending || answerEnds || endNow; }

    ModalDialogTracker& dialogs;
    Program program;
    bool pending = false;        // a signal's close is to come
    bool questionOpen = false;   // the close question runs
    bool answerEnds = false;     // whatever the close question's answer, the program ends
    bool endNow = false;         // a further signal: end without asking or writing the document
    bool answered = false;       // a save question took the signal: the close asks nothing
    bool closeQueued = false;
    bool closing = false;
};

} // namespace wxui
