#include "terraformer/wx/TerraformerFrame.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "engine/platform/PathHelpers.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/shell/CommandIds.h"
#include "terraformer/shell/ExecuteCommand.h"
#include "terraformer/shell/RecentFiles.h"
#include "terraformer/shell/TerraformerShell.h"
#include "terraformer/util/TerraText.h"
#include "terraformer/view/ViewInput.h"
#include "terraformer/wx/TerraformerCanvas.h"
#include "terraformer/wx/TerraformerMenu.h"
#include "terraformer/wx/TerraformerToolBar.h"

namespace terraformer {

namespace {

constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;
constexpr int kStatusBarId = 102;
constexpr int kToolBarId = 103;

} // namespace

TerraformerFrame::TerraformerFrame() : wxFrame(nullptr, wxID_ANY, "Tarvelon Terraformer"), timer(this) {
    const wxString icon = wxString::FromUTF8(vx3d::system::resolveExistingPath(getProgramFolder() + "data/terraformer/icon.png"));
    if (wxFileExists(icon)) {
        wxLogNull quiet;
        SetIcon(wxIcon(icon, wxBITMAP_TYPE_PNG));
    }
    SetMenuBar(createTerraformerMenuBar());
    tools = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, kToolBarId);
    addTerraformerTools(tools, vx3d::system::resolveExistingPath(getProgramFolder() + "data/terraformer/toolbar.bmp"));
    wxStatusBar* status = CreateStatusBar(3, wxSTB_DEFAULT_STYLE, kStatusBarId);
    // Fields 1 and 2 are 130 pixels wide, field 0 takes the rest: their right edges stay at
    // width - 260, width - 130 and width as the window is sized.
    const int widths[] = {-1, 130, 130};
    status->SetStatusWidths(3, widths);
    SetStatusText("Track: -none-", 0);
    SetStatusText("FPS: Idle", 1);
    SetStatusText("Editing Mode", 2);

    Bind(wxEVT_MENU, &TerraformerFrame::onCommand, this, itemIdOf(kFirstCommand), itemIdOf(kLastCommand));
    Bind(wxEVT_TIMER, &TerraformerFrame::onTimer, this);
    Bind(wxEVT_CLOSE_WINDOW, &TerraformerFrame::onClose, this);
}

bool TerraformerFrame::createCanvas(const wxGLAttributes& visual) {
    if (!wxGLCanvas::IsDisplaySupported(visual)) {
        return false;
    }
    glCanvas = new TerraformerCanvas(this, visual);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(glCanvas, 1, wxEXPAND);
    SetSizer(sizer);
    // The toolkit's tool buttons are wider than the 28 pixels the bar was drawn for: the window
    // opens wide enough that none of them hides behind the bar's overflow arrow.
    const int toolsWidth = tools != nullptr ? tools->GetBestSize().GetWidth() : 0;
    SetClientSize(std::max(kClientWidth, toolsWidth), kClientHeight);
    Centre(wxBOTH);
    return true;
}

void TerraformerFrame::onCommand(wxCommandEvent& event) { executeCommand(terraformerState(), commandIdOf(event.GetId())); }

void TerraformerFrame::onTimer(wxTimerEvent&) {
    if (glCanvas != nullptr && glCanvas->makeCurrent()) {
        onViewCameraTimer(terraformerState());
    }
}

void TerraformerFrame::onClose(wxCloseEvent& event) {
    // A close that cannot be refused (the session ending, a termination signal with the window
    // hidden) has nobody to ask.
    if (event.CanVeto() && !(closeGuard ? closeGuard() : requestCloseTerraformer(terraformerState()))) {
        event.Veto();
        return;
    }
    writeRecentFileList(terraformerState());  // closing whatever the answer: keep the list
    timer.Stop();
    Destroy();
}

} // namespace terraformer
