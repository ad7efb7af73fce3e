#include "terraformer/wx/TerraformerApp.h"

#include <wx/app.h>
#include <wx/log.h>

#include <clocale>
#include <cstdio>
#include <memory>

#include "engine/platform/MessageBox.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/shell/TerraformerShell.h"
#include "terraformer/shell/TrackCommands.h"
#include "terraformer/wx/TerraformerCanvas.h"
#include "terraformer/wx/TerraformerFrame.h"
#include "terraformer/wx/WxTerraformerPort.h"
#include "wxui/ModalDialogTracker.h"
#include "wxui/ProgramTermination.h"
#include "wxui/WxEventWait.h"

namespace terraformer {

namespace {

WxTerraformerPort programPort;
WxTerraformerPort* wxPort = &programPort;
TerraformerFrame* mainFrame = nullptr;
bool startUpDone = false;

// TERM, INT and HUP close the program as its close box does, from the start until the main
// window has gone; each signal taken is noted on standard error (the program keeps no log). The
// tracker knows the dialogs that run; it is registered before any hook a test adds after the
// start, so it is asked last and sees only dialogs that really open.
struct Termination {
    Termination()
        : rule(dialogs, wxui::ProgramTermination::Program{[] { return static_cast<wxTopLevelWindow*>(mainFrame); },
                                                          [] { return startUpDone; },
                                                          [] { std::fputs("Termination signal\n", stderr); }}) {
        dialogs.setRefusal([this] { return rule.dialogsRefused(); });
        dialogs.Register();
    }
    ~Termination() { dialogs.Unregister(); }
    wxui::ModalDialogTracker dialogs;
    wxui::ProgramTermination rule;
};
std::unique_ptr<Termination> termination;

void forgetFrame() {
    mainFrame = nullptr;
    startUpDone = false;
    wxPort->setFrame(nullptr);
    setTerraformerPort(nullptr);
    termination.reset();
}

bool failStart(TerraformerFrame* frame, const char* text, MessageIcon icon) {
    terraformerPort().showMessageBox(text, "Error", MessageButtons::Ok, icon);
    if (frame != nullptr) {
        frame->Destroy();
    }
    forgetFrame();
    return false;
}

class TerraformerApp : public wxApp {
public:
    explicit TerraformerApp(std::vector<std::string> arguments) : arguments(std::move(arguments)) {
        SetVendorName("Tarvelon Coasters");
        SetAppName("TarvelonTerraformer");
        SetAppDisplayName("Tarvelon Terraformer");
    }
    bool OnInit() override { return startTerraformer(arguments); }

private:
    std::vector<std::string> arguments;
};

} // namespace

bool startTerraformer(const TerraformerStart& start) {
    // GTK set the user's locale while starting; numbers in texts and files keep the point.
    std::setlocale(LC_NUMERIC, "C");
    if (vx3d::system::isHeadlessRun()) {
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }
    wxPort = start.port != nullptr ? start.port : &programPort;
    setTerraformerPort(wxPort);
    startUpDone = false;
    // A signal that came earlier (main watches them from its first line) is heard at the first
    // look; the close waits until the start is done.
    termination = std::make_unique<Termination>();
    wxPort->setSaveQuestionRule([](const std::function<bool()>& question) {
        return termination != nullptr ? termination->rule.askToSave(question) : question();
    });
    TerraformerFrame* frame = start.makeMainWindow ? start.makeMainWindow() : new TerraformerFrame();
    if (frame == nullptr || frame->GetHandle() == nullptr) {
        return failStart(frame, "Could Not Create Window!", MessageIcon::Warning);
    }
    mainFrame = frame;
    wxPort->setFrame(frame);
    frame->setCloseGuard([] {
        return termination->rule.askBeforeClosing([] { return requestCloseTerraformer(terraformerState()); });
    });
    frame->Bind(wxEVT_DESTROY, [frame](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == frame && mainFrame == frame) {
            forgetFrame();
        }
    });
    if (!frame->createCanvas(start.visual != nullptr ? *start.visual : TerraformerCanvas::requestedVisual())) {
        return failStart(frame, "Could Not Create OpenGL Window Class!", MessageIcon::Error);
    }
    if (!frame->canvas()->createContext(start.makeContext)) {
        return failStart(frame, "Could Not Create OpenGL Render Context Handle!", MessageIcon::Error);
    }
    const wxSize asked = frame->GetSize();
    frame->Show();
    // The context can be made current once the canvas is on the screen: under a window manager
    // when the manager has mapped the frame, however late that is. The viewport below is set
    // from the canvas's size, so the frame's real size is waited for too.
    TerraformerCanvas* canvas = frame->canvas();
    if (!wxui::dispatchEventsUntilShownAtSize(*frame, asked, [canvas] { return canvas->isOnScreen(); },
                                              [frame] { return mainFrame == frame && !frame->IsBeingDeleted(); })) {
        termination.reset();
        return false;  // closed before it was ever mapped
    }
    if (!frame->canvas()->makeCurrent()) {
        return failStart(frame, "Could Not Create OpenGL Render Context Handle!", MessageIcon::Error);
    }
    TerraformerState& state = terraformerState();
    initializeTerraformer(state);
    const wxSize size = frame->canvas()->GetClientSize();
    setupViewport(state.view, size.GetWidth(), size.GetHeight(), 55.0f, 1536.0f);
    frame->Raise();
    frame->canvas()->SetFocus();
    if (start.arguments.size() > 1) {
        openTrackFile(state, start.arguments[1]);
    }
    startUpDone = true;
    return true;
}

void lookForTerminationSignal() {
    if (termination) {
        termination->rule.lookNow();
    }
}

TerraformerFrame* terraformerFrame() { return mainFrame; }

int terraformerMain(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    wxApp::SetInstance(new TerraformerApp(arguments));
    // wxEntry answers -1 when OnInit failed: the program then ends with 0.
    const int code = wxEntry(argc, argv);
    return code < 0 ? 0 : code;
}

} // namespace terraformer
