#pragma once
#include <wx/app.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/wx/WxUserInterfacePort.h"
#include "editor/wx/app/ModalDialogTracker.h"
#include "editor/wx/app/TerminationSignals.h"

class CMainDoc;
class CMyMainFrameWnd;

// The editor's application object. OnInit brings the program up in a fixed order around
// InitApplication (document, frame and view, splash, the track named on the command line,
// show); OnExit takes it down again (OnPreExitApplication, ExitApplication). It gives the
// splash the first look at every event, refreshes on idle and tells the editor when it goes
// to the background.
class CTarvelonEditor : public wxApp {
public:
    // The points of start-up where a signal, a close or anything else from outside may come:
    // the frame asked to show, the frame on the screen at its size (the shell command not yet
    // processed), start-up done (the main loop not yet entered).
    enum class StartupStage { FrameShown, FrameOnScreen, Done };

    CTarvelonEditor();
    ~CTarvelonEditor() override;

    bool OnInit() override;
    int OnExit() override;
    int FilterEvent(wxEvent& event) override;

    // OnInit's steps on an explicit command line (arguments[0] is the program). False when the
    // program must end; nothing of the window layer is left open then.
    bool InitInstance(const std::vector<std::string>& arguments);
    // OnExit's steps; 0.
    int ExitInstance();

    CMyMainFrameWnd* getMainFrame() const { return frame; }
    // A TERM, INT or HUP signal, acted on in the event loop (never in the signal handler): from
    // then on no dialog opens (its ShowModal answers what changes nothing); open modal dialogs
    // are closed as their Cancel does, innermost first (a message box with OK only as its OK
    // does, a question is left for its answer), and once control is back in the main loop and
    // the start-up is done the frame is asked to close as File > Exit does, with the "save
    // changes?" question while a user can answer it (the frame shown); otherwise it closes at
    // once and nothing is written. A signal while the close question is open asks nothing more:
    // that answer decides.
    void closeOnTerminationSignal();
    // What the signal watch's timer does at each look, now: tests hear a signal at an exact
    // point of start-up with it.
    void lookForTerminationSignal();
    // Called at each stage of the next start-ups (tests).
    void setStartupStageHook(std::function<void(StartupStage)> hook) { stageHook = std::move(hook); }
    // The port the next InitInstance installs instead of a plain WxUserInterfacePort (tests that
    // answer dialogs themselves).
    void setPortForNextStart(std::unique_ptr<WxUserInterfacePort> port) { nextPort = std::move(port); }
    CMainDoc* getDocument() const { return document.get(); }

private:
    void onIdle(wxIdleEvent& event);
    void onActivateApp(wxActivateEvent& event);
    void onFrameDestroyed(wxWindowDestroyEvent& event);
    // Opens the named track, or a new one; a track that does not load leaves a new one.
    void processShellCommand(const std::string& fileName);
    bool frameIsOpen() const;
    bool frameIsGoing() const;
    // No dialog may open: a termination is pending, or the frame that would own it is going.
    bool dialogsRefused() const;
    void reachStage(StartupStage stage);
    // The watch's tick while a termination signal is pending: one step towards the close.
    void actOnTermination();
    void closeForTermination();

    std::unique_ptr<WxUserInterfacePort> port;
    std::unique_ptr<WxUserInterfacePort> nextPort;
    std::unique_ptr<CMainDoc> document;
    CMyMainFrameWnd* frame = nullptr;
    bool applicationStarted = false;
    bool startUpDone = false;
    bool closeAfterStartUp = false;  // a close came while start-up ran
    bool terminationPending = false;
    bool closeQuestionOpen = false;
    ModalDialogTracker modalDialogs;
    std::unique_ptr<TerminationSignalWatch> signalWatch;
    std::function<void(StartupStage)> stageHook;
};
