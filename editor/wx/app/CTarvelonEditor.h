#pragma once
#include <wx/app.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/wx/WxUserInterfacePort.h"
#include "wxui/ModalDialogTracker.h"
#include "wxui/ProgramTermination.h"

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
    // TERM, INT and HUP close the editor as File > Exit does, once start-up is done, with the
    // "save changes?" question while the frame shows (wxui::ProgramTermination has the rule).
    // lookForTerminationSignal does what the watch's timer does at each look, now: tests hear a
    // signal at an exact point of start-up with it.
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
    void reachStage(StartupStage stage);

    std::unique_ptr<WxUserInterfacePort> port;
    std::unique_ptr<WxUserInterfacePort> nextPort;
    std::unique_ptr<CMainDoc> document;
    CMyMainFrameWnd* frame = nullptr;
    bool applicationStarted = false;
    bool startUpDone = false;
    bool closeAfterStartUp = false;  // a close came while start-up ran
    wxui::ModalDialogTracker modalDialogs;
    std::unique_ptr<wxui::ProgramTermination> termination;
    std::function<void(StartupStage)> stageHook;
};
