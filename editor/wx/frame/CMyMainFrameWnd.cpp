#include "editor/wx/frame/CMyMainFrameWnd.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include "editor/shell/EditorProcessFlags.h"
#include "editor/wx/view/CMainView.h"

CMyMainFrameWnd::CMyMainFrameWnd()
    : wxFrame(nullptr, wxID_ANY, "newtrack - Tarvelon Editor", wxDefaultPosition, wxSize(1024, 768)) {
    Bind(wxEVT_CLOSE_WINDOW, &CMyMainFrameWnd::onClose, this);
}

bool CMyMainFrameWnd::createView(bool forceSoftware) {
    view = new CMainView();
    const bool created = view->create(this, forceSoftware);
    placeView(view);
    return created;
}

void CMyMainFrameWnd::placeView(CMainView* made) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(made, 1, wxEXPAND);
    SetSizer(sizer);
}

void CMyMainFrameWnd::holdMenuBar() {
    if (wxMenuBar* bar = GetMenuBar()) {
        bar->Hide();
    }
}

void CMyMainFrameWnd::releaseMenuBar() {
    if (wxMenuBar* bar = GetMenuBar(); bar != nullptr && !bar->IsShown()) {
        bar->Show();
    }
}

bool CMyMainFrameWnd::onIdle() {
    if (view != nullptr) {
        view->setSkipRedraw(false);
    }
    if (!tipShown && IsShown()) {
        tipShown = true;
        showTipAtStartup();
    }
    return false;
}

void CMyMainFrameWnd::onClose(wxCloseEvent& event) {
    if (event.CanVeto() && closeGuard && !closeGuard()) {
        event.Veto();
        return;
    }
    onCloseAgreed();
    Destroy();
}
