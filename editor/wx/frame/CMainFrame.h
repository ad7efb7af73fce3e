#pragma once
#include <wx/aui/framemanager.h>
#include <wx/docview.h>

#include <array>
#include <memory>
#include <string>

#include "editor/wx/frame/CMyMainFrameWnd.h"

class CPosReBar;
class wxAuiToolBar;

// The editor's main window: the menu bar of the command table (with the plug-ins' entries), the
// six tool bars and the position bar as panes of a wxAuiManager around the editing view, a status
// bar of four fields and the recent files. Every command goes to its worker through the routing
// table; menus and buttons show the command state table's flags. Closing stores the bar layout
// and the window's normal rectangle once the document agreed.
class CMainFrame : public CMyMainFrameWnd {
public:
    // Installs the plug-ins, then builds menus, bars and status bar and restores the placement
    // and the layout.
    CMainFrame();
    ~CMainFrame() override;

    // The frame of the running program, or null (set while one exists).
    static CMainFrame* get();

    bool onIdle() override;

    // The menu item's state and text, when the menu bar has the item.
    void setMenuItemState(int id, bool enabled, bool checked);
    void setMenuItemText(int id, const std::string& text);
    // The Edit menu at a point of the editing view.
    bool showContextMenu(int viewX, int viewY);
    wxMenu* makeContextMenu() const;

    CPosReBar* getPositionBar() const { return positionBar; }
    wxAuiManager& getAuiManager() { return aui; }
    // The bar whose control id (kCmdStandardBar ... kCmdSegmentBar) is given, or null.
    wxAuiToolBar* getToolBar(int controlId) const;
    bool isToolBarShown(int controlId);
    // Shows a hidden bar and hides a shown one.
    void OnToggleBar(int controlId);
    wxFileHistory& getRecentFiles() { return recentFiles; }
    // Reads the shared recent-file list into the File menu.
    void refreshRecentFiles();

    // The pane names of the layout, bars first.
    static const std::vector<std::string>& paneNames();

protected:
    void placeView(CMainView* made) override;
    void onCloseAgreed() override;

private:
    void createToolBars();
    void createStatusBar();
    void restoreWindowPlacement();
    void restoreBarLayout();
    void installAccelerators();
    void onCommand(wxCommandEvent& event);
    void onUpdateCommand(wxUpdateUIEvent& event);
    void onMenuOpen(wxMenuEvent& event);
    void onMenuClose(wxMenuEvent& event);
    void onMoveOrSize(wxEvent& event);

    wxAuiManager aui;
    std::array<wxAuiToolBar*, 6> toolBars{};
    CPosReBar* positionBar = nullptr;
    wxFileHistory recentFiles;
    wxRect normalRect;
    bool german = false;
};
