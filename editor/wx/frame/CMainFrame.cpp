/*
 * Builds the main window and links its menus, tool bars and shortcuts to the editor's commands.
 * The constructor makes the menus, bars and panels; placeView adds the view later and then
 * restores the saved bar layout. A menu or tool event reaches onCommand, which handles bars, exit
 * and recent files itself and passes the rest to routeCommand, while onUpdateCommand answers what
 * is enabled or checked. normalRect follows the window's unmaximised place until onCloseAgreed
 * saves it. Open menus are counted to keep the modal flag right.
 */
#include "editor/wx/frame/CMainFrame.h"

#include <wx/accel.h>
#include <wx/aui/auibar.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <vector>

#include "editor/app/CommandRoutes.h"
#include "editor/base/EditorContext.h"
#include "editor/document/CMainDoc.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/shell/MenuTable.h"
#include "editor/shell/PlugInMenus.h"
#include "editor/shell/WindowPlacement.h"
#include "editor/workers/PlugInCommands.h"
#include "editor/wx/controls/CPosReBar.h"
#include "editor/wx/controls/DockBars.h"
#include "editor/wx/controls/LockKeyFields.h"
#include "editor/wx/frame/MenuBuilder.h"
#include "editor/wx/frame/WxCommandIds.h"
#include "editor/wx/panels/EditorPanels.h"
#include "editor/wx/resources/ToolBarPictures.h"
#include "editor/wx/view/CMainView.h"
#include "engine/platform/SystemInfo.h"
#include "model/services/GlobalServices.h"
#include "wxui/WxText.h"

namespace {

// Set by the constructor and cleared by the destructor, so get() gives null outside the frame's
// life.
CMainFrame* theFrame = nullptr;
// Menus and submenus open now: wx reports each, so the modal flag stays set until the last one
// closed (the program has one frame).
int openMenus = 0;

constexpr const char* kViewPane = "EditView";
constexpr const char* kPositionPane = "PositionBar";
// The wx ids for which onUpdateCommand is bound; a command outside this range gets no state from
// it.
constexpr int kLowestCommand = wxIdOf(kCmdFirstImportPlugIn);
constexpr int kHighestCommand = wxIdOf(kCmdHighest);

// Bars by their place in toolBarLayouts(): Standard, View, Simulation, Support, Edit, Segment.
enum BarIndex { kStandard = 0, kViewBar, kSimulation, kSupport, kEdit, kSegment };

int wxKeyOf(int32_t key) {
    switch (key) {
    case AcceleratorEntry::kKeyDelete:
        return WXK_DELETE;
    case AcceleratorEntry::kKeyF1:
        return WXK_F1;
    case AcceleratorEntry::kKeyF5:
        return WXK_F5;
    case AcceleratorEntry::kKeyNumpadAdd:
        return WXK_NUMPAD_ADD;
    case AcceleratorEntry::kKeyNumpadSubtract:
        return WXK_NUMPAD_SUBTRACT;
    case ' ':
        return WXK_SPACE;
    default:
        // Other keys, such as letters, go through with their code unchanged.
        return key;
    }
}

} // namespace

CMainFrame* CMainFrame::get() { return theFrame; }

// The names a saved layout is checked against: the tool bars in table order, then the position bar
// and the view. The list is built once, on the first call.
const std::vector<std::string>& CMainFrame::paneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const ToolBarLayout& bar : toolBarLayouts()) {
            list.emplace_back(bar.paneName);
        }
        list.emplace_back(kPositionPane);
        list.emplace_back(kViewPane);
        return list;
    }();
    return names;
}

CMainFrame::CMainFrame() : recentFiles(RecentFileList::kMaxEntries, wxIdOf(kCmdFirstRecentFile)) {
    theFrame = this;
    german = vx3d::system::isGermanUserLocale();
    // The manager has to know its frame before any pane is added.
    aui.SetManagedWindow(this);

    // The plug-ins come first: their entries are part of the menus.
    const MainMenuBar menus = buildMainMenuBar(installPlugInsForMenus(), german);
    SetMenuBar(menus.bar);
    // The history writes its entries into this menu, so the menu is attached before the list is
    // filled.
    recentFiles.UseMenu(menus.recentFiles);
    refreshRecentFiles();

    SetMinSize(wxSize(kMinFrameWidth, kMinFrameHeight));
    restoreWindowPlacement();
    createToolBars();
    createStatusBar();
    positionBar = new CPosReBar(this, getLocalizedText("edit.gui.supinfo.support"));
    // Row 2 puts the position bar below the tool bars, which use rows 0 and 1. It has no gripper
    // and cannot float, so the user cannot drag it away.
    aui.AddPane(positionBar, wxAuiPaneInfo()
                                 .Name(kPositionPane)
                                 .Top()
                                 .Row(2)
                                 .CaptionVisible(false)
                                 .Floatable(false)
                                 .Gripper(false)
                                 .Resizable(false)
                                 .MinSize(positionBar->GetBestSize())
                                 .PaneBorder(false));
    installAccelerators();
    createEditorPanels(this);

    // Bound without an id range, so onCommand sees each menu and tool event that reaches the frame
    // and has to skip those it does not handle.
    Bind(wxEVT_MENU, &CMainFrame::onCommand, this);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::onUpdateCommand, this, kLowestCommand, kHighestCommand);
    Bind(wxEVT_MENU_OPEN, &CMainFrame::onMenuOpen, this);
    Bind(wxEVT_MENU_CLOSE, &CMainFrame::onMenuClose, this);
    Bind(wxEVT_MOVE, &CMainFrame::onMoveOrSize, this);
    // A dropped track opens as a recent file does, through the document's open: the save
    // question first, and a file that does not load leaves the open track. Of several, the first.
    Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& event) {
        if (CMainDoc* document = getMainDoc(); document != nullptr && event.GetNumberOfFiles() > 0) {
            document->openDocumentFile(fromWx(event.GetFiles()[0]));
            refreshRecentFiles();
        }
    });
    Bind(wxEVT_SIZE, &CMainFrame::onMoveOrSize, this);
}

CMainFrame::~CMainFrame() {
    // The manager hooks into the frame's event handling and must be detached before the frame is
    // gone.
    aui.UnInit();
    if (theFrame == this) {
        theFrame = nullptr;
    }
}

// The layout is restored here and not in the constructor, because a saved layout also names the
// view's pane, which exists only from this point on.
void CMainFrame::placeView(CMainView* made) {
    aui.AddPane(made, wxAuiPaneInfo().Name(kViewPane).CenterPane().PaneBorder(false));
    restoreBarLayout();
}

void CMainFrame::createToolBars() {
    const auto layouts = toolBarLayouts();
    for (size_t i = 0; i < layouts.size(); ++i) {
        const ToolBarLayout& layout = layouts[i];
        auto* bar = new wxAuiToolBar(this, wxIdOf(layout.controlId), wxDefaultPosition, wxDefaultSize,
                                     wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
        bar->SetToolBitmapSize(wxSize(kToolPictureWidth, kToolPictureHeight));
        for (const int32_t id : layout.buttons) {
            // An id of 0 marks a separator; an id without a command entry becomes one too.
            const CommandEntry* command = id != 0 ? findCommand(id) : nullptr;
            if (command == nullptr) {
                bar->AddSeparator();
                continue;
            }
            const wxString tip = command->toolTip != nullptr ? toWx(command->toolTip) : wxString();
            // Only check commands get a tool that can stay pressed, which the Check calls in
            // onUpdateCommand need.
            bar->AddTool(wxIdOf(id), tip, makeToolBarPicture(id), tip,
                         isCheckCommand(*command) ? wxITEM_CHECK : wxITEM_NORMAL);
            bar->SetToolLongHelp(wxIdOf(id), toWx(command->prompt));
        }
        // Realize works out the bar's size from its tools, so it comes after the last tool and
        // before the bar is added as a pane.
        bar->Realize();
        // The slot equals the bar's place in toolBarLayouts(), and BarIndex depends on that: a
        // layout inserted or moved there needs the same change in the enum.
        toolBars[i] = bar;
        // The pane name is what a saved layout finds the bar by; the caption is translated and
        // plays no part in that.
        aui.AddPane(bar, wxAuiPaneInfo()
                             .Name(layout.paneName)
                             .Caption(toWx(getLocalizedText(layout.titleKey)))
                             .ToolbarPane()
                             .Top()
                             .Row(i == kSupport || i == kEdit ? 1 : 0)
                             .Position(0));
    }
    // Standard, View, Simulation and Segment side by side in the first row; Support and Edit in
    // the second.
    dockControlBarLeftOf(aui, toolBars[kViewBar], toolBars[kStandard]);
    dockControlBarLeftOf(aui, toolBars[kSimulation], toolBars[kViewBar]);
    dockControlBarLeftOf(aui, toolBars[kSegment], toolBars[kSimulation]);
    dockControlBarLeftOf(aui, toolBars[kEdit], toolBars[kSupport]);
}

void CMainFrame::createStatusBar() {
    CreateStatusBar(4);
    // A width of -1 gives the first field the space the three fixed fields leave over.
    const int widths[] = {-1, 40, 40, 40};
    GetStatusBar()->SetStatusWidths(4, widths);
    // Menu and tool help texts go to the first field, clear of the lock key fields.
    SetStatusBarPane(0);
    refreshLockKeyFields(*GetStatusBar(), german);
}

void CMainFrame::installAccelerators() {
    std::vector<wxAcceleratorEntry> entries;
    for (const AcceleratorEntry& entry : acceleratorTable()) {
        // wxACCEL_NORMAL is 0, so the modifiers are simply added to it; an entry with both becomes
        // wxACCEL_CTRL | wxACCEL_SHIFT.
        int flags = wxACCEL_NORMAL;
        if ((entry.modifiers & AcceleratorEntry::kControl) != 0) {
            flags |= wxACCEL_CTRL;
        }
        if ((entry.modifiers & AcceleratorEntry::kShift) != 0) {
            flags |= wxACCEL_SHIFT;
        }
        entries.emplace_back(flags, wxKeyOf(entry.key), wxIdOf(entry.id));
    }
    wxAcceleratorTable table(static_cast<int>(entries.size()), entries.data());
    SetAcceleratorTable(table);
}

void CMainFrame::restoreWindowPlacement() {
    const wxRect screen = wxDisplay(this).GetGeometry();
    // The stored rectangle is checked against the size of the screen the frame is on; without a
    // result the frame keeps its default place.
    const std::optional<WindowRect> rect = placementToRestore(loadWindowPlacement(), screen.GetWidth(), screen.GetHeight());
    if (rect) {
        SetSize(rect->left, rect->top, rect->width(), rect->height());
    }
    // Taken even when nothing was restored, so normalRect holds a real rectangle before the first
    // move or size event.
    normalRect = GetRect();
}

void CMainFrame::restoreBarLayout() {
    const std::string layout = loadBarLayout();
    // A layout that is empty or does not fit the pane names is ignored, and the docking made in
    // createToolBars stands.
    if (!layout.empty() && isUsableBarLayout(layout, paneNames())) {
        // The false puts off the repaint, so the Update below applies the changes once, with or
        // without a saved layout.
        aui.LoadPerspective(toWx(layout), false);
    }
    aui.Update();
}

void CMainFrame::onCloseAgreed() {
    saveBarLayout(fromWx(aui.SavePerspective()));
    // A maximised or minimised window has no useful rectangle of its own, so the last normal one
    // is saved instead.
    if (!IsMaximized() && !IsIconized()) {
        normalRect = GetRect();
    }
    // wxRect's right and bottom are the last pixels inside. With left 100 and width 800, GetRight
    // is 899 and 900 is stored, so right minus left gives the width again.
    saveWindowPlacement({normalRect.GetLeft(), normalRect.GetTop(), normalRect.GetRight() + 1,
                         normalRect.GetBottom() + 1});
}

void CMainFrame::onMoveOrSize(wxEvent& event) {
    event.Skip();
    // Only the normal state is recorded; otherwise the full-screen or maximised size would replace
    // the one to come back to.
    if (IsShown() && !IsMaximized() && !IsIconized() && !IsFullScreen()) {
        normalRect = GetRect();
    }
    // Moving the frame alone sends the view no size event, so it is told here.
    if (event.GetEventType() == wxEVT_MOVE && getView() != nullptr) {
        getView()->refreshSize();
    }
}

wxAuiToolBar* CMainFrame::getToolBar(int controlId) const {
    for (wxAuiToolBar* bar : toolBars) {
        // Slots not filled yet are passed over.
        if (bar != nullptr && bar->GetId() == wxIdOf(controlId)) {
            return bar;
        }
    }
    return nullptr;
}

bool CMainFrame::isToolBarShown(int controlId) {
    wxAuiToolBar* bar = getToolBar(controlId);
    return bar != nullptr && aui.GetPane(bar).IsShown();
}

void CMainFrame::OnToggleBar(int controlId) {
    if (wxAuiToolBar* bar = getToolBar(controlId)) {
        wxAuiPaneInfo& pane = aui.GetPane(bar);
        pane.Show(!pane.IsShown());
        // Show only changes the pane's record; Update makes it visible.
        aui.Update();
    }
}

void CMainFrame::refreshRecentFiles() {
    // The constructor calls this too, possibly before there is a document; the list is filled
    // again whenever a menu opens.
    CMainDoc* document = getMainDoc();
    if (document == nullptr) {
        return;
    }
    // Removing entry 0 moves the others up, so repeating it empties the history and drops paths
    // that are no longer stored.
    while (recentFiles.GetCount() > 0) {
        recentFiles.RemoveFileFromHistory(0);
    }
    const std::vector<std::string> paths = document->recentFiles().read();
    // The history puts each added file first, so the oldest goes in first.
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        recentFiles.AddFileToHistory(toWx(*path));
    }
}

void CMainFrame::onCommand(wxCommandEvent& event) {
    const int32_t id = commandIdOf(event.GetId());
    // A bar's control id is also the id of the command that shows or hides it.
    if (getToolBar(id) != nullptr) {
        OnToggleBar(id);
        return;
    }
    if (id == kCmdExit) {
        Close();
        return;
    }
    if (id >= kCmdFirstRecentFile && id < kCmdFirstRecentFile + kRecentFileCount) {
        const size_t index = static_cast<size_t>(id - kCmdFirstRecentFile);
        // The index is checked against the entries the menu really has, as the command range may
        // be longer than the list.
        if (CMainDoc* document = getMainDoc(); document != nullptr && index < recentFiles.GetCount()) {
            document->openDocumentFile(fromWx(recentFiles.GetHistoryFile(index)));
            // Opening a file can change the stored order, so the menu is read again.
            refreshRecentFiles();
        }
        return;
    }
    // An unrouted command is skipped so that another handler can still take it.
    if (!routeCommand(programContext(), id)) {
        event.Skip();
        return;
    }
    if (id == kCmdStartSimulation && getView() != nullptr) {
        // The simulation's own timer draws its first frames.
        getView()->setSkipRedraw(true);
    }
}

void CMainFrame::onUpdateCommand(wxUpdateUIEvent& event) {
    const int32_t id = commandIdOf(event.GetId());
    // Bars are answered first, from the pane's real state, which is why kToolBar below has nothing
    // to do.
    if (getToolBar(id) != nullptr) {
        event.Check(isToolBarShown(id));
        return;
    }
    if (isPlugInCommand(id)) {
        event.Enable(isPlugInCommandEnabled(id));
        return;
    }
    const CommandEntry* command = findCommand(id);
    // An unknown id keeps the state it has.
    if (command == nullptr) {
        return;
    }
    switch (command->update) {
    case CommandUpdate::kNone:
    case CommandUpdate::kToolBar:
        break;
    case CommandUpdate::kRadio:
        event.Check(isCommandRadio(id));
        break;
    case CommandUpdate::kRadioEnabled:
        event.Check(isCommandRadio(id));
        event.Enable(isCommandEnabled(id));
        break;
    case CommandUpdate::kCheckedEnabled:
        event.Check(isCommandChecked(id));
        event.Enable(isCommandEnabled(id));
        break;
    case CommandUpdate::kChecked:
        event.Check(isCommandChecked(id));
        break;
    case CommandUpdate::kEnabled:
        event.Enable(isCommandEnabled(id));
        break;
    case CommandUpdate::kAutoSupport:
        event.Check(isAutoSupportItemChecked(id));
        event.Enable(isAutoSupportItemEnabled(id));
        break;
    }
}

void CMainFrame::setMenuItemState(int id, bool enabled, bool checked) {
    wxMenuItem* item = GetMenuBar() != nullptr ? GetMenuBar()->FindItem(wxIdOf(id)) : nullptr;
    if (item == nullptr) {
        return;
    }
    item->Enable(enabled);
    // wx allows Check only on checkable items, so a plain item just takes the enabled state.
    if (item->IsCheckable()) {
        item->Check(checked);
    }
}

void CMainFrame::setMenuItemText(int id, const std::string& text) {
    wxMenuItem* item = GetMenuBar() != nullptr ? GetMenuBar()->FindItem(wxIdOf(id)) : nullptr;
    if (item != nullptr) {
        item->SetItemLabel(toWx(text));
    }
}

bool CMainFrame::showContextMenu(int viewX, int viewY) {
    CMainView* view = getView();
    if (view == nullptr) {
        return false;
    }
    // PopupMenu does not take ownership and returns only after the menu closes, so the menu can be
    // freed on leaving this function.
    std::unique_ptr<wxMenu> menu(makeContextMenu());
    return view->PopupMenu(menu.get(), viewX, viewY);
}

wxMenu* CMainFrame::makeContextMenu() const { return buildEditContextMenu(german); }

// Opening a menu and then its submenu counts to 2; closing the submenu gives 1 and the modal flag
// stays; closing the menu gives 0 and clears it.
void CMainFrame::onMenuOpen(wxMenuEvent& event) {
    event.Skip();
    ++openMenus;
    setModalActive(true);
    if (getView() != nullptr) {
        // onIdle takes this back, so it lasts only until the pending events are dealt with.
        getView()->setIgnoreNextClick(true);
    }
    refreshRecentFiles();
}

void CMainFrame::onMenuClose(wxMenuEvent& event) {
    event.Skip();
    // A close without a counted open must not go below 0: from -1, the next open would reach 0 and
    // its close -1, and the flag would stay set.
    openMenus = std::max(openMenus - 1, 0);
    if (openMenus == 0) {
        setModalActive(false);
    }
}

bool CMainFrame::onIdle() {
    if (CMainView* view = getView()) {
        view->setIgnoreNextClick(false);
    }
    if (wxStatusBar* bar = GetStatusBar()) {
        refreshLockKeyFields(*bar, german);  // a lock key may have changed in another window
    }
    return CMyMainFrameWnd::onIdle();
}
