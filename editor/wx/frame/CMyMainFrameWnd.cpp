#include "editor/wx/frame/CMyMainFrameWnd.h"

#include <gtk/gtk.h>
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

void CMyMainFrameWnd::layOutAtItsSize() {
    // wx realizes a frame it shows under a window manager at a 2 x 1 pixel allocation (any other
    // than GTK's 1 x 1 default keeps GTK from sizing it then), and GTK lays the children out in
    // that before the real size comes; the menu bar, given less than its titles need, fails
    // an assertion. The frame's own size counts instead.
    GtkAllocation allocation{0, 0, GetSize().GetWidth(), GetSize().GetHeight()};
    if (!gtk_widget_get_realized(GetHandle())) {
        gtk_widget_set_allocation(GetHandle(), &allocation);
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
