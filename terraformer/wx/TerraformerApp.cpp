#include "terraformer/wx/TerraformerApp.h"

#include <wx/app.h>
#include <wx/log.h>

#include <clocale>

#include "engine/platform/MessageBox.h"
#include "terraformer/TerraformerState.h"
#include "terraformer/shell/TerraformerShell.h"
#include "terraformer/shell/TrackCommands.h"
#include "terraformer/wx/TerraformerCanvas.h"
#include "terraformer/wx/TerraformerFrame.h"
#include "terraformer/wx/WxTerraformerPort.h"

namespace terraformer {

namespace {

WxTerraformerPort wxPort;
TerraformerFrame* mainFrame = nullptr;

void forgetFrame() {
    mainFrame = nullptr;
    wxPort.setFrame(nullptr);
    setTerraformerPort(nullptr);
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

bool startTerraformer(const std::vector<std::string>& arguments) {
    // GTK set the user's locale while starting; numbers in texts and files keep the point.
    std::setlocale(LC_NUMERIC, "C");
    if (vx3d::system::isHeadlessRun()) {
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }
    setTerraformerPort(&wxPort);
    auto* frame = new TerraformerFrame();
    mainFrame = frame;
    wxPort.setFrame(frame);
    frame->Bind(wxEVT_DESTROY, [frame](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == frame && mainFrame == frame) {
            forgetFrame();
        }
    });
    if (frame->GetHandle() == nullptr) {
        return failStart(frame, "Could Not Create Window!", MessageIcon::Warning);
    }
    if (!frame->createCanvas()) {
        return failStart(frame, "Could Not Create OpenGL Window Class!", MessageIcon::Error);
    }
    if (!frame->canvas()->createContext()) {
        return failStart(frame, "Could Not Create OpenGL Render Context Handle!", MessageIcon::Error);
    }
    frame->Show();
    // The context can be made current once the canvas is on the screen.
    if (!frame->canvas()->makeCurrent()) {
        return failStart(frame, "Could Not Create OpenGL Render Context Handle!", MessageIcon::Error);
    }
    TerraformerState& state = terraformerState();
    initializeTerraformer(state);
    const wxSize size = frame->canvas()->GetClientSize();
    setupViewport(state.view, size.GetWidth(), size.GetHeight(), 55.0f, 1536.0f);
    frame->Raise();
    frame->canvas()->SetFocus();
    if (arguments.size() > 1) {
        openTrackFile(state, arguments[1]);
    }
    return true;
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
