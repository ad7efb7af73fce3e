#include "editor/wx/app/CTarvelonEditor.h"

#include <clocale>
#include <cstdlib>

#include "editor/app/EditorStartup.h"
#include "editor/base/EditorContext.h"
#include "editor/document/CMainDoc.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/wx/WxUserInterfacePort.h"
#include "editor/wx/controls/CSplashWnd.h"
#include "editor/wx/dialogs/WxMessageBox.h"
#include "editor/wx/frame/CMainFrame.h"
#include "editor/wx/view/CMainView.h"
#include "engine/platform/FileSettings.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "wxui/WxEventWait.h"
#include "wxui/WxText.h"

CTarvelonEditor::CTarvelonEditor() {
    SetVendorName("Tarvelon Coasters");
    SetAppName("TarvelonEditor");
    SetAppDisplayName("Tarvelon Editor");
    // No dialog opens while a termination is pending or the frame is going.
    modalDialogs.setRefusal([this] { return termination != nullptr && termination->dialogsRefused(); });
    modalDialogs.Register();
}

CTarvelonEditor::~CTarvelonEditor() {
    if (applicationStarted) {
        ExitInstance();
    }
    modalDialogs.Unregister();
}

bool CTarvelonEditor::OnInit() {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(fromWx(argv[i]));
    }
    return InitInstance(arguments);
}

bool CTarvelonEditor::InitInstance(const std::vector<std::string>& arguments) {
    // GTK set the user's locale while starting; numbers in texts and files keep the point.
    std::setlocale(LC_NUMERIC, "C");
    if (vx3d::system::isHeadlessRun()) {
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }
    const EditorCommandLine commandLine = parseEditorCommandLine(arguments);
    if (commandLine.forceSoftwareRendering) {
        // Mesa reads it at the first GL connection, which the view's canvas makes.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }

    port = nextPort != nullptr ? std::move(nextPort) : std::make_unique<WxUserInterfacePort>();
    programContext().setUserInterfacePort(port.get());
    installEngineMessageBoxSeam();
    startUpDone = false;
    closeAfterStartUp = false;
    // From here on a TERM, INT or HUP closes the editor as File > Exit does, once start-up is
    // done; one that came earlier (main watches them from its first line) is heard at the
    // first look of the event loop.
    termination = std::make_unique<wxui::ProgramTermination>(
        modalDialogs, wxui::ProgramTermination::Program{[this] { return static_cast<wxTopLevelWindow*>(frame); },
                                                        [this] { return startUpDone; },
                                                        [] { vx3d::logPrintf("Termination signal\n"); }});
    port->setSaveQuestionRule([this](const std::function<bool()>& question) {
        return termination != nullptr ? termination->askToSave(question) : question();
    });
    if (!InitApplication(arguments)) {
        termination.reset();
        programContext().setUserInterfacePort(nullptr);
        vx3d::system::setMessageBoxHandler(nullptr);
        port.reset();
        return false;
    }
    applicationStarted = true;

    document = std::make_unique<CMainDoc>(vx3d::system::getUserSettingsRoot());
    frame = new CMainFrame();
    port->setMainWindow(frame);
    frame->Bind(wxEVT_DESTROY, &CTarvelonEditor::onFrameDestroyed, this);
    frame->setCloseGuard([this] {
        if (!startUpDone) {
            // The window manager's close button works as soon as the frame is mapped, while
            // start-up still waits for the frame's size: the close follows once it is done.
            closeAfterStartUp = true;
            return false;
        }
        return termination->askBeforeClosing([this] { return document == nullptr || document->canCloseFrame(); });
    });
    SetTopWindow(frame);
    if (!frame->createView(commandLine.forceSoftwareRendering)) {
        frame->Destroy();
        return false;
    }

    enableSplash(true);
    showSplash(frame);

    const wxSize asked = frame->GetSize();
    frame->layOutAtItsSize();
    frame->Show();
    reachStage(StartupStage::FrameShown);
    // A window manager maps the frame only once it has answered; the context can be made
    // current when the canvas is on the screen, however late that is. The first update centres
    // the view on the canvas, so it waits for the frame's real size too.
    CMainView* view = frame->getView();
    if (!wxui::dispatchEventsUntilShownAtSize(*frame, asked, [view] { return view->isOnScreen(); },
                                              [this] { return frameIsOpen(); })) {
        return false;  // closed before it was ever mapped
    }
    reachStage(StartupStage::FrameOnScreen);
    if (!view->setUpGL()) {
        frame->Destroy();
        return false;
    }
    processShellCommand(commandLine.fileName);
    view->OnInitialUpdate();
    frame->Update();
    frame->DragAcceptFiles(true);
    Bind(wxEVT_IDLE, &CTarvelonEditor::onIdle, this);
    Bind(wxEVT_ACTIVATE_APP, &CTarvelonEditor::onActivateApp, this);
    startUpDone = true;
    if (closeAfterStartUp) {
        CallAfter([this] {
            if (frameIsOpen()) {
                frame->Close();
            }
        });
    }
    reachStage(StartupStage::Done);
    return true;
}

void CTarvelonEditor::reachStage(StartupStage stage) {
    if (stageHook) {
        stageHook(stage);
    }
}

bool CTarvelonEditor::frameIsOpen() const { return frame != nullptr && !wxui::ProgramTermination::isGoing(frame); }

void CTarvelonEditor::lookForTerminationSignal() {
    if (termination) {
        termination->lookNow();
    }
}

void CTarvelonEditor::processShellCommand(const std::string& fileName) {
    // A track that does not load has shown why; the user still gets the editor, with a new
    // track, rather than a program that ends at once.
    if (!fileName.empty() && document->openDocumentFile(fileName)) {
        return;
    }
    document->newDocument();
}

int CTarvelonEditor::OnExit() {
    ExitInstance();
    return wxApp::OnExit();
}

int CTarvelonEditor::ExitInstance() {
    if (!applicationStarted) {
        return 0;
    }
    applicationStarted = false;
    termination.reset();
    document.reset();
    OnPreExitApplication();
    ExitApplication();
    programContext().setUserInterfacePort(nullptr);
    vx3d::system::setMessageBoxHandler(nullptr);
    port.reset();
    return 0;
}

int CTarvelonEditor::FilterEvent(wxEvent& event) {
    return CSplashWnd::PreTranslateAppMessage(event) ? Event_Processed : Event_Skip;
}

void CTarvelonEditor::onIdle(wxIdleEvent& event) {
    event.Skip();
    if (!frameIsOpen()) {
        return;  // a closed frame opens nothing more (the tip of the day)
    }
    updateSelectionInfo();
    if (frame->onIdle()) {
        event.RequestMore();
    }
}

void CTarvelonEditor::onActivateApp(wxActivateEvent& event) {
    event.Skip();
    OnActivateApp(event.GetActive());
}

void CTarvelonEditor::onFrameDestroyed(wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() == frame) {
        frame = nullptr;
        if (port) {
            port->setMainWindow(nullptr);
        }
    }
}
