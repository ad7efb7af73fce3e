#include "editor/wx/app/CTarvelonEditor.h"

#include <clocale>
#include <cstdlib>

#include "editor/app/EditorStartup.h"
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
#include "wxui/WxText.h"

CTarvelonEditor::CTarvelonEditor() {
    SetVendorName("Tarvelon Coasters");
    SetAppName("TarvelonEditor");
    SetAppDisplayName("Tarvelon Editor");
}

CTarvelonEditor::~CTarvelonEditor() {
    if (applicationStarted) {
        ExitInstance();
    }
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
    setUserInterfacePort(port.get());
    installEngineMessageBoxSeam();
    if (!InitApplication(arguments)) {
        setUserInterfacePort(nullptr);
        vx3d::system::setMessageBoxHandler(nullptr);
        port.reset();
        return false;
    }
    applicationStarted = true;
    // From here on a TERM or INT closes the editor as File > Exit does.
    signalWatch = std::make_unique<TerminationSignalWatch>([this] { closeOnTerminationSignal(); });

    document = std::make_unique<CMainDoc>(vx3d::system::getUserSettingsRoot());
    frame = new CMainFrame();
    port->setMainWindow(frame);
    frame->Bind(wxEVT_DESTROY, &CTarvelonEditor::onFrameDestroyed, this);
    frame->setCloseGuard([this] { return document == nullptr || document->canCloseFrame(); });
    SetTopWindow(frame);
    if (!frame->createView(commandLine.forceSoftwareRendering)) {
        frame->Destroy();
        return false;
    }

    enableSplash(true);
    showSplash(frame);

    frame->Show();
    if (!frame->getView()->setUpGL()) {
        frame->Destroy();
        return false;
    }
    processShellCommand(commandLine.fileName);
    frame->getView()->OnInitialUpdate();
    frame->Update();
    frame->DragAcceptFiles(true);
    Bind(wxEVT_IDLE, &CTarvelonEditor::onIdle, this);
    Bind(wxEVT_ACTIVATE_APP, &CTarvelonEditor::onActivateApp, this);
    return true;
}

void CTarvelonEditor::closeOnTerminationSignal() {
    vx3d::logPrintf("Termination signal\n");
    if (frame == nullptr) {
        ExitMainLoop();
        return;
    }
    if (closingOnSignal) {
        return;  // the question of an earlier signal is still open
    }
    closingOnSignal = true;
    // A hidden frame (the session ending takes the windows first) has nobody to ask.
    const bool userCanAnswer = frame->IsShown();
    // Forced, the close cannot be vetoed: no question, the track is not saved.
    frame->Close(!userCanAnswer);
    closingOnSignal = false;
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
    signalWatch.reset();
    document.reset();
    OnPreExitApplication();
    ExitApplication();
    setUserInterfacePort(nullptr);
    vx3d::system::setMessageBoxHandler(nullptr);
    port.reset();
    return 0;
}

int CTarvelonEditor::FilterEvent(wxEvent& event) {
    return CSplashWnd::PreTranslateAppMessage(event) ? Event_Processed : Event_Skip;
}

void CTarvelonEditor::onIdle(wxIdleEvent& event) {
    event.Skip();
    if (frame == nullptr) {
        return;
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
